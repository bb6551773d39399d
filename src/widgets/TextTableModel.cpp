/*
 * Serves a fixed set of string rows to a Qt view. Both lists are moved in once and not changed
 * afterwards, so no change signals are needed; the headers alone set the number of columns.
 */
#include "widgets/TextTableModel.h"

TextTableModel::TextTableModel(QStringList headers, std::vector<QStringList> rows, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)), m_rows(std::move(rows))
{
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const QStringList& row = m_rows[size_t(index.row())];
    // A row may be shorter than the headers: its missing cells show as empty.
    return index.column() < row.size() ? row[index.column()] : QString();
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row numbers count from 1 for the reader.
    if (orientation == Qt::Vertical) return section + 1;
    return section < m_headers.size() ? m_headers[section] : QVariant();
}
