/*
 * Compares the source tree with the floors table and lists what breaks it. FloorViolations reads
 * the table once and passes the same rows to three checks, which add to one list: rows without a
 * folder, files without a row, and includes that a row does not allow. An unreadable or missing
 * table ends it with the exception of ReadFloorTable.
 */
#include "FloorCheck.h"

#include "FloorTable.h"
#include "IncludeScan.h"

#include <QDir>

namespace {

const QStringList kScannedFolders{QStringLiteral("src"), QStringLiteral("tools")};

bool MayInclude(const FloorRow& from, const FloorRow& to)
{
    // Comparing addresses is enough because both rows come from RowHolding over one vector; copies
    // would not match.
    if (&from == &to) {
        return true;
    }
    for (const QString& used : from.mayUse) {
        // The table names folders without "src/", so "text" allows src/text exactly, not a deeper
        // folder with its own row.
        if (to.folder == QStringLiteral("src/") + used) {
            return true;
        }
    }
    return false;
}

void CheckRowsExist(const QDir& top, const std::vector<FloorRow>& rows, QStringList& faults)
{
    for (const FloorRow& row : rows) {
        if (!top.exists(row.folder)) {
            faults << QStringLiteral("the floors table names %1, which is not in the tree").arg(row.folder);
        }
    }
}

void CheckEveryFileHasARow(const QString& tree, const std::vector<FloorRow>& rows, QStringList& faults)
{
    for (const QString& folder : kScannedFolders) {
        for (const QString& file : SourceFilesUnder(tree, folder)) {
            if (RowHolding(rows, file) == nullptr) {
                faults << QStringLiteral("%1: lies in no folder of the floors table").arg(file);
            }
        }
    }
}

void CheckIncludes(const QString& tree, const std::vector<FloorRow>& rows, QStringList& faults)
{
    for (const QString& folder : kScannedFolders) {
        for (const ProjectInclude& include : ScanProjectIncludes(tree, folder)) {
            const FloorRow* from = RowHolding(rows, include.file);
            const FloorRow* to = RowHolding(rows, include.target);
            if (from == nullptr) {
                continue; // said once by CheckEveryFileHasARow
            }
            // A target that exists but lies in no row is a fault too, and is then named by its own
            // path.
            if (to == nullptr || !MayInclude(*from, *to)) {
                faults << QStringLiteral("%1:%2: includes %3 (%4), which %5 may not use")
                              .arg(include.file)
                              .arg(include.line)
                              .arg(include.written, to != nullptr ? to->folder : include.target, from->folder);
            }
        }
    }
}

} // namespace

QStringList FloorViolations(const QString& tree)
{
    const QDir top(tree);
    const std::vector<FloorRow> rows = ReadFloorTable(top.filePath(QStringLiteral("docs/architecture.md")));
    QStringList faults;
    CheckRowsExist(top, rows, faults);
    CheckEveryFileHasARow(tree, rows, faults);
    CheckIncludes(tree, rows, faults);
    return faults;
}
