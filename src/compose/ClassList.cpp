/*
 * Reads the classes in one fixed order and translates between a class's ID and its place in that
 * order. LoadClassList turns the rows of ReadClassRows into display texts, PositionToChoose
 * searches those loaded items, and ClassIdAtPosition goes the other way by running a fresh query.
 * Both queries append kClassOrder, so a position means the same row in each as long as the table
 * has not changed in between.
 */
#include "compose/ClassList.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

namespace {

// The list and its position lookup share one order, ending with the key.
const QString kClassOrder = QStringLiteral(
    " FROM Class ORDER BY Year COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID");

QString ClassItemText(const ClassRow& row)
{
    return row.year + QStringLiteral(". ") + row.division + QStringLiteral(", ") + row.teacherName;
}

} // namespace

std::vector<ClassRow> ReadClassRows(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("Select ID, Year, Division, TeacherName") + kClassOrder);
    query.Open();
    std::vector<ClassRow> rows;
    rows.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        rows.push_back({query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("Year")),
                        query.ReadText(QStringLiteral("Division")), query.ReadText(QStringLiteral("TeacherName"))});
    return rows;
}

std::vector<ClassItem> LoadClassList(TPodatki& podatki)
{
    std::vector<ClassItem> items;
    for (const ClassRow& row : ReadClassRows(podatki)) items.push_back({row.id, ClassItemText(row)});
    return items;
}

int PositionToChoose(const std::vector<ClassItem>& items, qint32 chosenClassId)
{
    for (size_t position = 0; position < items.size(); ++position)
        if (items[position].id == chosenClassId) return int(position);
    // Reached when the chosen class is no longer listed, or for an ID that no class has.
    return items.empty() ? -1 : 0;
}

qint32 ClassIdAtPosition(TPodatki& podatki, int position)
{
    Query query(podatki);
    // The closing ID settles ties: two classes with equal year and division, IDs 4 and 9, come as
    // 4, then 9 in both queries.
    query.SetSql(QStringLiteral("Select Year, Division, ID") + kClassOrder);
    query.Open();
    MoveToListPosition(query, position);
    return query.ReadInteger(QStringLiteral("ID"));
}
