#pragma once

#include <QByteArray>

struct sqlite3;

// The schema's version, kept in the file's user_version. schema.sql makes version 0;
// every later table, column or index is one step of SchemaSteps() in
// SchemaUpgrade.cpp, and a new file gets all of them at once.
int SchemaVersion();

// The statements that bring a file of fromVersion to SchemaVersion(), the last of
// them recording that version; empty when there is nothing to do.
QByteArray SchemaUpgradeScript(int fromVersion);

// Brings an open file up to SchemaVersion() in one transaction: whole or not at all.
// A file of a newer version is left as it is. Throws DatabaseError.
void UpgradeSchema(sqlite3* connection);
