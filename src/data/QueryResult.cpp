/*
 * Turns a statement's column list into look-up tables and answers reads by name from one flat run
 * of cells. SetColumns has to come first, since its column count turns a row and a column into an
 * offset. A read then goes through ColumnIndex, which tries the caller's exact spelling before the
 * lower-case name and keeps a spelling that resolved for the next row.
 */
#include "data/QueryResult.h"

#include "data/DatabaseError.h"


namespace {

constexpr int kAmbiguous = -1;

} // namespace

void QueryResult::SetColumns(const QStringList& names, const QStringList& originTables,
                             const QStringList& originColumns)
{
    m_columnCount = int(names.size());
    for (int i = 0; i < m_columnCount; ++i) {
        m_columnNames << names[i];
        AddColumnName(i, WithoutEngineSuffix(names[i]));
    }
    // Qualified names come after the bare ones, so a bare name never hides them.
    for (int i = 0; i < m_columnCount; ++i)
        if (!originTables.value(i).isEmpty() && !originColumns.value(i).isEmpty())
            m_indexByName.insert((originTables[i] + u'.' + originColumns[i]).toLower(), i);
}

QString QueryResult::WithoutEngineSuffix(const QString& name) const
{
    // A subquery that selects two columns of one name (Student.ID, Class.ID) passes
    // them on as "ID" and "ID:1"; both are ID, read by their tables.
    const qsizetype colon = name.lastIndexOf(u':');
    if (colon <= 0 || colon == name.size() - 1) return name;
    for (qsizetype i = colon + 1; i < name.size(); ++i)
        if (!name[i].isDigit()) return name;
    const QString bare = name.left(colon);
    // "ID:1" becomes "ID" only when an earlier column already has that name; with no such column,
    // the colon and digits belong to the name and stay.
    return m_indexByName.contains(bare.toLower()) ? bare : name;
}

void QueryResult::AddColumnName(int index, const QString& name)
{
    const QString key = name.toLower();
    // A third column of the same name finds the mark and leaves it ambiguous.
    m_indexByName.insert(key, m_indexByName.contains(key) ? kAmbiguous : index);
}

int QueryResult::ColumnIndex(const QString& column) const
{
    if (const auto known = m_indexBySpelling.constFind(column); known != m_indexBySpelling.cend()) return *known;
    // The default -2 differs from kAmbiguous, so an unknown name and a shared one get different
    // errors.
    const int index = m_indexByName.value(column.toLower(), -2);
    if (index == kAmbiguous)
        throw DatabaseError(QStringLiteral("Stolpec »%1« je v rezultatu večkrat; navedite tabelo.").arg(column));
    if (index < 0) throw DatabaseError(QStringLiteral("Stolpca »%1« ni v rezultatu.").arg(column));
    m_indexBySpelling.insert(column, index);
    return index;
}

QVariant QueryResult::Value(int row, const QString& column) const
{
    const int index = ColumnIndex(column);
    // The name is resolved before the row is tested, so a wrong name throws even on an empty
    // result.
    if (row < 0 || row >= RowCount()) return QVariant();
    return m_cells[size_t(row) * size_t(m_columnCount) + size_t(index)];
}
