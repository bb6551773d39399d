/*
 * Serves two dependent choices from the Class table: the years, then the divisions of one year.
 * The list functions and the position functions open the same query through a shared helper, so a
 * row number taken from a list finds the same row again while the table is unchanged. Each call
 * runs a query of its own and nothing is kept between calls.
 */
#include "records/ClassChoice.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

namespace {

// Years equal to the Slovenian order but not byte for byte still keep one order.
void OpenYears(Query& query)
{
    query.SetSql(QStringLiteral("SELECT Year FROM Class GROUP BY Year ORDER BY Year COLLATE SLOVENIAN, Year"));
    query.Open();
}

void OpenDivisions(Query& query, const QString& year)
{
    // ID settles ties: two classes with the same division text keep a fixed order, which
    // DivisionIdAt needs to find the listed one.
    query.SetSql(
        QStringLiteral("SELECT ID, Division FROM Class WHERE Year = :LETNIK ORDER BY Division COLLATE SLOVENIAN, ID"));
    query.BindText(QStringLiteral("LETNIK"), year);
    query.Open();
}

} // namespace

QStringList ListYears(TPodatki& podatki)
{
    Query query(podatki);
    OpenYears(query);
    QStringList years;
    for (; !query.AtEnd(); query.Next()) years.append(query.ReadText(QStringLiteral("Year")));
    return years;
}

QString YearAt(TPodatki& podatki, int position)
{
    Query query(podatki);
    OpenYears(query);
    MoveToListPosition(query, position);
    return query.ReadText(QStringLiteral("Year"));
}

std::vector<DivisionRow> ListDivisions(TPodatki& podatki, const QString& year)
{
    Query query(podatki);
    OpenDivisions(query, year);
    std::vector<DivisionRow> divisions;
    divisions.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        divisions.push_back({query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("Division"))});
    return divisions;
}

qint32 DivisionIdAt(TPodatki& podatki, const QString& year, int position)
{
    Query query(podatki);
    OpenDivisions(query, year);
    MoveToListPosition(query, position);
    return query.ReadInteger(QStringLiteral("ID"));
}

std::optional<QString> YearOfClass(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT Year FROM Class WHERE ID = :IDCLASS"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Open();
    // Tested before reading, so that a missing class stays distinct from a class whose year is an
    // empty text.
    if (query.AtEnd()) return std::nullopt;
    return query.ReadText(QStringLiteral("Year"));
}
