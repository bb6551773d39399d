/*
 * Guards stored rows against being overwritten by someone who saw an older state. A write carries
 * the shown version in its WHERE clause, so a row changed since then matches nothing, and the
 * count of changed rows tells afterwards whether it took effect. The SQL fragments and the Bind
 * functions share parameter names, so a statement built with a fragment also needs the matching
 * Bind call before it runs.
 */
#include "records/RowVersions.h"

#include "records/RecordChanged.h"
#include "data/DataModuleUnit.h"
#include "data/Query.h"

QString StampAssignments()
{
    // The database raises its own stored value: a save that showed version 4 leaves 5, and a
    // second save still naming 4 then matches no row.
    return QStringLiteral("RowVersion = RowVersion + 1, ChangedBy = :STAMPUSER, ChangedAt = :STAMPTIME");
}

QString StampInsertColumns()
{
    return QStringLiteral(", ChangedBy, ChangedAt");
}

QString StampInsertValues()
{
    return QStringLiteral(", :STAMPUSER, :STAMPTIME");
}

void BindStamp(Query& query, TPodatki& podatki)
{
    BindStamp(query, podatki, podatki.Now());
}

void BindStamp(Query& query, TPodatki& podatki, const QDateTime& at)
{
    query.BindText(QStringLiteral("STAMPUSER"), podatki.UserName());
    query.BindText(QStringLiteral("STAMPTIME"), StoredStampTime(at));
}

QString StoredStampTime(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString ShownVersionCondition()
{
    return QStringLiteral(" AND RowVersion = :SHOWNVERSION");
}

void BindShownVersion(Query& query, const ShownRow& shown)
{
    query.BindInteger(QStringLiteral("SHOWNVERSION"), shown.version);
}

void ExpectShownRowChanged(TPodatki& podatki, const char* table, qint32 id, RecordKind kind)
{
    // Judges by the connection's count of changed rows, so it belongs directly after the write.
    if (podatki.ChangedRows() != 0) return;
    Query query(podatki);
    // Throws RecordGone itself when the row is missing, so the next line is reached only for a row
    // that still exists.
    OpenStoredRow(query, "SELECT ChangedBy, ChangedAt FROM %1 WHERE ID = :ID", table, id, kind);
    throw RecordChanged(query.ReadText(QStringLiteral("ChangedBy")),
                        QDateTime::fromString(query.ReadText(QStringLiteral("ChangedAt")), Qt::ISODate));
}

void DeleteShownRow(TPodatki& podatki, const char* table, const ShownRow& shown, RecordKind kind)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(QLatin1StringView(table))
                 + ShownVersionCondition());
    query.BindInteger(QStringLiteral("ID"), shown.id);
    BindShownVersion(query, shown);
    query.Execute();
    ExpectShownRowChanged(podatki, table, shown.id, kind);
}
