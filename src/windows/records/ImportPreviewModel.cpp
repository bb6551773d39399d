/*
 * Serves the import preview to a view as a flat table with five columns. ShowLines replaces the
 * whole content; after that the view asks data for one cell and role at a time, and the text or
 * colour is worked out from m_lines on each request.
 */
#include "windows/records/ImportPreviewModel.h"

#include <QBrush>
#include <QColor>

namespace {

// The order is shared with kHeadings below, and ColumnCount has to stay last, as its value is the
// number of columns.
enum Column { RowColumn, PupilColumn, ClassColumn, ActionColumn, ReasonColumn, ColumnCount };

// Dark enough to read on their backgrounds.
struct RowColours {
    QColor text;
    QColor background;
};
const RowColours kRefused{QColor(0xA0, 0x00, 0x00), QColor(0xFD, 0xE0, 0xE0)};
const RowColours kCaveat{QColor(0x70, 0x48, 0x00), QColor(0xFF, 0xEB, 0xB8)};

} // namespace

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::ShowLines(ImportPreviewLines lines)
{
    // The reset tells the view to drop its old indexes, which could point past the end of a
    // shorter list.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; any other answer would make a tree
    // view treat rows as branches.
    return parent.isValid() ? 0 : int(m_lines.Size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ImportPreviewModel::Text(qsizetype row, int column) const
{
    switch (column) {
    case RowColumn: return QString::number(m_lines.RowNumber(row));
    case PupilColumn: return m_lines.Pupil(row);
    case ClassColumn: return m_lines.ClassName(row);
    case ActionColumn: return ActionText(m_lines.Action(row));
    case ReasonColumn: return m_lines.Reasons(row);
    }
    return QString();
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.Size()) return {};
    const qsizetype row = index.row();
    // Refusal is tested first, so a refused row with a caveat is red. A skipped row with a caveat
    // keeps the normal colours, because nothing of it is written.
    const RowColours* colours = m_lines.Action(row) == ImportAction::Refuse ? &kRefused
                                : m_lines.Action(row) != ImportAction::Skip && m_lines.Caveat(row) ? &kCaveat
                                                                                                  : nullptr;
    switch (role) {
    case Qt::DisplayRole: return Text(row, index.column());
    case Qt::ToolTipRole: return index.column() == ReasonColumn ? QVariant(m_lines.Reasons(row)) : QVariant();
    // An empty value leaves the colour to the view's own palette.
    case Qt::ForegroundRole: return colours ? QVariant(QBrush(colours->text)) : QVariant();
    case Qt::BackgroundRole: return colours ? QVariant(QBrush(colours->background)) : QVariant();
    }
    return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // One heading per column in the order of the enum; the texts hold letters beyond Latin-1,
    // hence fromUtf8.
    static const char* const kHeadings[] = {"Vrstica", "Učenec", "Razred", "Kaj bo", "Zakaj"};
    return section >= 0 && section < ColumnCount ? QVariant(QString::fromUtf8(kHeadings[section])) : QVariant();
}
