#include "compose/SendState.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

// Counted over the user's own list.
const char* const kListedWithFlag[] = {
    "SELECT COUNT(*) AS StudCount FROM Student, ListBoxFeed WHERE ((Student.SendToStudent = 1) and "
    "(Student.ID = ListBoxFeed.StudentID) and (ListBoxFeed.Owner = :OWNER))",
    "SELECT COUNT(*) AS StudCount FROM Student, ListBoxFeed WHERE ((Student.SendToFather = 1) and "
    "(Student.ID = ListBoxFeed.StudentID) and (ListBoxFeed.Owner = :OWNER))",
    "SELECT COUNT(*) AS StudCount FROM Student, ListBoxFeed WHERE ((Student.SendToMother = 1) and "
    "(Student.ID = ListBoxFeed.StudentID) and (ListBoxFeed.Owner = :OWNER))",
};

} // namespace

int RecipientCount(TPodatki& podatki, const RecipientChoice& choice)
{
    if (!choice.defaultMode) return int(choice.student) + int(choice.father) + int(choice.mother);
    int count = 0;
    Query query(podatki);
    for (const char* statement : kListedWithFlag) {
        query.SetSql(QString::fromLatin1(statement));
        query.BindText(QStringLiteral("OWNER"), podatki.UserName());
        query.Open();
        count += query.ReadInteger(QStringLiteral("StudCount"));
    }
    return count;
}

bool CanSend(int listRowCount, int recipientCount, const QString& messageText)
{
    return listRowCount > 0 && recipientCount != 0 && !messageText.isEmpty();
}
