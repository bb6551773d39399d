#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The rows of one opened statement, copied whole so that they stay fixed while they
// are walked, whatever other statements change meanwhile.
//
// Columns are read by name, letter case ignored: a bare name when only one column
// has it, "Table.Column" always (from the engine's column metadata), and the AS
// name for a computed column. A backend fills it: columns first, then the cells
// row by row.
class QueryResult {
public:
    QueryResult() = default;
    // names as the engine gives them; originTables[i] and originColumns[i] name the
    // table column a result column comes from, empty for a computed one.
    void SetColumns(const QStringList& names, const QStringList& originTables, const QStringList& originColumns);
    void AppendCell(QVariant value) { m_cells.push_back(std::move(value)); }

    int RowCount() const { return m_columnCount == 0 ? 0 : int(m_cells.size() / m_columnCount); }
    int ColumnCount() const { return m_columnCount; }
    QStringList ColumnNames() const { return m_columnNames; }

    // The value at row of the named column; null when row is outside the result.
    QVariant Value(int row, const QString& column) const;
    QVariant ValueAt(int row, int column) const { return m_cells[size_t(row) * size_t(m_columnCount) + size_t(column)]; }
    // The position of the named column; throws DatabaseError when none or two have it.
    int ColumnIndex(const QString& column) const;

private:
    QString WithoutEngineSuffix(const QString& name) const;
    void AddColumnName(int index, const QString& name);

    int m_columnCount = 0;
    QStringList m_columnNames;
    QHash<QString, int> m_indexByName; // lower-case name; -1 where two columns share it
    // The names as the callers spell them, found once: loops read the same few
    // columns for every row, and lowering each name each time cost more than the read.
    mutable QHash<QString, int> m_indexBySpelling;
    std::vector<QVariant> m_cells;
};
