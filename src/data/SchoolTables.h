#pragma once

#include <QStringList>

// Every table of the school's data, in the order a whole copy writes them.
const QStringList& SchoolTables();

// Every table a whole copy carries: the school's and those later versions added.
const QStringList& CopiedTables();

// The tables whose ID the database numbers, each with a counter that never gives
// a key twice.
const QStringList& NumberedTables();
