/*
 * Writes the fixed rows that a new database starts with: countries, area codes, one school and one
 * test student. InsertReferenceRows runs the three steps in order, countries before the area codes
 * that refer to them. Ids are written explicitly instead of being left to the engine, because
 * other code names these rows by number, as the demo school does. The inserts don't look for rows
 * that are already there.
 */
#include "data/ReferenceRows.h"

#include "data/Query.h"

#include <QStringList>

namespace {

struct CountryRow {
    // Written as given, so the order of the country table doesn't matter, but changing an id would
    // detach its area codes.
    int id;
    const char* name;
    // Digits only, without a plus sign or leading zeros.
    const char* dialingCode;
};

// Row 5 stands for a person without a number that can be sent to.
const CountryRow kCountries[] = {
    {1, "Slovenija", "386"}, {2, "Hrvaška", "385"},    {3, "Avstrija", "43"},
    {4, "Italija", "39"},    {5, "Brez številke", ""}, {6, "Madžarska", "36"},
};

struct AreaCodeRow {
    // The id of a row in kCountries.
    int country;
    const char* code;        // as it follows the dialing code
    const char* description; // as the user knows it
};

// AreaCodeTable ids follow this order, so "Brez številke" must stay the sixth entry.
const AreaCodeRow kAreaCodes[] = {
    {1, "30", "030"},         {1, "31", "031"},   {1, "40", "040"},   {1, "41", "041"},   {1, "51", "051"},
    {5, "", "Brez številke"}, {1, "64", "064"},   {1, "65", "065"},   {1, "68", "068"},   {1, "69", "069"},
    {1, "70", "070"},         {1, "71", "071"},   {2, "91", "091"},   {2, "92", "092"},   {2, "95", "095"},
    {2, "97", "097"},         {2, "98", "098"},   {2, "99", "099"},   {3, "650", "0650"}, {3, "660", "0660"},
    {3, "664", "0664"},       {3, "676", "0676"}, {3, "680", "0680"}, {3, "681", "0681"}, {3, "688", "0688"},
    {3, "699", "0699"},       {4, "320", "320"},  {4, "328", "328"},  {4, "329", "329"},  {4, "330", "330"},
    {4, "333", "333"},        {4, "335", "335"},  {4, "338", "338"},  {4, "340", "340"},  {4, "347", "347"},
    {4, "348", "348"},        {4, "349", "349"},  {4, "380", "380"},  {4, "388", "388"},  {4, "389", "389"},
    {4, "392", "392"},        {4, "393", "393"},  {6, "20", "06 20"}, {6, "30", "06 30"}, {6, "31", "06 31"},
    {6, "50", "06 50"},       {6, "70", "06 70"},
};

void InsertCountries(TPodatki& podatki)
{
    Query query(podatki);
    for (const CountryRow& country : kCountries) {
        // SetSql forgets the previous row's values, so each pass binds all three again.
        query.SetSql(QStringLiteral("INSERT INTO Country (ID, Name, CountryCode) VALUES (:ID, :NAME, :CODE)"));
        query.BindInteger(QStringLiteral("ID"), country.id);
        // The tables hold UTF-8 text, and names such as "Hrvaška" need this conversion to keep
        // their letters.
        query.BindText(QStringLiteral("NAME"), QString::fromUtf8(country.name));
        query.BindText(QStringLiteral("CODE"), QString::fromUtf8(country.dialingCode));
        query.Execute();
    }
}

void InsertAreaCodes(TPodatki& podatki)
{
    Query query(podatki);
    // Raised before use, so the first entry gets 1, "Brez številke" gets 6 and 064 gets 7. An
    // entry added in the middle would shift the ids of all that follow, including those PhoneFor
    // lists; one added at the end shifts none.
    int id = 0;
    for (const AreaCodeRow& area : kAreaCodes) {
        query.SetSql(QStringLiteral("INSERT INTO AreaCodeTable (ID, Country, AreaCode, AreaCodeDesc) "
                                    "VALUES (:ID, :COUNTRY, :CODE, :DESCRIPTION)"));
        query.BindInteger(QStringLiteral("ID"), ++id);
        query.BindInteger(QStringLiteral("COUNTRY"), area.country);
        query.BindText(QStringLiteral("CODE"), QString::fromUtf8(area.code));
        query.BindText(QStringLiteral("DESCRIPTION"), QString::fromUtf8(area.description));
        query.Execute();
    }
}

void InsertSingleRows(TPodatki& podatki)
{
    Query query(podatki);
    // The texts start empty, but the row must exist: InsertSchoolDetails only updates ID 1, and
    // the demo classes refer to it.
    query.SetSql(QStringLiteral("INSERT INTO School (ID, SchName, Street, HouseNum, ZipCode, City) "
                                "VALUES (1, '', '', '', '', '')"));
    query.Execute();
    // Reusing the query is fine once the school row is written, since SetSql drops the old
    // statement first.
    query.SetSql(QStringLiteral("INSERT INTO TestStudent (ID, Name, Surname, FathersName, FathersSurname, Ucitelj) "
                                "VALUES (1, :NAME, :SURNAME, :FATHER, :FATHERSURNAME, :TEACHER)"));
    query.BindText(QStringLiteral("NAME"), QStringLiteral("Janez"));
    query.BindText(QStringLiteral("SURNAME"), QStringLiteral("Novak"));
    query.BindText(QStringLiteral("FATHER"), QStringLiteral("Marko"));
    query.BindText(QStringLiteral("FATHERSURNAME"), QStringLiteral("Novak"));
    query.BindText(QStringLiteral("TEACHER"), QStringLiteral("Ana Kos"));
    query.Execute();
}

} // namespace

void InsertReferenceRows(TPodatki& podatki)
{
    // All three use the caller's connection and open no transaction; FillRows wraps them in one,
    // so a failure part way commits nothing.
    InsertCountries(podatki);
    InsertAreaCodes(podatki);
    InsertSingleRows(podatki);
}
