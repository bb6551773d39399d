/*
 * Reads the countries and their area codes for lists, and turns a position in such a list back
 * into the ID of its row. Listing and lookup each run their own query over the same FROM and ORDER
 * BY text, so a position means the same row in both as long as the table has not changed in
 * between.
 */
#include "records/PhoneCodes.h"

#include "data/PositionLookup.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

namespace {

// The lists and their position lookups share one order, ending with the key.
const QString kCountryOrder = QStringLiteral(" FROM Country ORDER BY Name COLLATE SLOVENIAN, ID");
// Without the ID at the end, two area codes with the same description could change places between
// the list and the lookup. Each query built on this text must bind DRZAVAID.
const QString kAreaCodeOrder = QStringLiteral(
    " FROM AreaCodeTable WHERE Country = :DRZAVAID ORDER BY AreaCodeDesc COLLATE SLOVENIAN, ID");

} // namespace

std::vector<CountryRow> ListCountries(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT *") + kCountryOrder);
    query.Open();
    std::vector<CountryRow> countries;
    countries.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        countries.push_back({query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("Name")),
                             query.ReadText(QStringLiteral("CountryCode"))});
    return countries;
}

QString CountryRowText(const CountryRow& country)
{
    if (country.id == kNoNumberCountryId) return country.name;
    return country.name + QStringLiteral(" (") + country.countryCode + u')';
}

qint32 CountryIdAt(TPodatki& podatki, int position)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID") + kCountryOrder);
    query.Open();
    MoveToListPosition(query, position);
    return query.ReadInteger(QStringLiteral("ID"));
}

std::vector<AreaCodeRow> ListAreaCodes(TPodatki& podatki, qint32 countryId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT *") + kAreaCodeOrder);
    query.BindInteger(QStringLiteral("DRZAVAID"), countryId);
    query.Open();
    std::vector<AreaCodeRow> areaCodes;
    areaCodes.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        areaCodes.push_back({query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("AreaCodeDesc")),
                             query.ReadText(QStringLiteral("AreaCode"))});
    return areaCodes;
}

// The position counts within one country only, so countryId must be the country whose list the
// position was taken from.
qint32 AreaCodeIdAt(TPodatki& podatki, qint32 countryId, int position)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID") + kAreaCodeOrder);
    query.BindInteger(QStringLiteral("DRZAVAID"), countryId);
    query.Open();
    MoveToListPosition(query, position);
    return query.ReadInteger(QStringLiteral("ID"));
}
