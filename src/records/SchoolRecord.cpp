/*
 * Reads and writes the single school row, the one with ID 1, for a window that shows it together
 * with counts of classes and students. The row version handed out by LoadSchool has to come back
 * in SaveSchool, which writes only while the stored version is still the same. The save runs in a
 * transaction that is committed only once the row is known to have changed.
 */
#include "records/SchoolRecord.h"

#include "data/DataModuleUnit.h"
#include "data/Transaction.h"
#include "records/RowVersions.h"
#include "data/Query.h"
#include "text/ControlCharacters.h"

namespace {

// Reads one integer from the first row of the result; column must be the name or alias that sql
// gives it. It serves for the row version as well as for the counts.
int Count(TPodatki& podatki, const QString& sql, const QString& column)
{
    Query query(podatki);
    query.SetSql(sql);
    query.Open();
    return query.ReadInteger(column);
}

} // namespace

SchoolDetails ReadSchoolDetails(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT * FROM SCHOOL WHERE ID=1"));
    query.Open();
    // The values fill SchoolDetails by position. All five are strings, so the compiler would not
    // notice two of them swapped; keep the order of the struct's fields.
    return {query.ReadText(QStringLiteral("SchName")), query.ReadText(QStringLiteral("Street")),
            query.ReadText(QStringLiteral("HouseNum")), query.ReadText(QStringLiteral("ZipCode")),
            query.ReadText(QStringLiteral("City"))};
}

SchoolOverview LoadSchool(TPodatki& podatki)
{
    SchoolOverview overview;
    overview.details = ReadSchoolDetails(podatki);
    overview.rowVersion = Count(podatki, QStringLiteral("SELECT RowVersion FROM School WHERE ID = 1"),
                                QStringLiteral("RowVersion"));
    overview.classCount = Count(podatki, QStringLiteral("SELECT COUNT(*) as Stevilo FROM Class WHERE School = 1"),
                                QStringLiteral("Stevilo"));
    overview.studentCount = Count(
        podatki,
        QStringLiteral("SELECT COUNT(Student.ID) as Stevilo2 FROM Student, Class WHERE ((Student.ClassID = "
                       "Class.ID) and (Class.School = 1))"),
        QStringLiteral("Stevilo2"));
    return overview;
}

void SaveSchool(TPodatki& podatki, const SchoolDetails& details, qint32 shownVersion)
{
    // Checked before the transaction begins, so refused text never reaches the database.
    RefuseControlCharacters({{"ime šole", details.schName}, {"ulica", details.street},
                                      {"hišna številka", details.houseNum}, {"poštna številka", details.zipCode},
                                      {"kraj", details.city}});
    Transaction transaction(podatki);
    Query query(podatki);
    // The list ends in a comma because the stamp's assignments follow it directly.
    query.SetSql(QStringLiteral("UPDATE `School` SET `SchName`=:IMESOLE, `Street`=:ULICA, `HouseNum`=:HISNAST, "
                                "`ZipCode`=:POSTNAST, `City`=:KRAJ, ")
                 + StampAssignments() + QStringLiteral(" WHERE ID=1") + ShownVersionCondition());
    // Only the version is bound from this pair; the key 1 stands in the statement's own text.
    BindShownVersion(query, {1, shownVersion});
    BindStamp(query, podatki);
    query.BindText(QStringLiteral("IMESOLE"), details.schName);
    query.BindText(QStringLiteral("ULICA"), details.street);
    query.BindText(QStringLiteral("HISNAST"), details.houseNum);
    query.BindText(QStringLiteral("POSTNAST"), details.zipCode);
    query.BindText(QStringLiteral("KRAJ"), details.city);
    query.Execute();
    // RecordChanged is not derived from RecordGone, so it passes this handler and reaches the
    // caller as it is. Either way the commit below is skipped.
    try {
        ExpectShownRowChanged(podatki, "School", 1, RecordKind::School);
    } catch (const RecordGone& gone) {
        // Not a record the window can list again: it stays with what was typed.
        throw DatabaseError(gone.Message());
    }
    transaction.Commit();
}
