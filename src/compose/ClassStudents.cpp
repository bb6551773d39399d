#include "compose/ClassStudents.h"

#include "data/Query.h"

std::vector<StudentItem> LoadClassStudents(const TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("Select ID, Name, Surname, ClassID FROM Student WHERE ClassID = :IDCLASS "
                                "ORDER BY Surname COLLATE SLOVENIAN, Name COLLATE SLOVENIAN, ID"));
    query.BindInteger(QStringLiteral("IDCLASS"), classId);
    query.Open();
    std::vector<StudentItem> students;
    students.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        students.push_back({query.ReadInteger(QStringLiteral("ID")),
                            query.ReadText(QStringLiteral("Name")) + u' ' + query.ReadText(QStringLiteral("Surname"))});
    return students;
}
