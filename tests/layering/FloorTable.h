#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One row of the floors table of docs/architecture.md: a folder of the tree and the
// folders of src/ whose headers it may include besides its own.
struct FloorRow {
    QString folder;      // "src/windows", "tools/vt-students"
    QStringList mayUse;  // "text", "data", ...
};

// The rows of the table under the page's heading "## The floors". Throws
// std::runtime_error when the page or the table is missing, so a renamed heading
// fails the check instead of passing it empty.
std::vector<FloorRow> ReadFloorTable(const QString& pagePath);

// The row whose folder holds path (relative to the tree), the deepest one when
// several do; nullptr when no row holds it.
const FloorRow* RowHolding(const std::vector<FloorRow>& rows, const QString& path);
