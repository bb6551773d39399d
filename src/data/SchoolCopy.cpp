/*
 * Copies a school table by table while the source is held in one snapshot. CopySchool chooses the
 * maker of the target by the kind of location and passes it CopyRows as a callback. Each table is
 * read whole into one Query and written in inserts of many rows; the key counters are set after
 * all the rows are in.
 */
#include "data/SchoolCopy.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/SchoolTables.h"
#include "data/ServerLocation.h"
#include "data/ServerSchema.h"

#include <algorithm>

namespace {

// Rows per insert: a round trip to a server per row would make a large school slow.
constexpr int kParametersPerInsert = 2000;

// Two rows of two columns give (:V0_0, :V0_1), (:V1_0, :V1_1). InsertRows builds the same names
// when it binds, so the two patterns must change together.
QString InsertText(const QString& table, const QStringList& columns, int rows)
{
    QStringList tuples;
    for (int row = 0; row < rows; ++row) {
        QStringList marks;
        for (qsizetype column = 0; column < columns.size(); ++column)
            marks << QStringLiteral(":V%1_%2").arg(row).arg(column);
        tuples << u'(' + marks.join(QStringLiteral(", ")) + u')';
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
}

// Leaves rows on the first row not yet copied, where the next call goes on; count must not exceed
// the rows left.
void InsertRows(TPodatki& target, const QString& table, Query& rows, int count)
{
    const QStringList columns = rows.ColumnNames();
    Query insert(target);
    insert.SetSql(InsertText(table, columns, count));
    for (int row = 0; row < count; ++row, rows.Next())
        for (qsizetype column = 0; column < columns.size(); ++column)
            insert.BindValue(QStringLiteral("V%1_%2").arg(row).arg(column), rows.ReadValue(columns[column]));
    insert.Execute();
}

void CopyTable(TPodatki& source, TPodatki& target, const QString& table)
{
    Query rows(source);
    rows.SetSql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    rows.Open();
    // Nine columns give 2000 / 9 = 222 rows per insert. The inner max keeps the divisor above
    // zero, the outer one lets a very wide table still move one row at a time.
    const int perInsert = std::max(1, kParametersPerInsert / int(std::max<qsizetype>(1, rows.ColumnNames().size())));
    // With 222 per insert, 500 rows go as 222, 222 and 56.
    for (int left = rows.RowCount(); left > 0; left -= perInsert) InsertRows(target, table, rows, std::min(left, perInsert));
}

qint64 LargestKey(TPodatki& podatki, const QString& table)
{
    Query largest(podatki);
    largest.SetSql(QStringLiteral("SELECT MAX(ID) AS Largest FROM %1").arg(table));
    largest.Open();
    return largest.ReadValue(QStringLiteral("Largest")).toLongLong();
}

void CopyRows(TPodatki& source, TPodatki& target)
{
    for (const QString& table : CopiedTables()) CopyTable(source, target, table);
    DatabaseBackend& from = source.Backend();
    DatabaseBackend& to = target.Backend();
    // The counter covers keys of deleted rows and the largest key covers a counter that lags: 57
    // and 50 give 57, 40 and 50 give 50.
    for (const QString& table : NumberedTables())
        to.SetKeyCounter(table, std::max(from.KeyCounter(table), LargestKey(source, table)));
}

} // namespace

void CopySchool(TPodatki& source, const QString& target)
{
    DatabaseBackend& from = source.Backend();
    // Begun outside the try, so a snapshot that fails to start is not rolled back.
    from.BeginSnapshot();
    try {
        const auto fill = [&source](TPodatki& copy) { CopyRows(source, copy); };
        if (IsServerLocation(target)) CreateServerTablesWith(target, fill);
        else CreateDatabaseFileWith(target, fill);
    } catch (...) {
        from.Rollback();
        throw;
    }
    // The copy only reads the source, so a rollback ends the snapshot and loses nothing.
    from.Rollback();
}
