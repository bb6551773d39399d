#pragma once

#include <QString>

// A phone number as an exported file writes it: "00", the country's dialing code, a
// blank and the rest ("00386 41 234567"). A spreadsheet keeps such a text as text
// (a leading "+" it would take as a formula, digits alone as a number that loses its
// zeros), and the import reads the "00" form back to the same country.
QString SpreadsheetNumber(const QString& countryCode, const QString& national);

// The same for a number as the log keeps it, "+38641234567"; any other text is
// given back as it stands.
QString SpreadsheetNumber(const QString& internationalNumber);
