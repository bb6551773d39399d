#include "records/RecordGone.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

QString GoneText(RecordKind kind)
{
    // The kind is the object of the sentence, hence "učenca" and "predlogo".
    switch (kind) {
    case RecordKind::Class: return QStringLiteral("Razred je medtem izbrisal drug program; seznam je osvežen.");
    case RecordKind::Student: return QStringLiteral("Učenca je medtem izbrisal drug program; seznam je osvežen.");
    case RecordKind::Template: return QStringLiteral("Predlogo je medtem izbrisal drug program; seznam je osvežen.");
    case RecordKind::School:
        return QStringLiteral("V bazi podatkov ni zapisa o šoli, zato podatkov ni mogoče shraniti.");
    }
    return {};
}

// A statement on the row of table with that ID; %1 in it stands for the table.
void OnRowById(Query& query, const char* statement, const char* table, qint32 id)
{
    // The table name is put into the text because SQL cannot bind a name; the ID is bound as a
    // value.
    query.SetSql(QString::fromLatin1(statement).arg(QLatin1StringView(table)));
    query.BindInteger(QStringLiteral("ID"), id);
}

} // namespace

RecordGone::RecordGone(RecordKind kind) : DatabaseError(GoneText(kind)), m_kind(kind) {}

void ExpectStored(TPodatki& podatki, const char* table, qint32 id, RecordKind kind)
{
    Query query(podatki);
    OpenStoredRow(query, "SELECT ID FROM %1 WHERE ID = :ID", table, id, kind);
}

void OpenStoredRow(Query& query, const char* select, const char* table, qint32 id, RecordKind kind)
{
    OnRowById(query, select, table, id);
    query.Open();
    // Otherwise the query stays open on the row, ready for the caller to read.
    if (query.AtEnd()) throw RecordGone(kind);
}
