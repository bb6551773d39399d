#include "reports/StateRefresh.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "text/UserError.h"
#include "jobs/GatewayJobContext.h"
#include "gateway/GatewayLink.h"
#include "text/DecimalText.h"
#include "text/SplitBy.h"

#include <QList>
#include <QStringList>

namespace {

// State 1 (sent) is final; every other state may still change.
const QString kOpenMessagesStatement = QStringLiteral(
    "SELECT * FROM SentSMS WHERE State <> 1 ORDER BY State, WhenSent DESC, RecepientNumber, ID");

// A message to ask about, with what names it to the staff.
struct OpenMessage {
    qint32 id;
    QDateTime whenSent;
    QString number;
};

QList<OpenMessage> OpenMessages(TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(kOpenMessagesStatement);
    rows.Open();
    QList<OpenMessage> messages;
    messages.reserve(rows.RowCount());
    for (; !rows.AtEnd(); rows.Next())
        messages.append({rows.ReadInteger(QStringLiteral("ID")), rows.ReadDateTime(QStringLiteral("WhenSent")),
                         rows.ReadText(QStringLiteral("RecepientNumber"))});
    return messages;
}

// The replies the staff are shown in full, and how much of one.
constexpr qsizetype kListedReplies = 10;
constexpr qsizetype kShownReplyLength = 60;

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

QString WhyIgnored(const AskedState& asked)
{
    if (!asked.reply) return QStringLiteral("odgovor ni sporočilo in stanje");
    if (!IsKnownState(asked.reply->state)) return QStringLiteral("stanje %1 ni znano").arg(asked.reply->state);
    return QStringLiteral("odgovor je o sporočilu %1").arg(asked.reply->messageId);
}

// A reply as one short line: what the gateway sends is not the program's to trust.
QString ShownReply(const QString& reply)
{
    QString shown;
    for (QChar character : reply) shown += character.isPrint() ? character : QChar(u' ');
    if (shown.size() > kShownReplyLength) shown = shown.left(kShownReplyLength) + QStringLiteral("…");
    return shown;
}

} // namespace

std::optional<StateReply> ReadStateReply(const QString& line)
{
    const TStrArray pieces = SplitBy(line, u' ');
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
    if (!outcome.loggedIn) return outcome;
    try {
        const QList<OpenMessage> messages = OpenMessages(job.Database());
        job.ReportProgress(0, int(messages.size()));
        for (const OpenMessage& message : messages) {
            if (job.StopRequested()) {
                outcome.stoppedByUser = true;
                break;
            }
            const AskedState asked = AskAndStoreState(job, message.id);
            ++outcome.asked;
            if (asked.stored) {
                ++outcome.stored;
            } else {
                ++outcome.ignored;
                outcome.ignoredReplies.append({message.whenSent, message.number, asked.line, WhyIgnored(asked)});
            }
            job.ReportProgress(outcome.asked, int(messages.size()));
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

QString IgnoredRepliesReport(const RefreshOutcome& outcome)
{
    if (outcome.ignored == 0) return QString();
    QStringList lines{IgnoredRepliesLine(outcome)};
    for (const IgnoredReply& ignored : outcome.ignoredReplies.mid(0, kListedReplies))
        lines << QStringLiteral("– %1, %2: »%3« (%4)")
                     .arg(ignored.whenSent.toString(QStringLiteral("dd.MM.yyyy, hh:mm")), ignored.number,
                          ShownReply(ignored.reply), ignored.why);
    if (outcome.ignoredReplies.size() > kListedReplies)
        lines << QStringLiteral("Odgovorov, ki tu niso našteti: %1").arg(outcome.ignoredReplies.size() - kListedReplies);
    lines << QStringLiteral("Ta sporočila so ostala v dosedanjem stanju. Pozneje znova kliknite »Osveži«; če strežnik "
                            "še vedno tako odgovarja, te vrstice pokažite njegovemu upravljavcu.");
    return lines.join(u'\n');
}
