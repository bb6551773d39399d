#pragma once

struct sqlite3;

// Tables that a file made by an older program lacks, added when it is opened for
// writing. A file that cannot take them (read-only, locked) stays as it is; what
// reads them copes with their absence.
void AddLaterTables(sqlite3* connection);

// Whether the file has the table (letter case ignored). False when it cannot tell.
bool HasTable(sqlite3* connection, const char* name);
