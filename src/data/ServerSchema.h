#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TPodatki;

// The first tables on a server: schema.sql with keys numbered by an identity that
// never gives a number twice, the Slovenian order for ORDER BY (letter case not
// counted, so a non-deterministic collation, never used for searches), and the
// table that keeps the tables' version.
QStringList ServerSchemaStatements();

// A statement of a schema step as the server takes it.
QString ServerDdl(const QString& fileDdl);

// The tables and their newest version, without rows (the target of a copy).
// Refuses a database that already holds tables of its schema. Throws DatabaseError.
void CreateServerTables(const QString& location);

// The tables and their newest version with what fill writes, in one transaction.
void CreateServerTablesWith(const QString& location, const std::function<void(TPodatki&)>& fill);

// Makes the tables, their newest version and the reference rows (demo adds the
// sample school) on a server database in one transaction. Refuses a database that
// already holds tables of its schema. Throws DatabaseError.
void CreateServerDatabase(const QString& location, bool demo);
