#pragma once

#include "records/StudentRecord.h"

#include <QStringList>

class TPodatki;

// "Name Surname" of every student of a class, by surname, name and key.
QStringList ListStudentRows(TPodatki& podatki, qint32 classId);

// The student at a row of that list (-1 the first, past the end the last); an
// empty class gives an empty student with key 0.
LoadedStudent LoadStudentAt(TPodatki& podatki, qint32 classId, int position);

// The student with that key; one no longer stored throws RecordGone.
LoadedStudent LoadStudent(TPodatki& podatki, qint32 studentId);

// Inserts the student when studentId is empty, otherwise changes that student.
// A student or a class no longer stored throws RecordGone.
void SaveStudent(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId);
// The same for a class the caller's transaction has already found stored or made,
// so that an import of many pupils of one class checks it once.
void SaveStudentOfKnownClass(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId);

// A student no longer stored throws RecordGone.
void DeleteStudent(TPodatki& podatki, qint32 studentId);
