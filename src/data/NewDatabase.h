#pragma once

#include <QString>
#include <functional>

class TPodatki;

// Makes a new database file with every table and the reference rows the program
// relies on; demo adds a sample school. Refuses as RefuseNewFileAt says, leaves no
// half-made file behind and never removes a file it did not make. The file is
// readable by its owner only. Throws DatabaseError.
void CreateDatabaseFile(const QString& path, bool demo);

// The same with the newest tables and what fill writes, in one transaction,
// instead of the reference rows.
void CreateDatabaseFileWith(const QString& path, const std::function<void(TPodatki&)>& fill);

// Throws DatabaseError when a new database may not be made at path: a file or a
// symlink stands there, or a -wal, -shm or -journal file of that name.
void RefuseNewFileAt(const QString& path);

// An empty file for a new database (a copy, for instance), readable by its owner
// only, under the same refusals. Throws DatabaseError.
void CreateEmptyDatabaseFile(const QString& path);

// A new file with the tables alone and no rows (tests).
void CreateSchema(const QString& path);
