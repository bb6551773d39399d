/*
 * Asks the gateway about the log's open messages one by one and writes usable answers back.
 * RefreshStates logs in, takes the list of IDs and passes each to AskAndStoreState, which reads
 * the reply, checks it and stores it. A UserError from any of these steps after the login ends the
 * loop, and the outcome keeps the counts reached so far.
 */
#include "reports/StateRefresh.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "text/UserError.h"
#include "jobs/GatewayJobContext.h"
#include "gateway/GatewayLink.h"
#include "text/DecimalText.h"
#include "text/SplitBy.h"

#include <QList>

namespace {

// State 1 (sent) is final; every other state may still change.
const QString kOpenMessagesStatement = QStringLiteral(
    "SELECT * FROM SentSMS WHERE State <> 1 ORDER BY State, WhenSent DESC, RecepientNumber, ID");

QList<qint32> OpenMessageIds(TPodatki& podatki)
{
    // The IDs are copied out before any state is stored: the updates change State, which both
    // selects and orders these rows, so walking them live could skip or repeat a message.
    Query rows(podatki);
    rows.SetSql(kOpenMessagesStatement);
    rows.Open();
    QList<qint32> ids;
    ids.reserve(rows.RowCount());
    for (; !rows.AtEnd(); rows.Next()) ids.append(rows.ReadInteger(QStringLiteral("ID")));
    return ids;
}

// The states of the log: 0 "Pošiljam", 1 "Poslano", 2 "Neodposlano".
bool IsKnownState(qint32 state)
{
    return state >= 0 && state <= 2;
}

void StoreState(TPodatki& podatki, const StateReply& reply)
{
    Query store(podatki);
    store.SetSql(QStringLiteral("UPDATE SentSMS SET State = :STANJE WHERE ID = :ZELJENID"));
    store.BindInteger(QStringLiteral("STANJE"), reply.state);
    store.BindInteger(QStringLiteral("ZELJENID"), reply.messageId);
    try {
        store.Execute();
    } catch (const DatabaseError& error) {
        // Every later state would meet the same lock or read-only file; the user must know.
        throw DatabaseError(QStringLiteral("Stanja sporočila %1 ni bilo mogoče shraniti: %2")
                                .arg(reply.messageId)
                                .arg(error.Message()));
    }
}

} // namespace

std::optional<StateReply> ReadStateReply(const QString& line)
{
    const TStrArray pieces = SplitBy(line, u' ');
    // "17 1" gives message 17 in state 1; "17" alone or "17 x" gives nothing.
    if (pieces.size() < 2) return std::nullopt;
    const std::optional<qint32> messageId = ParseDecimal32(QStringView(pieces[0]));
    const std::optional<qint32> state = ParseDecimal32(QStringView(pieces[1]));
    if (!messageId || !state) return std::nullopt;
    return StateReply{*messageId, *state};
}

AskedState AskAndStoreState(GatewayJobContext& job, qint32 messageId)
{
    AskedState asked;
    asked.line = job.Link().QueryState(messageId);
    // The reply is kept even when it is not stored: asked about 17, "18 1" leaves reply filled and
    // stored false.
    asked.reply = ReadStateReply(asked.line);
    // A reply about another message must not change that one.
    asked.stored = asked.reply && asked.reply->messageId == messageId && IsKnownState(asked.reply->state);
    if (asked.stored) StoreState(job.Database(), *asked.reply);
    return asked;
}

RefreshOutcome RefreshStates(GatewayJobContext& job)
{
    RefreshOutcome outcome;
    // A failed login has shown its warning already.
    outcome.loggedIn = job.Link().OpenAndLogin(LoginPurpose::ForQueries);
    // The counts stay zero and error stays empty here, so loggedIn is what tells a failed login
    // from a refresh with nothing to ask.
    if (!outcome.loggedIn) return outcome;
    try {
        const QList<qint32> ids = OpenMessageIds(job.Database());
        job.ReportProgress(0, int(ids.size()));
        for (qint32 id : ids) {
            // Checked before the question goes out, so a reply already asked for is still handled.
            if (job.StopRequested()) {
                outcome.stoppedByUser = true;
                break;
            }
            const AskedState asked = AskAndStoreState(job, id);
            // Counted only once the call has returned: a message whose question or store throws is
            // in no count, and asked stays equal to stored plus ignored.
            ++outcome.asked;
            if (asked.stored) ++outcome.stored;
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
    if (outcome.ignored == 0) return QString();
    return QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: %1").arg(outcome.ignored);
}
