#include "data/QueryResult.h"

#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace {

constexpr int kAmbiguous = -1;

QVariant CellValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

QueryResult QueryResult::ReadAll(sqlite3_stmt* statement)
{
    QueryResult result;
    result.m_columnCount = sqlite3_column_count(statement);
    for (int i = 0; i < result.m_columnCount; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        result.m_columnNames << name;
        result.AddColumnName(i, name);
    }
    // Qualified names come after the bare ones, so a bare name never hides them.
    for (int i = 0; i < result.m_columnCount; ++i) {
        const char* table = sqlite3_column_table_name(statement, i);
        const char* origin = sqlite3_column_origin_name(statement, i);
        if (table && origin)
            result.m_indexByName.insert(
                (QString::fromUtf8(table) + u'.' + QString::fromUtf8(origin)).toLower(), i);
    }

    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        for (int i = 0; i < result.m_columnCount; ++i) result.m_cells.push_back(CellValue(statement, i));
    if (rc != SQLITE_DONE) {
        sqlite3* connection = sqlite3_db_handle(statement);
        throw DatabaseError::FromEngine(connection);
    }
    return result;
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
