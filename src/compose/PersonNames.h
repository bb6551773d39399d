#pragma once

#include <QString>

// The names a message can speak of: a student's family and the class teacher.
// All empty for a student who no longer exists or whose class is gone.
struct PersonNames {
    QString name;
    QString surname;
    QString fathersName;
    QString fathersSurname;
    QString mothersName;
    QString mothersSurname;
    QString teacherName;
};
