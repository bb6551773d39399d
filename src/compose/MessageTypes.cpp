/*
 * Reads the stored message templates, either as the list of their descriptions or one whole
 * template by its place in that list; the queries share one ordering, so an index into the list
 * finds the template shown there.
 */
#include "compose/MessageTypes.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

namespace {

// ID settles the order of templates with equal descriptions; without it the two statements could
// order duplicates differently and a position could fetch the wrong one.
const QString kTemplateOrder = QStringLiteral(" FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");

} // namespace

QStringList LoadMessageTypes(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ShortDesc") + kTemplateOrder);
    query.Open();
    QStringList types;
    types.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next()) types << query.ReadText(QStringLiteral("ShortDesc"));
    return types;
}

QString TemplateTextAtPosition(TPodatki& podatki, int position)
{
    return TemplateAtPosition(podatki, position).memoText;
}

MessageTemplate TemplateAtPosition(TPodatki& podatki, int position)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT *") + kTemplateOrder);
    query.Open();
    MoveToListPosition(query, position);
    return {query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("ShortDesc")),
            query.ReadText(QStringLiteral("MemoText")), query.ReadInteger(QStringLiteral("RowVersion"))};
}
