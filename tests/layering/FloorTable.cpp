/*
 * Turns the floors table of a Markdown page into rows and finds the row that a path belongs to.
 * ReadFloorTable walks the page line by line and keeps table lines only while inside the right
 * section.
 */
#include "FloorTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

namespace {

QStringList BacktickedNames(const QString& cell)
{
    static const QRegularExpression backticked(QStringLiteral("`([^`]+)`"));
    QStringList names;
    for (auto match = backticked.globalMatch(cell); match.hasNext();) {
        names << match.next().captured(1);
    }
    return names;
}

} // namespace

std::vector<FloorRow> ReadFloorTable(const QString& pagePath)
{
    QFile page(pagePath);
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + pagePath.toStdString());
    }
    std::vector<FloorRow> rows;
    bool inSection = false;
    QTextStream lines(&page);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(QLatin1String("## "))) {
            // Any other heading of this level ends the section, so later tables are not read.
            inSection = line == QLatin1String("## The floors");
            continue;
        }
        if (!inSection || !line.startsWith(QLatin1Char('|'))) {
            continue;
        }
        // | `src/data` | 2 | veltrano_core | `text` |
        const QStringList cells = line.split(QLatin1Char('|'));
        // The outer bars give an empty cell at each end: the row above splits into six, with the
        // folder at 1 and the usable folders at 4.
        if (cells.size() < 6) {
            continue;
        }
        const QStringList folder = BacktickedNames(cells[1]);
        if (folder.size() != 1) {
            continue; // the heading row and its rule
        }
        rows.push_back(FloorRow{folder.front(), BacktickedNames(cells[4])});
    }
    if (rows.empty()) {
        throw std::runtime_error("no floors table under \"## The floors\" in " + pagePath.toStdString());
    }
    return rows;
}

const FloorRow* RowHolding(const std::vector<FloorRow>& rows, const QString& path)
{
    const FloorRow* holding = nullptr;
    for (const FloorRow& row : rows) {
        // The added slash keeps src/data from holding src/database/A.h. The longest match wins, so
        // the order of rows does not matter.
        if (path.startsWith(row.folder + QLatin1Char('/'))
            && (holding == nullptr || row.folder.size() > holding->folder.size())) {
            holding = &row;
        }
    }
    return holding;
}
