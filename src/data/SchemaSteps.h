#pragma once

#include <QStringList>
#include <vector>

class DatabaseBackend;

// The tables' versions. schema.sql makes the first; every later change of a
// table or an index is one step here, so a new database and an upgraded one end
// with the same tables on either backend.
inline constexpr int kFirstSchemaVersion = 1;

struct SchemaStep {
    int version;
    QStringList statements;
};

const std::vector<SchemaStep>& SchemaSteps();
int CurrentSchemaVersion();

// Runs every step above the backend's version, each in one transaction with its
// new version, so a step is there whole or not at all. Throws DatabaseError.
void UpgradeSchema(DatabaseBackend& backend);
