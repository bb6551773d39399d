/*
 * Holds one SQL statement with its named parameters, has the backend of its TPodatki run it and
 * reads the result by column name or position. SetSql comes first, then the binds, then Open,
 * Execute or Stream. Open keeps the rows and a current row that Next and StepForward move; Stream
 * points the same Read methods at the row being delivered, during the callback only.
 */
#include "data/Query.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/RowCells.h"

#include <limits>

namespace {

// A double holds both 32-bit limits exactly, so the comparison is exact at the edges; NaN fails
// it.
bool InInteger32Range(double number)
{
    return number >= double(std::numeric_limits<qint32>::min()) && number <= double(std::numeric_limits<qint32>::max());
}

} // namespace

Query::Query(TPodatki& podatki) : m_podatki(podatki) {}

void Query::SetSql(const QString& sql)
{
    // Close drops the parameters as well, so a value bound before SetSql is lost.
    Close();
    m_sql = sql;
}

void Query::SetSql(const QStringList& lines)
{
    Close();
    // The line break keeps the last word of one line apart from the first of the next.
    for (const QString& line : lines) m_sql += line + QStringLiteral("\r\n");
}

void Query::Bind(const QString& name, const QVariant& value)
{
    // Binding a name again replaces its value in place, so the same statement can run again with
    // new values and the parameters keep their first order.
    if (const auto found = m_parameterIndex.constFind(name); found != m_parameterIndex.cend()) {
        m_parameters[*found].value = value;
        return;
    }
    m_parameterIndex.insert(name, m_parameters.size());
    m_parameters.push_back({name, value});
}

void Query::BindText(const QString& name, const QString& value)
{
    Bind(name, QVariant(value));
}

void Query::BindInteger(const QString& name, qint64 value)
{
    Bind(name, QVariant(value));
}

void Query::BindBool(const QString& name, bool value)
{
    Bind(name, QVariant(qint64(value ? 1 : 0)));
}

void Query::BindDateTime(const QString& name, const QDateTime& value)
{
    // An invalid date becomes empty text, which ReadDateTime turns back into an invalid date.
    Bind(name, QVariant(value.toLocalTime().toString(QString::fromLatin1(kStoredDateTimeFormat))));
}

void Query::BindValue(const QString& name, const QVariant& value)
{
    // Null and 64-bit integers pass as they are; any other type is bound as its text, so an int 5
    // becomes "5".
    if (value.isNull()) Bind(name, QVariant());
    else if (value.typeId() == QMetaType::LongLong) Bind(name, value);
    else Bind(name, QVariant(value.toString()));
}

int Query::Position(const QString& column) const
{
    return Columns().ColumnIndex(column);
}

QVariant Query::Cell(int position) const
{
    // While a stream runs, its row takes precedence over the stored result, which Stream has
    // emptied.
    if (m_streamCells) return m_streamCells->Value(position);
    if (AtEnd()) return QVariant();
    return m_result.ValueAt(m_row, position);
}

QVariant Query::ReadValue(const QString& column) const
{
    return Cell(Position(column));
}

QVariant Query::ReadValue(int position) const
{
    return Cell(position);
}

void Query::Run(bool keepRows)
{
    // If the backend throws, neither assignment happens and the earlier result stays current.
    m_result = m_podatki.Backend().Run(m_sql, m_parameters, keepRows);
    m_row = 0;
}

void Query::Open()
{
    Run(true);
}

void Query::Execute()
{
    Run(false);
}

void Query::Stream(const std::function<void()>& onRow)
{
    m_result = QueryResult();
    m_row = 0;
    // Whatever onRow throws, the row it read is not left behind.
    struct StreamEnd {
        Query& query;
        ~StreamEnd()
        {
            query.m_streamColumns = nullptr;
            query.m_streamCells = nullptr;
        }
    } end{*this};
    m_podatki.Backend().Stream(m_sql, m_parameters, [this, &onRow](const QueryResult& columns, const RowCells& row) {
        // Only addresses are kept, so what is needed after onRow returns must be copied out inside
        // it.
        m_streamColumns = &columns;
        m_streamCells = &row;
        onRow();
    });
}

void Query::Close()
{
    m_sql.clear();
    m_parameters.clear();
    m_parameterIndex.clear();
    m_result = QueryResult();
    m_row = 0;
}

void Query::Next()
{
    if (!AtEnd()) ++m_row;
}

void Query::StepForward(int count)
{
    if (count <= 0 || RowCount() == 0) return;
    // Stops on the last row, where Next can go past it: from row 3 of 10, a count of 20 gives
    // min(23, 9) = 9. An empty result is turned away above, as its last index would be -1.
    m_row = std::min(m_row + count, RowCount() - 1);
}

QString Query::ReadText(const QString& column) const
{
    return ReadText(Position(column));
}

QString Query::ReadText(int position) const
{
    if (m_streamCells) return m_streamCells->Text(position);
    const QVariant value = Cell(position);
    // At most six significant digits come out: 0.1234567 reads as "0.123457".
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble());
    return value.toString();
}

qint32 Query::ReadInteger(const QString& column) const
{
    return ReadInteger(Position(column));
}

qint32 Query::ReadInteger(int position) const
{
    const QVariant value = Cell(position);
    // NULL and a stored 0 look alike here; ReadValue tells them apart.
    if (value.isNull()) return 0;
    const auto column = [&] { return Columns().ColumnNames().value(position); };
    bool converted = false;
    // Stays 0 for anything but a double, so the range tests on it below can fail only for a
    // double.
    const double magnitude = value.typeId() == QMetaType::Double ? value.toDouble() : 0;
    // Text " 42 " gives 42. A double out of range is not converted at all: 3e9 leaves converted
    // false and ends in the range error below, while text "abc" ends in the error for a value that
    // is no whole number.
    const qint64 number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&converted)
                          : InInteger32Range(magnitude)        ? value.toLongLong(&converted)
                                                               : 0;
    if (!converted && InInteger32Range(magnitude))
        throw DatabaseError(QStringLiteral("Vrednost »%1« stolpca %2 ni celo število.").arg(value.toString(), column()));
    // A key or count beyond 32 bits read as another number would name another row.
    if (!converted || !InInteger32Range(double(number)))
        throw DatabaseError(QStringLiteral("Vrednost »%1« stolpca %2 je zunaj obsega, ki ga program bere "
                                           "(od -2147483648 do 2147483647).")
                                .arg(value.toString(), column()));
    return qint32(number);
}

bool Query::ReadBool(const QString& column) const
{
    // NULL reads as false and any nonzero number as true; text that is no number throws, as in
    // ReadInteger.
    return ReadInteger(column) != 0;
}

bool Query::ReadBool(int position) const
{
    return ReadInteger(position) != 0;
}

QDateTime Query::ReadDateTime(const QString& column) const
{
    const QString text = ReadText(column);
    if (text.isEmpty()) return QDateTime();
    // Text in another format gives an invalid date, not an exception.
    return QDateTime::fromString(text, QString::fromLatin1(kStoredDateTimeFormat));
}
