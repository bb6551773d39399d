#pragma once

#include <QStringList>
#include <vector>

class DatabaseBackend;

// The tables' versions. schema.sql makes the first; every later change of a
// table or an index is one step here, so a new database and an upgraded one end
// with the same tables on either backend.
inline constexpr int kFirstSchemaVersion = 1;
// From this version on the tables mark test sends (TestSMS).
inline constexpr int kTestMarksSchemaVersion = 3;
// From this version on each logged message carries its send mark (CertainlyNotOut,
// ResentAs).
inline constexpr int kSendMarksSchemaVersion = 4;
// From this version on each user has their own recipient list (ListBoxFeed.Owner)
// and each logged message says who sent it to whom (SentRecipient).
inline constexpr int kOwnListsSchemaVersion = 5;
// From this version on Class, Student, Sporocila and School carry the version of
// each row with who wrote it last and when, and the promotions are recorded.
inline constexpr int kRowVersionsSchemaVersion = 6;
// From this version on the program records who processed which personal data
// (ProcessingRecord), and the school says how long its sent messages are kept
// (School.KeepMonths).
inline constexpr int kProcessingRecordSchemaVersion = 7;

struct SchemaStep {
    int version;
    QStringList statements;
};

const std::vector<SchemaStep>& SchemaSteps();
int CurrentSchemaVersion();

// Runs the steps above fromVersion and records the newest version, inside the
// caller's transaction.
void RunSchemaSteps(DatabaseBackend& backend, int fromVersion);

// Runs every step above the backend's version, each in one transaction with its
// new version, so a step is there whole or not at all. Throws DatabaseError.
void UpgradeSchema(DatabaseBackend& backend);
