#pragma once

#include <QString>

// A spreadsheet that opens a CSV file takes a cell beginning with "=", "+", "-",
// "@", a tab or a CR as a formula and runs it; an apostrophe before it makes it text.

// The text as a CSV cell: an apostrophe is put before a text that begins as a
// formula, and before one that does so after apostrophes of its own, so that
// ReadSpreadsheetCell gives every text back as it was.
QString GuardedSpreadsheetCell(const QString& text);

// The cell's text: one leading apostrophe is dropped when apostrophes and then a
// formula's first character follow it; any other text stays as it is.
QString ReadSpreadsheetCell(const QString& cell);
