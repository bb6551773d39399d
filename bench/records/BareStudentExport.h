#pragma once

#include <string>

struct sqlite3;
struct pg_conn;

// The floor of the students' export: the same file written bare. One plain
// statement of the same join and order read to its end (on the server in libpq's
// single-row mode, so that no more than a row is held), each row's cells formed
// (numbers "00386 41 234567", names trimmed), guarded against formulas and quoted
// as the program's CSV writer does, written through a stdio buffer to a file of the
// owner's alone, flushed to the disk and renamed into place. Returns the pupils
// written, -1 when the statement failed.
int BareStudentExport(sqlite3* connection, const std::string& path);
int BareStudentExport(pg_conn* connection, const std::string& path);

// The line the program adds to the record of processing after an export: when, who
// (the computer's user on a file, the login role on a server), what, how many, the
// file's name. False when it could not be written.
bool BareRecordStudentExport(sqlite3* connection, int written, const std::string& fileName);
bool BareRecordStudentExport(pg_conn* connection, int written, const std::string& fileName);
