/*
 * Measures how far replacing the name entities can shorten or lengthen a text, across the students
 * in the current user's recipient list. An empty list gets the default adjustments. Otherwise two
 * aggregate queries fill a ListedNameLengths, which EntityLengthsOf turns into adjustments by
 * arithmetic alone, without the database.
 */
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
    // Read without testing for a row, so the statement must yield one even when nothing matches,
    // as an aggregate without GROUP BY does.
    return query.ReadInteger(QString::fromLatin1(column));
}

bool ListIsEmpty(TPodatki& podatki)
{
    return ReadLength(podatki, "SELECT COUNT(*) AS ListRows FROM ListBoxFeed WHERE Owner = :OWNER", "ListRows") == 0;
}

} // namespace

EntityLengths MeasureEntityLengths(TPodatki& podatki)
{
    // Must come first: lengths of 0 would give -7 for -ucenec-, not the -8 of an entity that
    // vanishes.
    if (ListIsEmpty(podatki)) return EntityLengths();
    // Each join once, for its shortest and longest, over the user's own list.
    Query names(podatki);
    // A NULL name or surname makes the joined text NULL, which MIN and MAX skip.
    names.SetSql(QStringLiteral("SELECT MIN(length(Student.`Name` || Student.`Surname`)) AS MinDolzina, "
                                "MAX(length(Student.`Name` || Student.`Surname`)) AS MaxDolzina FROM Student, "
                                "Listboxfeed WHERE Student.ID = ListBoxFeed.StudentID AND ListBoxFeed.Owner = :OWNER"));
    names.BindText(QStringLiteral("OWNER"), podatki.UserName());
    names.Open();
    ListedNameLengths lengths;
    lengths.shortestName = names.ReadInteger(QStringLiteral("MinDolzina"));
    lengths.longestName = names.ReadInteger(QStringLiteral("MaxDolzina"));
    Query teachers(podatki);
    // Listed students whose ClassID matches no class drop out of this join.
    teachers.SetSql(QStringLiteral("SELECT MIN(length(Class.`TeacherName`)) AS MinDolzina, "
                                   "MAX(length(Class.`TeacherName`)) AS MaxDolzina FROM Student, Listboxfeed, Class "
                                   "WHERE ListBoxFeed.StudentID = Student.ID AND Student.ClassID = Class.ID "
                                   "AND ListBoxFeed.Owner = :OWNER"));
    teachers.BindText(QStringLiteral("OWNER"), podatki.UserName());
    teachers.Open();
    lengths.shortestTeacher = teachers.ReadInteger(QStringLiteral("MinDolzina"));
    lengths.longestTeacher = teachers.ReadInteger(QStringLiteral("MaxDolzina"));
    return EntityLengthsOf(lengths);
}

EntityLengths EntityLengthsOf(const ListedNameLengths& lengths)
{
    // Name + " " + Surname stands for the 8 characters of -ucenec-; "prof. " +
    // TeacherName for the 9 of -ucitelj-. -prejemnik- is counted with the
    // student's names whoever receives.
    EntityLengths adjustments;
    // Ana Kos measures 6 without the blank, so 6 + 1 - 8 = -1, the same as 6 - 7.
    adjustments.ucenec = {lengths.shortestName - 7, lengths.longestName - 7};
    adjustments.prejemnik = adjustments.ucenec;
    adjustments.ucitelj = {lengths.shortestTeacher - 3, lengths.longestTeacher - 3};
    return adjustments;
}
