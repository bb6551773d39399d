#pragma once

#include "FileWorld.h"

#include <QString>
#include <memory>

class TempDatabase;

// Another user in a transaction that lets others read table but not write it: on
// a file the engine's reserved lock (BEGIN IMMEDIATE, which holds every table),
// on a server a table lock in EXCLUSIVE mode. Release() ends it.
std::unique_ptr<FileWorld> HoldWritesBack(const TempDatabase& db, const QString& table);
