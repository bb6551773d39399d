#include "reports/StateRefresh.h"

#include "compose/SentSmsLog.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "text/UserError.h"
#include "jobs/GatewayJobContext.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewayReply.h"

#include <QList>
#include <QStringList>

namespace {

// State 1 (sent) is final; every other state may still change. A message in state 0
// sent again was sent again because the gateway did not know it. A file too old for
// the marks (read-only, so not upgraded) has sent nothing again.
QString OpenMessagesStatement(TPodatki& podatki)
{
    const QString sentAgainUnknown =
        HasSendMarks(podatki) ? QStringLiteral(" AND NOT (State = 0 AND ResentAs IS NOT NULL)") : QString();
    return QStringLiteral("SELECT * FROM SentSMS WHERE State <> 1%1 ORDER BY State, WhenSent DESC, RecepientNumber, ID")
        .arg(sentAgainUnknown);
}

QList<qint32> OpenMessageIds(TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(OpenMessagesStatement(podatki));
    rows.Open();
    QList<qint32> ids;
    ids.reserve(rows.RowCount());
    for (; !rows.AtEnd(); rows.Next()) ids.append(rows.ReadInteger(QStringLiteral("ID")));
    return ids;
}

void StoreState(TPodatki& podatki, qint32 messageId, qint32 state)
{
    Query store(podatki);
    store.SetSql(QStringLiteral("UPDATE SentSMS SET State = :STANJE WHERE ID = :ZELJENID"));
    store.BindInteger(QStringLiteral("STANJE"), state);
    store.BindInteger(QStringLiteral("ZELJENID"), messageId);
    try {
        store.Execute();
    } catch (const DatabaseError& error) {
        // Every later state would meet the same lock or read-only file; the user must know.
        throw DatabaseError(QStringLiteral("Stanja sporočila %1 ni bilo mogoče shraniti: %2")
                                .arg(messageId)
                                .arg(error.Message()));
    }
}

} // namespace

std::optional<qint32> ReadStateReply(const QString& line, qint32 messageId)
{
    // "17 2 x", "017 2" or "17 2" about message 18 say nothing sure about message 17.
    const QString prefix = QString::number(messageId) + u' ';
    if (line.size() != prefix.size() + 1 || !line.startsWith(prefix)) return std::nullopt;
    const QChar state = line.back();
    if (state < u'0' || state > u'2') return std::nullopt;
    return qint32(state.unicode() - u'0');
}

AskedState AskAndStoreState(GatewayJobContext& job, qint32 messageId)
{
    AskedState asked;
    asked.line = job.Link().QueryState(messageId);
    asked.state = ReadStateReply(asked.line, messageId);
    asked.unknown = !asked.state && (asked.line.isEmpty() || IsRefusalLine(asked.line));
    if (asked.state) StoreState(job.Database(), messageId, *asked.state);
    return asked;
}

RefreshOutcome RefreshStates(GatewayJobContext& job)
{
    RefreshOutcome outcome;
    // A failed login has shown its warning already.
    outcome.loggedIn = job.Link().OpenAndLogin(LoginPurpose::ForQueries);
    if (!outcome.loggedIn) return outcome;
    try {
        const QList<qint32> ids = OpenMessageIds(job.Database());
        job.ReportProgress(0, int(ids.size()));
        for (qint32 id : ids) {
            if (job.StopRequested()) {
                outcome.stoppedByUser = true;
                break;
            }
            const AskedState asked = AskAndStoreState(job, id);
            ++outcome.asked;
            if (asked.state) ++outcome.stored;
            else if (asked.unknown) ++outcome.unknown;
            else ++outcome.ignored;
            job.ReportProgress(outcome.asked, int(ids.size()));
        }
    } catch (const UserError& error) {
        // A broken or silent gateway, or a state that cannot be stored.
        outcome.error = error.Message();
    }
    return outcome;
}

QString IgnoredRepliesLine(const RefreshOutcome& outcome)
{
    QStringList lines;
    if (outcome.unknown > 0) lines << QStringLiteral("Sporočil, ki jih strežnik ne pozna: %1").arg(outcome.unknown);
    if (outcome.ignored > 0)
        lines << QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: %1").arg(outcome.ignored);
    return lines.join(u'\n');
}
