#include "reports/StateRefresh.h"

#include "compose/SentSmsLog.h"
#include "data/ErasedMark.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "text/UserError.h"
#include "jobs/GatewayJobContext.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewayReply.h"
#include "text/DecimalText.h"
#include "text/SplitBy.h"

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
    // An erased person's lines are not asked about.
    return QStringLiteral("SELECT * FROM SentSMS WHERE State <> 1 AND RecepientNumber <> '%2'%1 "
                          "ORDER BY State, WhenSent DESC, RecepientNumber, ID")
        .arg(sentAgainUnknown, QLatin1String(kErasedMark));
}

// A message to ask about, with what names it to the staff.
struct OpenMessage {
    qint32 id;
    QDateTime whenSent;
    QString number;
};

QList<OpenMessage> OpenMessages(TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(OpenMessagesStatement(podatki));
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

void StoreState(TPodatki& podatki, qint32 messageId, qint32 state)
{
    Query store(podatki);
    // A delivered message stays delivered: another user's refresh may have stored
    // its 1 after this one asked and heard an older state.
    store.SetSql(
        QStringLiteral("UPDATE SentSMS SET State = :STANJE WHERE ID = :ZELJENID AND (State IS NULL OR State <> 1)"));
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

// Why a reply is no state line of the message asked about, in the staff's words.
QString WhyIgnored(const QString& line, qint32 messageId)
{
    const TStrArray pieces = SplitBy(line, u' ');
    const std::optional<qint32> namedId = pieces.size() >= 2 ? ParseDecimal32(QStringView(pieces[0])) : std::nullopt;
    const std::optional<qint32> state = pieces.size() >= 2 ? ParseDecimal32(QStringView(pieces[1])) : std::nullopt;
    if (!namedId || !state) return QStringLiteral("odgovor ni sporočilo in stanje");
    if (*namedId != messageId) return QStringLiteral("odgovor je o sporočilu %1").arg(*namedId);
    if (*state < 0 || *state > 2) return QStringLiteral("stanje %1 ni znano").arg(*state);
    return QStringLiteral("odgovor ni natanko sporočilo in stanje");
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
        const QList<OpenMessage> messages = OpenMessages(job.Database());
        job.ReportProgress(0, int(messages.size()));
        for (const OpenMessage& message : messages) {
            if (job.StopRequested()) {
                outcome.stoppedByUser = true;
                break;
            }
            const AskedState asked = AskAndStoreState(job, message.id);
            ++outcome.asked;
            if (asked.state) {
                ++outcome.stored;
            } else if (asked.unknown) {
                ++outcome.unknown;
            } else {
                ++outcome.ignored;
                outcome.ignoredReplies.append(
                    {message.whenSent, message.number, asked.line, WhyIgnored(asked.line, message.id)});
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
    QStringList lines;
    if (outcome.unknown > 0) lines << QStringLiteral("Sporočil, ki jih strežnik ne pozna: %1").arg(outcome.unknown);
    if (outcome.ignored > 0)
        lines << QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: %1").arg(outcome.ignored);
    return lines.join(u'\n');
}

QString IgnoredRepliesReport(const RefreshOutcome& outcome)
{
    if (outcome.ignored == 0) return IgnoredRepliesLine(outcome);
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
