#include "data/SchemaUpgrade.h"

#include "data/DatabaseError.h"

#include <sqlite3.h>
#include <vector>

namespace {

// Step N brings version N - 1 to N. Steps are only ever appended.
const std::vector<const char*>& SchemaSteps()
{
    static const std::vector<const char*> steps = {
        // 1: what is known of a logged message beside its state. A message whose text
        // may have reached the gateway is never sent again without the user's word, so
        // every row, including those logged before this step, counts as possibly out
        // until the run that logged it knows that none of its text left. ResentAs is
        // the ID of the message sent again in its place.
        "ALTER TABLE SentSMS ADD COLUMN CertainlyNotOut INTEGER NOT NULL DEFAULT 0;\n"
        "ALTER TABLE SentSMS ADD COLUMN ResentAs INTEGER;\n",
    };
    return steps;
}

int FileVersion(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
    const int rc = sqlite3_step(statement);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) throw DatabaseError::FromEngine(connection);
    return version;
}

} // namespace

int SchemaVersion()
{
    return int(SchemaSteps().size());
}

QByteArray SchemaUpgradeScript(int fromVersion)
{
    if (fromVersion >= SchemaVersion()) return QByteArray();
    QByteArray script;
    for (int step = fromVersion; step < SchemaVersion(); ++step) script += SchemaSteps()[size_t(step)];
    return script + "PRAGMA user_version = " + QByteArray::number(SchemaVersion()) + ";\n";
}

void UpgradeSchema(sqlite3* connection)
{
    if (FileVersion(connection) >= SchemaVersion()) return;
    // The version is read again under the write lock: another program may have upgraded meanwhile.
    if (sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
    try {
        const QByteArray script = SchemaUpgradeScript(FileVersion(connection));
        if (sqlite3_exec(connection, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError::FromEngine(connection);
        if (sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError::FromEngine(connection);
    } catch (...) {
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
