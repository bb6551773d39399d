#pragma once

#include <QString>

class TPodatki;

// Makes a new database file with every table and the reference rows the program
// relies on; demo adds a sample school. Refuses when the file, or a -wal, -shm or
// -journal file of that name, already stands there, and leaves no half-made file
// behind. The file is readable by its owner only. Throws DatabaseError.
void CreateDatabaseFile(const QString& path, bool demo);

// An empty file for a new database (a copy, for instance), readable by its owner
// only, under the same refusals. Throws DatabaseError.
void CreateEmptyDatabaseFile(const QString& path);

// A new file with the tables alone and no rows (tests).
void CreateSchema(const QString& path);
