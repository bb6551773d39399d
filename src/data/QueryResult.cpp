#include "data/QueryResult.h"

#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace {

constexpr int kAmbiguous = -1;

QVariant CellValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

QueryResult QueryResult::ReadAll(sqlite3_stmt* statement)
{
    // The first step comes before the names: a statement prepared before a change of
    // its tables is prepared anew by that step, and only then are its columns current.
    int rc = sqlite3_step(statement);
    QueryResult result;
    result.ReadColumnNames(statement);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
        for (int i = 0; i < result.m_columnCount; ++i) result.m_cells.push_back(CellValue(statement, i));
    if (rc != SQLITE_DONE) {
        sqlite3* connection = sqlite3_db_handle(statement);
        throw DatabaseError::FromEngine(connection);
    }
    return result;
}

void QueryResult::ReadColumnNames(sqlite3_stmt* statement)
{
    m_columnCount = sqlite3_column_count(statement);
    for (int i = 0; i < m_columnCount; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        m_columnNames << name;
        AddColumnName(i, WithoutEngineSuffix(name));
    }
    // Qualified names come after the bare ones, so a bare name never hides them.
    for (int i = 0; i < m_columnCount; ++i) {
        const char* table = sqlite3_column_table_name(statement, i);
        const char* origin = sqlite3_column_origin_name(statement, i);
        if (table && origin)
            m_indexByName.insert((QString::fromUtf8(table) + u'.' + QString::fromUtf8(origin)).toLower(), i);
    }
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
    return m_indexByName.contains(bare.toLower()) ? bare : name;
}

void QueryResult::AddColumnName(int index, const QString& name)
{
    const QString key = name.toLower();
    m_indexByName.insert(key, m_indexByName.contains(key) ? kAmbiguous : index);
}

int QueryResult::ColumnIndex(const QString& column) const
{
    const int index = m_indexByName.value(column.toLower(), -2);
    if (index == kAmbiguous)
        throw DatabaseError(QStringLiteral("Stolpec »%1« je v rezultatu večkrat; navedite tabelo.").arg(column));
    if (index < 0) throw DatabaseError(QStringLiteral("Stolpca »%1« ni v rezultatu.").arg(column));
    return index;
}

QVariant QueryResult::Value(int row, const QString& column) const
{
    const int index = ColumnIndex(column);
    if (row < 0 || row >= RowCount()) return QVariant();
    return m_cells[size_t(row) * size_t(m_columnCount) + size_t(index)];
}
