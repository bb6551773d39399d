#pragma once

#include "records/ShownRow.h"

#include <QString>
#include <functional>
#include <optional>

class TPodatki;

// The four fields of a class, as typed.
struct ClassFields {
    QString year;
    QString division;
    QString teacherName;
    QString substTeacherName;
};

// A class as the class window shows it; key 0 when there is none.
struct ClassDetails {
    qint32 classId = 0;
    qint32 rowVersion = 0;
    ClassFields fields;
    int studentCount = 0;
};

// The class at a row of the class list (-1 the first, past the end the last) with
// its number of students; empty with 0 when there are no classes.
ClassDetails LoadClassAt(TPodatki& podatki, int position);

// The class with that key; one no longer stored throws RecordGone.
ClassDetails LoadClass(TPodatki& podatki, qint32 classId);

// A new class of school 1 when shown is empty, else the shown class is rewritten,
// in a transaction of its own; a class no longer stored throws RecordGone, one
// changed since it was shown RecordChanged. A year that is not a whole number from
// 1 to 9 throws UserError with the reason and writes nothing; the year is stored
// as its one digit, the other texts untrimmed.
void SaveClass(TPodatki& podatki, const ClassFields& fields, std::optional<ShownRow> shown);

// A new class by the same rules within the caller's transaction; returns its key.
qint32 AddClass(TPodatki& podatki, const ClassFields& fields);

// Asked before a class with students is deleted; true to delete them with it.
using ConfirmDeleteStudents = std::function<bool()>;

// Deletes a class; a class with students only once confirm agrees, and then its
// students and the class together or, on an error, neither. The recipient list and
// the message log are not touched. Returns whether anything was deleted; a class no
// longer stored throws RecordGone, one changed since it was shown RecordChanged.
bool DeleteClass(TPodatki& podatki, const ShownRow& shown, const ConfirmDeleteStudents& confirm);

int StudentCountOfClass(TPodatki& podatki, qint32 classId);

// The school on one line: "name, street house, zip city".
QString SchoolAddressLine(TPodatki& podatki);
