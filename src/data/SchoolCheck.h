#pragma once

#include <QStringList>

// Checks the data at location as vt-db check does: the connection, the tables'
// version, the rows the program relies on and the key counters. Each fault found
// is named in Slovenian; an empty list is a sound database.
QStringList CheckSchool(const QString& location);

// Upgrades the tables at location to the newest version (on a server as the
// owner of the tables) and returns the version they have. Throws DatabaseError.
int UpgradeSchool(const QString& location);
