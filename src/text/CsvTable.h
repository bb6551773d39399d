#pragma once

#include <QChar>
#include <QList>
#include <QStringList>

enum class CsvEncoding { Utf8, Utf8WithBom, Windows1250 };

// A CSV file as read: how it was written and its rows, the first row being the
// column names. Blank lines give no row.
struct CsvTable {
    CsvEncoding encoding = CsvEncoding::Utf8;
    QChar separator = u';';
    QList<QStringList> rows;
};
