// The bare import as a program of its own, so that it is timed and measured as a
// whole process beside vt-students: bare-import FILE DATABASE.
#include "BareImport.h"

#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(argv[2], &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    // The program's own settings: a rollback journal and every commit flushed.
    sqlite3_exec(connection, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    const int added = BareImport(argv[1], connection, true, stdout);
    std::printf("Dodanih: %d\n", added);
    sqlite3_close(connection);
    return added < 0 ? 1 : 0;
}
