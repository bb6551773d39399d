#pragma once

#include "records/ShownRow.h"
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

// Inserts the student when shown is empty, otherwise changes the shown student, in
// a transaction of its own. A student or a class no longer stored throws
// RecordGone; a student changed since it was shown throws RecordChanged.
void SaveStudent(TPodatki& podatki, const StudentRecord& record, std::optional<ShownRow> shown);

// The same within the caller's transaction, whatever the student's version (an
// import writes what its file says); the version is raised all the same.
void WriteStudent(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId);
// The same for a class the caller's transaction has already found stored or made,
// so that an import of many pupils of one class checks it once.
void WriteStudentOfKnownClass(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId);

// A student no longer stored throws RecordGone, one changed since shown RecordChanged.
void DeleteStudent(TPodatki& podatki, const ShownRow& shown);
