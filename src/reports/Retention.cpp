/*
 * Decides how long sent messages are kept and deletes those past it. KeepMonths reads the limit
 * from the school's row, and Cutoff turns it into a moment written as the log writes its times, so
 * that SQL compares the two as text. The count and the purge both go through Cutoff, each working
 * it out anew from the time it is given. A new limit and a purge each write their processing line
 * in the same transaction as the change.
 */
#include "reports/Retention.h"

#include "data/DataModuleUnit.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "text/UserError.h"

namespace {

constexpr int kMostKeepMonths = 600;

QString Cutoff(TPodatki& podatki, const QDateTime& now)
{
    // With 24 months kept, 2024-02-29 10:00 gives 2022-02-28 10:00: addMonths falls back to the
    // last day of a shorter month.
    return now.addMonths(-KeepMonths(podatki)).toString(QLatin1String(kStoredDateTimeFormat));
}

void RunWithCutoff(TPodatki& podatki, const QString& sql, const QString& cutoff)
{
    Query query(podatki);
    query.SetSql(sql);
    query.BindText(QStringLiteral("MEJA"), cutoff);
    query.Execute();
}

} // namespace

int KeepMonths(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT KeepMonths FROM School ORDER BY ID"));
    query.Open();
    // No school row, or a stored number of 0 or less, gives the default.
    const int months = query.AtEnd() ? 0 : query.ReadInteger(QStringLiteral("KeepMonths"));
    return months > 0 ? months : kDefaultKeepMonths;
}

void SetKeepMonths(TPodatki& podatki, int months)
{
    if (months < 1 || months > kMostKeepMonths)
        throw UserError(QStringLiteral("Sporočila se hranijo od 1 do %1 mesecev.").arg(kMostKeepMonths));
    Transaction transaction(podatki);
    Query query(podatki);
    query.SetSql(QStringLiteral("UPDATE School SET KeepMonths = :MESECI"));
    query.BindInteger(QStringLiteral("MESECI"), months);
    query.Execute();
    WriteProcessingLine(podatki, {ProcessingAction::KeepingChanged, 0, 0, months, {}, {}});
    transaction.Commit();
}

int CountMessagesToPurge(TPodatki& podatki, const QDateTime& now)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(*) AS Koliko FROM SentSMS WHERE WhenSent < :MEJA"));
    query.BindText(QStringLiteral("MEJA"), Cutoff(podatki, now));
    query.Open();
    return query.ReadInteger(QStringLiteral("Koliko"));
}

int PurgeOlderMessages(TPodatki& podatki, const QDateTime& now)
{
    Transaction transaction(podatki);
    const QString cutoff = Cutoff(podatki, now);
    // The two side tables go first: they find their rows through SentSMS, and once its rows were
    // gone nothing would match.
    RunWithCutoff(podatki, QStringLiteral("DELETE FROM TestSMS WHERE ID IN (SELECT ID FROM SentSMS WHERE WhenSent < :MEJA)"),
                  cutoff);
    RunWithCutoff(podatki,
                  QStringLiteral("DELETE FROM SentRecipient WHERE SentID IN (SELECT ID FROM SentSMS WHERE WhenSent < :MEJA)"),
                  cutoff);
    RunWithCutoff(podatki, QStringLiteral("DELETE FROM SentSMS WHERE WhenSent < :MEJA"), cutoff);
    // Read before the processing line is written, so that it counts the last DELETE, the messages
    // themselves.
    const int purged = int(podatki.ChangedRows());
    WriteProcessingLine(podatki, {ProcessingAction::MessagesPurged, 0, 0, purged, {},
                                  QStringLiteral("starejša od %1 mesecev").arg(KeepMonths(podatki))});
    transaction.Commit();
    return purged;
}
