#pragma once

#include <QStringList>
#include <optional>
#include <vector>

class TPodatki;

// One division of a year, as the division list shows it.
struct DivisionRow {
    qint32 classId = 0;
    QString division;
};

// Every year that a class has, once, in text order.
QStringList ListYears(TPodatki& podatki);
// The year at a row of that list (-1 the first, past the end the last); empty when
// there are no classes.
QString YearAt(TPodatki& podatki, int position);

// The classes of a year, by division.
std::vector<DivisionRow> ListDivisions(TPodatki& podatki, const QString& year);
// The class at a row of a year's division list, as YearAt counts; 0 when the year
// has no classes (an empty year included).
qint32 DivisionIdAt(TPodatki& podatki, const QString& year, int position);

// The year of a class; none when no class has that key.
std::optional<QString> YearOfClass(TPodatki& podatki, qint32 classId);
