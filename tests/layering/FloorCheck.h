#pragma once

#include <QString>
#include <QStringList>

// What in the tree at tree runs against the floors table of its
// docs/architecture.md, one line per fault, in the order found:
//   "src/data/Query.cpp:3: includes shell/MainUnit.h (src/shell), which src/data may not use"
//   "src/extra/Thing.h: lies in no folder of the floors table"
//   "the floors table names src/gone, which is not in the tree"
// Empty when the tree keeps the floors.
QStringList FloorViolations(const QString& tree);
