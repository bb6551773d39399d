#include "records/ClassRecords.h"

#include "records/ClassRows.h"
#include "records/ClassYear.h"
#include "records/RecordGone.h"
#include "records/SchoolRecord.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/DataModuleUnit.h"
#include "text/ControlCharacters.h"
#include "data/Transaction.h"
#include "text/UserError.h"

namespace {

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

} // namespace

ClassDetails LoadClassAt(TPodatki& podatki, int position)
{
    const qint32 classId = ClassIdAt(podatki, position);
    if (classId == 0) return {};
    return LoadClass(podatki, classId);
}

ClassDetails LoadClass(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    OpenStoredRow(query, "SELECT * FROM %1 WHERE ID = :ID", "Class", classId, RecordKind::Class);
    ClassDetails details;
    details.classId = classId;
    details.fields = {query.ReadText(QStringLiteral("Year")), query.ReadText(QStringLiteral("Division")),
                      query.ReadText(QStringLiteral("TeacherName")),
                      query.ReadText(QStringLiteral("SubstTeacherName"))};
    details.studentCount = StudentCountOfClass(podatki, classId);
    return details;
}

void SaveClass(TPodatki& podatki, const ClassFields& fields, std::optional<qint32> classId)
{
    RefuseControlCharacters({{"letnik", fields.year}, {"paralelka", fields.division},
                             {"razrednik", fields.teacherName}, {"pomočnik razrednika", fields.substTeacherName}});
    // A year the promotion cannot move is refused before anything is written.
    if (const QString problem = ClassYearProblem(fields.year); !problem.isEmpty()) throw UserError(problem);
    Query query(podatki);
    if (classId) {
        query.SetSql(QStringLiteral("UPDATE `Class` SET `Year`=:LETO, `Division`=:ODDELEK, School=1, "
                                    "`TeacherName`=:IMEUC, `SubstTeacherName`=:IMENADUC WHERE ID=:IDCLASS"));
        query.BindInteger(QStringLiteral("IDCLASS"), *classId);
    } else {
        query.SetSql(QStringLiteral("INSERT INTO `Class` (`Year`, `Division`, School, `TeacherName`, "
                                    "`SubstTeacherName`) VALUES (:LETO, :ODDELEK, 1, :IMEUC, :IMENADUC)"));
    }
    BindFields(query, fields);
    query.Execute();
    if (classId) ExpectRowChanged(podatki, RecordKind::Class);
}

bool DeleteClass(TPodatki& podatki, qint32 classId, const ConfirmDeleteStudents& confirm)
{
    ExpectStored(podatki, "Class", classId, RecordKind::Class);
    const bool withStudents = StudentCountOfClass(podatki, classId) != 0;
    if (withStudents && !confirm()) return false;
    Transaction transaction(podatki);
    qint64 studentsDeleted = 0;
    if (withStudents) {
        DeleteStudentsOf(podatki, classId);
        studentsDeleted = podatki.ChangedRows();
    }
    // Gone while the question was open: its students stay as they were.
    DeleteStored(podatki, "Class", classId, RecordKind::Class);
    WriteProcessingLine(podatki, {ProcessingAction::ClassDeleted, 0, classId, studentsDeleted, {}, {}});
    transaction.Commit();
    return true;
}

int StudentCountOfClass(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(ID) AS Stevilka FROM Student WHERE ClassID= :IDCLASS"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Open();
    return query.ReadInteger(QStringLiteral("Stevilka"));
}

QString SchoolAddressLine(TPodatki& podatki)
{
    const SchoolDetails school = ReadSchoolDetails(podatki);
    return school.schName + QStringLiteral(", ") + school.street + u' ' + school.houseNum + QStringLiteral(", ")
           + school.zipCode + u' ' + school.city;
}
