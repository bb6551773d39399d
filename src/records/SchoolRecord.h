#pragma once

#include <QString>

class TPodatki;

// The school's name and address, as typed.
struct SchoolDetails {
    QString schName;
    QString street;
    QString houseNum;
    QString zipCode;
    QString city;
};

// What the school window shows: the details and the school's size.
struct SchoolOverview {
    SchoolDetails details;
    qint32 rowVersion = 0;
    int classCount = 0;
    int studentCount = 0;
};

// The school row 1; all empty when it is missing.
SchoolDetails ReadSchoolDetails(TPodatki& podatki);

// The details, the classes of school 1 and the students in those classes (students
// whose class is gone and classes of another school are not counted).
SchoolOverview LoadSchool(TPodatki& podatki);

// Writes the five texts untrimmed into school row 1 while its version is still
// shownVersion. Throws DatabaseError when the statement fails, and when there is no
// row 1 to take them, so typed values are never dropped without a word, and
// RecordChanged when the row was changed since it was shown.
void SaveSchool(TPodatki& podatki, const SchoolDetails& details, qint32 shownVersion);
