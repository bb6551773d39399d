#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TPodatki;

// The pupils of the school, or of one class, as rows of a student file: the
// headings first, then one row per pupil by class, surname and name. A number is
// written "00386 41 234567": a spreadsheet keeps it as text, and the import finds
// its country and area code again.
QList<QStringList> ExportStudentRows(TPodatki& podatki, std::optional<qint32> classId);
// The same rows handed to onRow one by one, the headings first, none kept.
using StudentRowSink = std::function<void(const QStringList& row)>;
void ExportStudentRows(TPodatki& podatki, std::optional<qint32> classId, const StudentRowSink& onRow);

// Writes them to a CSV file (UTF-8 with BOM, ";"), the whole file or none; returns
// how many pupils were written. Throws DatabaseError or CsvError.
int ExportStudents(TPodatki& podatki, const QString& path, std::optional<qint32> classId);
