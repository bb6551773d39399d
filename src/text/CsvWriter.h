#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The CSV the program writes: UTF-8 with a BOM (so spreadsheets read the letters
// right), ";" between fields, CRLF after each row, and a field quoted only when it
// holds a separator, a quote, a line break, a tab or a blank at either end. A field that
// a spreadsheet would run as a formula gets an apostrophe before it.
QByteArray WriteCsv(const QList<QStringList>& rows);
// Writes the whole file, readable and writable by its owner only, or leaves what
// was there; throws CsvError.
void WriteCsvFile(const QString& path, const QList<QStringList>& rows);
// One row as WriteCsv writes it, appended to bytes.
void AppendCsvRow(QByteArray& bytes, const QStringList& row);
