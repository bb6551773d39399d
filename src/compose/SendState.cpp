#include "compose/SendState.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

// One pass over the user's own list for the three flags: on a server each pass is
// a join of the whole list.
const char* const kListedWithFlags =
    "SELECT COUNT(CASE WHEN Student.SendToStudent = 1 THEN 1 END) + COUNT(CASE WHEN Student.SendToFather = 1 THEN 1 "
    "END) + COUNT(CASE WHEN Student.SendToMother = 1 THEN 1 END) AS StudCount FROM Student, ListBoxFeed WHERE "
    "Student.ID = ListBoxFeed.StudentID AND ListBoxFeed.Owner = :OWNER";

} // namespace

int RecipientCount(TPodatki& podatki, const RecipientChoice& choice)
{
    if (!choice.defaultMode) return int(choice.student) + int(choice.father) + int(choice.mother);
    Query query(podatki);
    query.SetSql(QString::fromLatin1(kListedWithFlags));
    query.BindText(QStringLiteral("OWNER"), podatki.UserName());
    query.Open();
    return query.ReadInteger(QStringLiteral("StudCount"));
}

bool CanSend(int listRowCount, int recipientCount, const QString& messageText)
{
    return listRowCount > 0 && recipientCount != 0 && !messageText.isEmpty();
}
