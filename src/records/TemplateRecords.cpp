/*
 * Keeps the message templates, stored in the table Sporocila, and shows how a text would read for
 * a sample recipient. A loaded template carries its RowVersion; SaveTemplate and DeleteTemplate
 * take a key and version back as a ShownRow, so that a change made in between is noticed. Both
 * write in a transaction of their own. PreviewText stores nothing and works on whatever text it is
 * given.
 */
#include "records/TemplateRecords.h"

#include "compose/PersonaliseText.h"
#include "data/Query.h"
#include "text/ControlCharacters.h"
#include "records/RecordGone.h"
#include "records/RowVersions.h"
#include "data/Transaction.h"

namespace {

// The sample is the row with key 1 of TestStudent. A missing row is not treated as an error here;
// the names are then empty.
PersonNames ReadSampleRecord(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT * FROM TestStudent WHERE ID=1"));
    query.Open();
    PersonNames names;
    names.name = query.ReadText(QStringLiteral("Name"));
    names.surname = query.ReadText(QStringLiteral("Surname"));
    names.fathersName = query.ReadText(QStringLiteral("FathersName"));
    names.fathersSurname = query.ReadText(QStringLiteral("FathersSurname"));
    names.teacherName = query.ReadText(QStringLiteral("Ucitelj"));
    return names;
}

} // namespace

QStringList ListTemplates(TPodatki& podatki)
{
    return LoadMessageTypes(podatki);
}

MessageTemplate LoadTemplateAt(TPodatki& podatki, int position)
{
    return TemplateAtPosition(podatki, position);
}

MessageTemplate LoadTemplate(TPodatki& podatki, qint32 templateId)
{
    Query query(podatki);
    // OpenStoredRow gets the table name apart from the statement, whose %1 stands for it, and
    // throws when the key has no row, so the reads below have a row to work on.
    OpenStoredRow(query, "SELECT ShortDesc, MemoText, RowVersion FROM %1 WHERE ID = :ID", "Sporocila", templateId,
                  RecordKind::Template);
    return {templateId, query.ReadText(QStringLiteral("ShortDesc")), query.ReadText(QStringLiteral("MemoText")),
            query.ReadInteger(QStringLiteral("RowVersion"))};
}

void SaveTemplate(TPodatki& podatki, const QString& shortDesc, const QString& memoText, std::optional<ShownRow> shown)
{
    // The message itself may run over several lines; its name is one.
    RefuseControlCharacters(QStringLiteral("kratek opis"), shortDesc);
    Transaction transaction(podatki);
    Query query(podatki);
    if (shown) {
        query.SetSql(QStringLiteral("UPDATE `Sporocila` SET `ShortDesc`=:KRATOP, `MemoText`=:TEKST, ")
                     + StampAssignments() + QStringLiteral(" WHERE ID=:SPID") + ShownVersionCondition());
        // SPID and the shown version occur in the update alone, so they are bound in this branch;
        // the two texts and the stamp are bound after it for both statements.
        query.BindInteger(QStringLiteral("SPID"), shown->id);
        BindShownVersion(query, *shown);
    } else {
        query.SetSql(QStringLiteral("INSERT INTO `Sporocila` (`ShortDesc`, `MemoText`") + StampInsertColumns()
                     + QStringLiteral(") VALUES (:KRATOP, :TEKST") + StampInsertValues() + u')');
    }
    query.BindText(QStringLiteral("KRATOP"), shortDesc);
    query.BindText(QStringLiteral("TEKST"), memoText);
    BindStamp(query, podatki);
    query.Execute();
    // The version condition makes the update match nothing when the template was changed or
    // deleted meanwhile. This check turns that into an exception before the Commit.
    if (shown) ExpectShownRowChanged(podatki, "Sporocila", shown->id, RecordKind::Template);
    transaction.Commit();
}

void DeleteTemplate(TPodatki& podatki, const ShownRow& shown)
{
    Transaction transaction(podatki);
    DeleteShownRow(podatki, "Sporocila", shown, RecordKind::Template);
    transaction.Commit();
}

QString PreviewText(TPodatki& podatki, const QString& text, const QDate& today)
{
    // An empty text has nothing to replace, so the sample record is not read for it.
    if (text.isEmpty()) return {};
    return ReplaceEntities(ReadSampleRecord(podatki), text, RecipientKind::Father, today);
}
