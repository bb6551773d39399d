// The bare students' export as a program of its own, so that it is timed and
// measured as a whole process beside vt-students export:
//   bare-student-export DATABASE FILE
// DATABASE is a file's path, or with VT_BARE_ON_SERVER a server's connection words:
// one program per engine, so that neither loads the other's library at start.
#include "BareStudentExport.h"

#include <cstdio>
#include <string>
#ifdef VT_BARE_ON_SERVER
#include <libpq-fe.h>
#else
#include <sqlite3.h>
#endif

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::string path = argv[2];
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    int written = -1;
    bool recorded = false;
#ifdef VT_BARE_ON_SERVER
    PGconn* connection = PQconnectdb(argv[1]);
    if (PQstatus(connection) != CONNECTION_OK) return 1;
    written = BareStudentExport(connection, path);
    recorded = written >= 0 && BareRecordStudentExport(connection, written, fileName);
    PQfinish(connection);
#else
    {
        sqlite3* connection = nullptr;
        if (sqlite3_open_v2(argv[1], &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
        // The program's own settings: a rollback journal and every commit flushed.
        sqlite3_exec(connection, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        written = BareStudentExport(connection, path);
        recorded = written >= 0 && BareRecordStudentExport(connection, written, fileName);
        sqlite3_close(connection);
    }
#endif
    std::printf("Izvoženih učencev: %d v %s\n", written, argv[2]);
    return written >= 0 && recorded ? 0 : 1;
}
