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
