/*
 * Lists a class's students for display and finds a student's ID again from a position in that
 * list. Both functions go through OpenClassStudents, so they share the filter and the order;
 * changing the order there keeps them in step, while changing it in just one caller would make a
 * position point to another student.
 */
#include "compose/ClassStudents.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

namespace {

// The list and its position lookup share one order, ending with the key.
void OpenClassStudents(Query& query, qint32 classId)
{
    // Students with the same surname and name are told apart by ID, so their order does not vary
    // between two runs.
    query.SetSql(QStringLiteral("Select ID, Name, Surname, ClassID FROM Student WHERE ClassID = :IDCLASS "
                                "ORDER BY Surname COLLATE SLOVENIAN, Name COLLATE SLOVENIAN, ID"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Open();
}

} // namespace

std::vector<StudentItem> LoadClassStudents(TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    OpenClassStudents(query, classId);
    std::vector<StudentItem> students;
    students.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        students.push_back({query.ReadInteger(QStringLiteral("ID")),
                            query.ReadText(QStringLiteral("Name")) + u' ' + query.ReadText(QStringLiteral("Surname"))});
    return students;
}

qint32 StudentIdAtPosition(TPodatki& podatki, qint32 classId, int position)
{
    Query query(podatki);
    OpenClassStudents(query, classId);
    MoveToListPosition(query, position);
    return query.ReadInteger(QStringLiteral("ID"));
}
