#include "compose/SendState.h"

#include "data/Query.h"

namespace {

// One pass over the list for the three flags: on a server each pass is a join of
// the whole list.
const char* const kListedWithFlags =
    "SELECT COUNT(CASE WHEN Student.SendToStudent = 1 THEN 1 END) + COUNT(CASE WHEN Student.SendToFather = 1 THEN 1 "
    "END) + COUNT(CASE WHEN Student.SendToMother = 1 THEN 1 END) AS StudCount FROM Student, ListBoxFeed WHERE "
    "Student.ID = ListBoxFeed.StudentID";

} // namespace

int RecipientCount(TPodatki& podatki, const RecipientChoice& choice)
{
    if (!choice.defaultMode) return int(choice.student) + int(choice.father) + int(choice.mother);
    Query query(podatki);
    query.SetSql(QString::fromLatin1(kListedWithFlags));
    query.Open();
    return query.ReadInteger(QStringLiteral("StudCount"));
}

bool CanSend(int listRowCount, int recipientCount, const QString& messageText)
{
    return listRowCount > 0 && recipientCount != 0 && !messageText.isEmpty();
}
