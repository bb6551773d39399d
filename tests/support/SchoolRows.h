#pragma once

#include <QString>

class TempDatabase;

// One person's number: Country and AreaCodeTable rows and the subscriber part.
// AreaCodeTable 1 is Slovenia's "30", so the default number is +38630234567.
struct PhoneRow {
    int country = 1;
    int areaCode = 1;
    QString number = QStringLiteral("234567");
};

// A student as the tests need one; the parents share the surname unless told.
struct StudentRow {
    QString name;
    QString surname;
    qint64 classId = 0;
    PhoneRow studentPhone;
    bool sendToStudent = false;
    QString fathersName = QStringLiteral("Janez");
    QString fathersSurname;
    PhoneRow fatherPhone;
    bool sendToFather = false;
    QString mothersName = QStringLiteral("Marija");
    QString mothersSurname;
    PhoneRow motherPhone;
    bool sendToMother = false;
};

qint64 InsertClass(TempDatabase& db, const QString& year, const QString& division, const QString& teacher);
qint64 InsertStudent(TempDatabase& db, const StudentRow& student);
