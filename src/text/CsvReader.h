#pragma once

#include "text/CsvTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Reads a CSV file whatever a spreadsheet saved it as: UTF-8 with or without a BOM,
// else Windows-1250; fields separated by ";", "," or a tab, whichever splits the
// first row into the most fields (";" first on a tie). Quoted fields may hold
// separators, doubled quotes and line breaks. The apostrophe that guards a field
// against a spreadsheet's formulas is dropped. Throws CsvError.
CsvTable ReadCsv(const QByteArray& bytes);
CsvTable ReadCsvFile(const QString& path);

// Takes one row of a file read a row at a time.
using CsvRowSink = std::function<void(const QStringList& row)>;
// The file read as ReadCsvFile reads it, but its rows are handed to onRow one by
// one (the headings first) and not kept: the table returned has none.
CsvTable ReadCsvFileRows(const QString& path, const CsvRowSink& onRow);
