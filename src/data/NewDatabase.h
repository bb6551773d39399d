#pragma once

#include <QString>

class TPodatki;

// Makes a new database file with every table and the reference rows the program
// relies on; demo adds a sample school. Refuses to overwrite an existing file and
// leaves no half-made file behind. Throws DatabaseError.
void CreateDatabaseFile(const QString& path, bool demo);

// The tables alone, on an empty file already opened by the caller (tests).
void CreateSchema(const QString& path);
