#include "data/SchemaSteps.h"

#include "data/DatabaseBackend.h"

#include <algorithm>

const std::vector<SchemaStep>& SchemaSteps()
{
    static const std::vector<SchemaStep> steps = {
        // The overview pages the log in this order; without the index every page
        // sorts the whole log. Files that had it made by an older program keep theirs.
        {2,
         {QStringLiteral("CREATE INDEX IF NOT EXISTS SentSMSInListOrder "
                         "ON SentSMS (State, WhenSent DESC, RecepientNumber, ID)")}},
        // Test sends, marked by their log row's ID; the log's own columns keep their meaning.
        {kTestMarksSchemaVersion, {QStringLiteral("CREATE TABLE IF NOT EXISTS TestSMS (ID INTEGER PRIMARY KEY)")}},
        // What is known of a logged message beside its state. A message whose text may
        // have reached the gateway is never sent again without the user's word, so every
        // row, those logged before this step included, counts as possibly out until the
        // run that logged it knows that none of its text left (CertainlyNotOut 1).
        // ResentAs is the ID of the message sent again in its place.
        {kSendMarksSchemaVersion,
         {QStringLiteral("ALTER TABLE SentSMS ADD COLUMN CertainlyNotOut INTEGER NOT NULL DEFAULT 0"),
          QStringLiteral("ALTER TABLE SentSMS ADD COLUMN ResentAs INTEGER")}},
        // A recipient list per user: the key becomes (Owner, StudentID), which needs
        // the table made again. Rows listed before are nobody's ('') until the first
        // user to start the program takes them.
        {kOwnListsSchemaVersion,
         {QStringLiteral("CREATE TABLE ListBoxFeedNew (\n  Owner TEXT NOT NULL DEFAULT '',\n  StudentID INTEGER NOT NULL,\n"
                         "  ListBoxPosition INTEGER\n)"),
          QStringLiteral("INSERT INTO ListBoxFeedNew (Owner, StudentID, ListBoxPosition) "
                         "SELECT '', StudentID, ListBoxPosition FROM ListBoxFeed"),
          QStringLiteral("DROP TABLE ListBoxFeed"),
          QStringLiteral("ALTER TABLE ListBoxFeedNew RENAME TO ListBoxFeed"),
          QStringLiteral("CREATE UNIQUE INDEX ListBoxFeedByOwner ON ListBoxFeed (Owner, StudentID)"),
          // Who sent a logged message and to whom, as the recipient was then: the
          // pupil's key, the kind (1 učenec, 2 oče, 3 mati), the name shown and, for
          // a parent, the child's name. SentSMS keeps its own columns' meaning.
          QStringLiteral("CREATE TABLE SentRecipient (\n  SentID INTEGER PRIMARY KEY,\n  SentBy TEXT,\n"
                         "  StudentID INTEGER,\n  Kind INTEGER,\n  RecipientName TEXT,\n  ChildName TEXT\n)")}},
        // A save or a delete changes a row only while its version is the one shown.
        {kRowVersionsSchemaVersion,
         {QStringLiteral("ALTER TABLE Class ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 1"),
          QStringLiteral("ALTER TABLE Class ADD COLUMN ChangedBy TEXT"),
          QStringLiteral("ALTER TABLE Class ADD COLUMN ChangedAt TEXT"),
          QStringLiteral("ALTER TABLE Student ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 1"),
          QStringLiteral("ALTER TABLE Student ADD COLUMN ChangedBy TEXT"),
          QStringLiteral("ALTER TABLE Student ADD COLUMN ChangedAt TEXT"),
          QStringLiteral("ALTER TABLE Sporocila ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 1"),
          QStringLiteral("ALTER TABLE Sporocila ADD COLUMN ChangedBy TEXT"),
          QStringLiteral("ALTER TABLE Sporocila ADD COLUMN ChangedAt TEXT"),
          QStringLiteral("ALTER TABLE School ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 1"),
          QStringLiteral("ALTER TABLE School ADD COLUMN ChangedBy TEXT"),
          QStringLiteral("ALTER TABLE School ADD COLUMN ChangedAt TEXT"),
          // Each yearly promotion: when (ISO date and time) and by whom.
          QStringLiteral("CREATE TABLE Promotion (\n  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n  DoneAt TEXT,\n"
                         "  DoneBy TEXT\n)")}},
        // The record of processing: who did what to which data, by keys and counts
        // only, so that erasing a person never has to touch it. The program only
        // appends to it. The months of keeping belong to the school, not to one
        // computer: every computer of a server purges by the same rule.
        {kProcessingRecordSchemaVersion,
         {QStringLiteral("CREATE TABLE ProcessingRecord (\n  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n  DoneAt TEXT,\n"
                         "  DoneBy TEXT,\n  Action INTEGER,\n  StudentID INTEGER,\n  ClassID INTEGER,\n"
                         "  Amount INTEGER,\n  FileName TEXT,\n  Detail TEXT\n)"),
          QStringLiteral("CREATE INDEX ProcessingRecordByStudent ON ProcessingRecord (StudentID)"),
          QStringLiteral("ALTER TABLE School ADD COLUMN KeepMonths INTEGER NOT NULL DEFAULT 24")}},
    };
    return steps;
}

int CurrentSchemaVersion()
{
    return SchemaSteps().empty() ? kFirstSchemaVersion : SchemaSteps().back().version;
}

void RunSchemaSteps(DatabaseBackend& backend, int fromVersion)
{
    for (const SchemaStep& step : SchemaSteps())
        if (step.version > fromVersion)
            for (const QString& statement : step.statements) backend.RunSchemaStatement(statement);
    backend.SetSchemaVersion(CurrentSchemaVersion());
}

void UpgradeSchema(DatabaseBackend& backend)
{
    const int present = std::max(backend.SchemaVersion(), kFirstSchemaVersion);
    for (const SchemaStep& step : SchemaSteps()) {
        if (step.version <= present) continue;
        backend.Begin();
        try {
            for (const QString& statement : step.statements) backend.RunSchemaStatement(statement);
            backend.SetSchemaVersion(step.version);
            backend.Commit();
        } catch (...) {
            backend.Rollback();
            throw;
        }
    }
}
