/*
 * Puts classes, students and sent messages into a test database and reads tables back as text to
 * compare. Each insert binds its values by name, runs on the database's own connection and returns
 * the new row's id from that connection. InsertClass comes before InsertStudent when a student
 * belongs to a new class, because StudentRow::classId takes the id it returns.
 */
#include "SchoolRows.h"

#include "TempDatabase.h"
#include "data/Query.h"

qint64 InsertClass(TempDatabase& db, const QString& year, const QString& division, const QString& teacher)
{
    Query query(db.Podatki());
    query.SetSql("INSERT INTO Class (Year, Division, School, TeacherName) VALUES (:YEAR, :DIVISION, 1, :TEACHER)");
    query.BindText("YEAR", year);
    query.BindText("DIVISION", division);
    query.BindText("TEACHER", teacher);
    query.Execute();
    return db.Podatki().LastInsertId();
}

namespace {

// The prefix picks the person in InsertStudent's statement: "S" fills :SCOUNTRY, :SAREA and
// :SPHONE, while "F" and "M" fill the same three for a parent.
void BindPhone(Query& query, const QString& prefix, const PhoneRow& phone)
{
    query.BindInteger(prefix + "COUNTRY", phone.country);
    query.BindInteger(prefix + "AREA", phone.areaCode);
    query.BindText(prefix + "PHONE", phone.number);
}

} // namespace

qint64 InsertStudent(TempDatabase& db, const StudentRow& student)
{
    Query query(db.Podatki());
    // A placeholder added here needs a bind below under the same name; WhoseCost is a literal 0
    // and has none.
    query.SetSql(QStringList{
        "INSERT INTO Student (Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, SendToStudent,",
        " FathersName, FathersSurname, FathersCountryCode, FathersAreaCode, FathersPhoneNum, SendToFather,",
        " MothersName, MothersSurname, MothersCountryCode, MothersAreaCode, MothersPhoneNum, SendToMother, WhoseCost)",
        "VALUES (:NAME, :SURNAME, :CLASSID, :SCOUNTRY, :SAREA, :SPHONE, :SSEND,",
        " :FNAME, :FSURNAME, :FCOUNTRY, :FAREA, :FPHONE, :FSEND,",
        " :MNAME, :MSURNAME, :MCOUNTRY, :MAREA, :MPHONE, :MSEND, 0)"});
    query.BindText("NAME", student.name);
    query.BindText("SURNAME", student.surname);
    query.BindInteger("CLASSID", student.classId);
    BindPhone(query, "S", student.studentPhone);
    query.BindBool("SSEND", student.sendToStudent);
    query.BindText("FNAME", student.fathersName);
    // With surname "Novak" and an empty fathersSurname the father is stored as "Novak"; the mother
    // follows the same rule.
    query.BindText("FSURNAME", student.fathersSurname.isEmpty() ? student.surname : student.fathersSurname);
    BindPhone(query, "F", student.fatherPhone);
    query.BindBool("FSEND", student.sendToFather);
    query.BindText("MNAME", student.mothersName);
    query.BindText("MSURNAME", student.mothersSurname.isEmpty() ? student.surname : student.mothersSurname);
    BindPhone(query, "M", student.motherPhone);
    query.BindBool("MSEND", student.sendToMother);
    query.Execute();
    return db.Podatki().LastInsertId();
}

qint64 InsertSentMessage(TempDatabase& db, const SentRow& message)
{
    Query query(db.Podatki());
    query.SetSql(
        "INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES (:NUMBER, :TEXT, :STATE, :WHEN)");
    query.BindText("NUMBER", message.number);
    query.BindText("TEXT", message.text);
    query.BindInteger("STATE", message.state);
    query.BindDateTime("WHEN", message.whenSent);
    query.Execute();
    return db.Podatki().LastInsertId();
}

// Rows (Ana, Novak) and (Bor, no value) with separator "," give "Ana,Novak | Bor,NULL"; a table
// without rows gives an empty text.
QString RowsAsText(TempDatabase& db, const QString& table, const QString& columns, const QString& separator,
                   const QString& order)
{
    Query query(db.Podatki());
    // Names cannot be bound, so all three go in as SQL text. Rows that tie in order may come in
    // any sequence, so order should tell them apart.
    query.SetSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, table, order));
    query.Open();
    const QStringList names = query.ColumnNames();
    QStringList rows;
    for (; !query.AtEnd(); query.Next()) {
        QStringList fields;
        for (const QString& name : names) {
            const QVariant value = query.ReadValue(name);
            fields << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        rows << fields.join(separator);
    }
    return rows.join(QStringLiteral(" | "));
}
