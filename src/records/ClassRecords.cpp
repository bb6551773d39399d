/*
 * Loads, saves and deletes classes, and counts or deletes the students that point to them by
 * ClassID. Loading hands out the row's version; saving and deleting take it back as a ShownRow and
 * go through only if the stored row is still the one shown. SaveClass and DeleteClass commit a
 * transaction of their own, while AddClass opens none and joins its caller's.
 */
#include "records/ClassRecords.h"

#include "records/ClassRows.h"
#include "records/ClassYear.h"
#include "records/RecordGone.h"
#include "records/RowVersions.h"
#include "records/SchoolRecord.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/DataModuleUnit.h"
#include "text/ControlCharacters.h"
#include "data/Transaction.h"
#include "text/UserError.h"

namespace {

// Shared by the insert and the update, so both statements must name these four placeholders.
// StoredClassYear passes an unusable year on unchanged, so CheckFields has to come first.
void BindFields(Query& query, const ClassFields& fields)
{
    query.BindText(QStringLiteral("LETO"), StoredClassYear(fields.year));
    query.BindText(QStringLiteral("ODDELEK"), fields.division);
    query.BindText(QStringLiteral("IMEUC"), fields.teacherName);
    query.BindText(QStringLiteral("IMENADUC"), fields.substTeacherName);
}

void DeleteStudentsOf(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("DELETE FROM Student WHERE ClassID = :IDCLASS"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Execute();
}

void CheckFields(const ClassFields& fields)
{
    RefuseControlCharacters({{"letnik", fields.year},
                             {"paralelka", fields.division},
                             {"razrednik", fields.teacherName},
                             {"pomočnik razrednika", fields.substTeacherName}});
    // A year the promotion cannot move is refused before anything is written.
    if (const QString problem = ClassYearProblem(fields.year); !problem.isEmpty()) throw UserError(problem);
}

} // namespace

ClassDetails LoadClassAt(TPodatki& podatki, int position)
{
    const qint32 classId = ClassIdAt(podatki, position);
    // Key 0 means the list is empty. Without this return LoadClass would look for a class 0 and
    // throw RecordGone.
    if (classId == 0) return {};
    return LoadClass(podatki, classId);
}

ClassDetails LoadClass(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    OpenStoredRow(query, "SELECT * FROM %1 WHERE ID = :ID", "Class", classId, RecordKind::Class);
    ClassDetails details;
    details.classId = classId;
    details.rowVersion = query.ReadInteger(QStringLiteral("RowVersion"));
    details.fields = {query.ReadText(QStringLiteral("Year")), query.ReadText(QStringLiteral("Division")),
                      query.ReadText(QStringLiteral("TeacherName")),
                      query.ReadText(QStringLiteral("SubstTeacherName"))};
    details.studentCount = StudentCountOfClass(podatki, classId);
    return details;
}

void SaveClass(TPodatki& podatki, const ClassFields& fields, std::optional<ShownRow> shown)
{
    CheckFields(fields);
    Transaction transaction(podatki);
    if (!shown) {
        AddClass(podatki, fields);
        transaction.Commit();
        return;
    }
    Query query(podatki);
    // The condition asks for the shown version as well as the key. If someone else has saved the
    // class since, no row matches, ExpectShownRowChanged throws and the commit is not reached.
    query.SetSql(QStringLiteral("UPDATE `Class` SET `Year`=:LETO, `Division`=:ODDELEK, School=1, "
                                "`TeacherName`=:IMEUC, `SubstTeacherName`=:IMENADUC, ")
                 + StampAssignments() + QStringLiteral(" WHERE ID=:IDCLASS") + ShownVersionCondition());
    query.BindInteger(QStringLiteral("IDCLASS"), shown->id);
    BindShownVersion(query, *shown);
    BindFields(query, fields);
    BindStamp(query, podatki);
    query.Execute();
    ExpectShownRowChanged(podatki, "Class", shown->id, RecordKind::Class);
    transaction.Commit();
}

qint32 AddClass(TPodatki& podatki, const ClassFields& fields)
{
    // Checked here too, because a caller may come straight here and not through SaveClass.
    CheckFields(fields);
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO `Class` (`Year`, `Division`, School, `TeacherName`, `SubstTeacherName`")
                 + StampInsertColumns() + QStringLiteral(") VALUES (:LETO, :ODDELEK, 1, :IMEUC, :IMENADUC")
                 + StampInsertValues() + u')');
    BindFields(query, fields);
    BindStamp(query, podatki);
    query.Execute();
    return qint32(podatki.LastInsertId());
}

bool DeleteClass(TPodatki& podatki, const ShownRow& shown, const ConfirmDeleteStudents& confirm)
{
    // Looked up first, so that nobody is asked about the students of a class that is already gone.
    ExpectStored(podatki, "Class", shown.id, RecordKind::Class);
    const bool withStudents = StudentCountOfClass(podatki, shown.id) != 0;
    // The question is asked before the transaction begins, so none is held open while the user
    // thinks. A class without students is deleted without asking.
    if (withStudents && !confirm()) return false;
    Transaction transaction(podatki);
    // Gone or changed while the question was open: its students stay as they were.
    DeleteShownRow(podatki, "Class", shown, RecordKind::Class);
    qint64 studentsDeleted = 0;
    if (withStudents) {
        DeleteStudentsOf(podatki, shown.id);
        // Read straight after the students' delete, before another statement can replace the
        // count. It stays 0 for a class without students.
        studentsDeleted = podatki.ChangedRows();
    }
    // Written before the commit, so the deletion and its record are stored together or not at all.
    WriteProcessingLine(podatki, {ProcessingAction::ClassDeleted, 0, shown.id, studentsDeleted, {}, {}});
    transaction.Commit();
    return true;
}

int StudentCountOfClass(TPodatki& podatki, qint32 classId)
{
    // COUNT returns one row even when no student matches, so the result is read without testing
    // for the end.
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(ID) AS Stevilka FROM Student WHERE ClassID= :IDCLASS"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Open();
    return query.ReadInteger(QStringLiteral("Stevilka"));
}

QString SchoolAddressLine(TPodatki& podatki)
{
    const SchoolDetails school = ReadSchoolDetails(podatki);
    // The separators are fixed: an empty field still leaves its comma or blank in the line.
    return school.schName + QStringLiteral(", ") + school.street + u' ' + school.houseNum + QStringLiteral(", ")
           + school.zipCode + u' ' + school.city;
}
