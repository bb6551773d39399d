#pragma once

#include <QDateTime>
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

// A row of the message log.
struct SentRow {
    QString number = QStringLiteral("+38640123456");
    QString text = QStringLiteral("Jutri ni pouka.");
    qint64 state = 0;
    QDateTime whenSent = QDateTime(QDate(2004, 3, 5), QTime(14, 7));
};

qint64 InsertSentMessage(TempDatabase& db, const SentRow& message);

// The rows of table as one text, the same on both backends: each row's columns
// joined by separator (NULL for no value), the rows by " | ", in order.
QString RowsAsText(TempDatabase& db, const QString& table, const QString& columns, const QString& separator,
                   const QString& order);
