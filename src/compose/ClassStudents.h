#pragma once

#include <QString>
#include <vector>

class TPodatki;

// One student check box: the student's key and "Name Surname".
struct StudentItem {
    qint32 id = 0;
    QString text;
};

// The students of a class by surname and name; none for class 0 or a class without
// students.
std::vector<StudentItem> LoadClassStudents(TPodatki& podatki, qint32 classId);

// The student at a position of that list: -1 gives the first, a position past the
// end the last, no students 0.
qint32 StudentIdAtPosition(TPodatki& podatki, qint32 classId, int position);
