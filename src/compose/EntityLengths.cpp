#include "compose/EntityLengths.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

// Measured over the user's own list.
int ReadLength(TPodatki& podatki, const char* statement, const char* column)
{
    Query query(podatki);
    query.SetSql(QString::fromLatin1(statement));
    query.BindText(QStringLiteral("OWNER"), podatki.UserName());
    query.Open();
    return query.ReadInteger(QString::fromLatin1(column));
}

bool ListIsEmpty(TPodatki& podatki)
{
    return ReadLength(podatki, "SELECT COUNT(*) AS ListRows FROM ListBoxFeed WHERE Owner = :OWNER", "ListRows") == 0;
}

} // namespace

EntityLengths MeasureEntityLengths(TPodatki& podatki)
{
    EntityLengths lengths;
    if (ListIsEmpty(podatki)) return lengths;
    const int maxName = ReadLength(
        podatki,
        "SELECT MAX(length(Student.`Name` || Student.`Surname`)) as MaxDolzina from "
        "Student, Listboxfeed WHERE Student.ID = ListBoxFeed.StudentID AND ListBoxFeed.Owner = :OWNER",
        "MaxDolzina");
    const int minName = ReadLength(
        podatki,
        "SELECT MIN(length(Student.`Name` || Student.`Surname`)) as MinDolzina from "
        "Student, Listboxfeed WHERE Student.ID = ListBoxFeed.StudentID AND ListBoxFeed.Owner = :OWNER",
        "MinDolzina");
    const int minTeacher = ReadLength(podatki,
                                      "SELECT MIN(length(Class.`TeacherName`)) AS MinDolzina FROM Student, "
                                      "Listboxfeed, Class WHERE ListBoxFeed.StudentID = Student.ID AND "
                                      "Student.ClassID = Class.ID AND ListBoxFeed.Owner = :OWNER",
                                      "MinDolzina");
    const int maxTeacher = ReadLength(podatki,
                                      "SELECT MAX(length(Class.`TeacherName`)) AS MaxDolzina FROM Student, "
                                      "Listboxfeed, Class WHERE ListBoxFeed.StudentID = Student.ID AND "
                                      "Student.ClassID = Class.ID AND ListBoxFeed.Owner = :OWNER",
                                      "MaxDolzina");
    // Name + " " + Surname stands for the 8 characters of -ucenec-; "prof. " +
    // TeacherName for the 9 of -ucitelj-. -prejemnik- is counted with the
    // student's names whoever receives.
    lengths.ucenec = {minName - 7, maxName - 7};
    lengths.prejemnik = lengths.ucenec;
    lengths.ucitelj = {minTeacher - 3, maxTeacher - 3};
    return lengths;
}
