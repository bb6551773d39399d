#pragma once

#include <QStringList>

// Every table of the school's data, in the order a whole copy writes them.
const QStringList& SchoolTables();

// The tables whose ID the database numbers, each with a counter that never gives
// a key twice.
const QStringList& NumberedTables();
