/*
 * Adds the tables of kLaterTables to an opened file: AddLaterTables asks HasTable about each one
 * and runs its CREATE only when the answer is no.
 */
#include "data/LaterTables.h"

#include <sqlite3.h>

namespace {

struct LaterTable {
    const char* name;
    const char* create;
};

const LaterTable kLaterTables[] = {
    {"TestSMS", "CREATE TABLE IF NOT EXISTS TestSMS (ID INTEGER PRIMARY KEY)"},
};

} // namespace

bool HasTable(sqlite3* connection, const char* name)
{
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, so the early return has nothing to finalize.
    if (sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    // SQLITE_STATIC: the engine keeps the pointer uncopied, so name must last until the finalize
    // below.
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

void AddLaterTables(sqlite3* connection)
{
    // Asked first, so a file that has them all is never written to on opening.
    for (const LaterTable& table : kLaterTables)
        if (!HasTable(connection, table.name)) sqlite3_exec(connection, table.create, nullptr, nullptr, nullptr);
}
