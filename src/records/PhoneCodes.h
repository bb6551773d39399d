#pragma once

#include <QString>
#include <vector>

class TPodatki;

// A country that a phone number can be given.
struct CountryRow {
    qint32 id = 0;
    QString name;
    QString countryCode;
};

// An area code of one country, as the list shows it.
struct AreaCodeRow {
    qint32 id = 0;
    QString description;
    QString code; // as it follows the dialing code in a number
};

// Every country, by name.
std::vector<CountryRow> ListCountries(TPodatki& podatki);
// "Slovenija (386)"; the row for a person without a number is shown by its name alone.
QString CountryRowText(const CountryRow& country);
// The country at a row of the country list: -1 gives the first, past the end the
// last, no countries 0.
qint32 CountryIdAt(TPodatki& podatki, int position);

// The area codes of a country, by description.
std::vector<AreaCodeRow> ListAreaCodes(TPodatki& podatki, qint32 countryId);
// The area code at a row of a country's list, as CountryIdAt counts; 0 when the
// country has none.
qint32 AreaCodeIdAt(TPodatki& podatki, qint32 countryId, int position);
