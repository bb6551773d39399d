#include "records/TemplateRecords.h"

#include "compose/PersonaliseText.h"
#include "data/Query.h"
#include "text/ControlCharacters.h"
#include "records/RecordGone.h"

namespace {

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
    OpenStoredRow(query, "SELECT ShortDesc, MemoText FROM %1 WHERE ID = :ID", "Sporocila", templateId,
                  RecordKind::Template);
    return {templateId, query.ReadText(QStringLiteral("ShortDesc")), query.ReadText(QStringLiteral("MemoText"))};
}

void SaveTemplate(TPodatki& podatki, const QString& shortDesc, const QString& memoText, std::optional<qint32> loadedId)
{
    // The message itself may run over several lines; its name is one.
    RefuseControlCharacters(QStringLiteral("kratek opis"), shortDesc);
    Query query(podatki);
    if (loadedId) {
        query.SetSql(QStringLiteral("UPDATE `Sporocila` SET `ShortDesc`=:KRATOP, `MemoText`=:TEKST WHERE ID=:SPID"));
        query.BindInteger(QStringLiteral("SPID"), *loadedId);
    } else {
        query.SetSql(QStringLiteral("INSERT INTO `Sporocila` (`ShortDesc`, `MemoText`) VALUES (:KRATOP, :TEKST)"));
    }
    query.BindText(QStringLiteral("KRATOP"), shortDesc);
    query.BindText(QStringLiteral("TEKST"), memoText);
    query.Execute();
    if (loadedId) ExpectRowChanged(podatki, RecordKind::Template);
}

void DeleteTemplate(TPodatki& podatki, qint32 loadedId)
{
    DeleteStored(podatki, "Sporocila", loadedId, RecordKind::Template);
}

QString PreviewText(TPodatki& podatki, const QString& text, const QDate& today)
{
    if (text.isEmpty()) return {};
    return ReplaceEntities(ReadSampleRecord(podatki), text, RecipientKind::Father, today);
}
