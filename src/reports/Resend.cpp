/*
 * Sends chosen messages of the log again, but first asks the gateway what became of each.
 * LoadResendCandidates picks the rows that qualify, AskBeforeResend sorts them by the gateway's
 * answers, DecideMayBeOut applies the user's answer about the doubtful ones, SendAgain hands the
 * rest to a SendingRun, and ResendSummary words the result. A ResendOutcome passes through these
 * steps and collects choices, counts and errors. DecideMayBeOut must come before SendAgain, which
 * sends whatever is still in toSendAgain. If the questions were not all answered, nothing is sent.
 */
#include "reports/Resend.h"

#include "compose/SendingRun.h"
#include "compose/SentSmsLog.h"
#include "data/ErasedMark.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLink.h"
#include "jobs/GatewayJobContext.h"
#include "reports/RecipientDirectory.h"
#include "reports/StateRefresh.h"
#include "text/SlovenianCount.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

// The one state reported by the gateway that lets a message go again without asking the user.
constexpr qint32 kStateNotSent = 2;

// SendAgain and AskApart both put the message among those to send, the second marked as possibly
// out. The other two leave it out and are merely counted.
enum class Verdict { SendAgain, AskApart, HeldByGateway, Unclear };

// A message the gateway does not know goes again at once only when none of its
// text can have left; otherwise the gateway may hold it under no ID (the
// connection broke, or the program ended, between its text and its ID).
Verdict Judge(const AskedState& asked, const ResendCandidate& candidate)
{
    // A state from the gateway outweighs the mark kept in the log: 2 sends the message again, and
    // any other state counts as held there. With neither a state nor a plain "unknown" the answer
    // is unclear, and the message stays out.
    if (asked.state) return *asked.state == kStateNotSent ? Verdict::SendAgain : Verdict::HeldByGateway;
    if (!asked.unknown) return Verdict::Unclear;
    return candidate.certainlyNotOut ? Verdict::SendAgain : Verdict::AskApart;
}

// Asks about every candidate; false when the questions broke off or were stopped.
bool AskStates(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job, ResendOutcome& outcome)
{
    const int total = int(candidates.size());
    job.ReportProgress(0, total);
    try {
        for (int next = 0; next < total; ++next) {
            // Looked at before each question, so a question already begun is finished and its
            // answer counted.
            if (job.StopRequested()) {
                outcome.stoppedWhileAsking = true;
                return false;
            }
            const ResendCandidate& candidate = candidates[size_t(next)];
            // The answer is also stored in the log, which is why a database error can end this
            // loop as well as a gateway error.
            switch (Judge(AskAndStoreState(job, candidate.id), candidate)) {
            case Verdict::SendAgain: outcome.toSendAgain.push_back({candidate, false}); break;
            case Verdict::AskApart: outcome.toSendAgain.push_back({candidate, true}); break;
            case Verdict::HeldByGateway: ++outcome.heldByGateway; break;
            case Verdict::Unclear: ++outcome.unclear; break;
            }
            job.ReportProgress(next + 1, total);
        }
    } catch (const GatewayError& error) {
        // The two kinds of error are kept in separate fields, so that ResendSummary can name the
        // right cause. Choices made before the error stay in the outcome, but AskedAll then keeps
        // them from being sent.
        outcome.questionError = error.Message();
        return false;
    } catch (const DatabaseError& error) {
        outcome.storeError = error.Message();
        return false;
    }
    return true;
}

SendingPlan PlanAgain(const ResendOutcome& outcome)
{
    SendingPlan plan;
    for (const ResendChoice& choice : outcome.toSendAgain) {
        const ResendCandidate& candidate = choice.message;
        // When nobody has the number today, the number itself stands in for the name, so that a
        // message reported as unconfirmed can still be recognised.
        const QString person = candidate.names.isEmpty() ? candidate.number : candidate.names;
        // Every message is planned as a student's, even when the number is a parent's: a candidate
        // carries names but no kind of recipient.
        PlannedMessage message{0, RecipientKind::Student, person, candidate.number, candidate.text, true};
        // Ties the new message to the log row it replaces.
        message.replacedMessageId = candidate.id;
        plan.messages.push_back(message);
    }
    return plan;
}

// One line for each reason that left something out; reasons with a count of zero are not
// mentioned.
QStringList LeftOutLines(const ResendOutcome& outcome)
{
    QStringList lines;
    if (outcome.heldByGateway > 0)
        lines << QStringLiteral("Izpuščenih, ker jih strežnik že ima (dostavljena ali na poti): %1")
                     .arg(outcome.heldByGateway);
    if (outcome.declined > 0)
        lines << QStringLiteral("Izpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: %1")
                     .arg(outcome.declined);
    if (outcome.unclear > 0)
        lines << QStringLiteral("Izpuščenih, ker strežnik ni jasno odgovoril, ali jih ima: %1").arg(outcome.unclear);
    return lines;
}

// An empty list means there is nothing to add to the count of messages sent; ResendSummary then
// leaves out the blank line too.
QStringList SendingLines(const SendingOutcome& sending)
{
    QStringList lines;
    // Without a login no message went out, so the remaining lines would add nothing.
    if (!sending.loggedIn) {
        lines << QStringLiteral("Prijava za pošiljanje ni uspela, zato ni bilo poslano nobeno sporočilo.");
        return lines;
    }
    // An error that broke the run off is named ahead of a stop by the user; the two are not shown
    // together.
    if (!sending.stopError.isEmpty())
        lines << QStringLiteral("Pošiljanje je bilo prekinjeno: %1").arg(sending.stopError);
    else if (sending.stoppedByUser) lines << QStringLiteral("Pošiljanje je bilo ustavljeno.");
    for (const UnconfirmedMessage& message : sending.unconfirmed)
        lines << QStringLiteral(
                     "Nepotrjeno: %1, %2: %3 – preverite pregled poslanih sporočil, preden ga pošljete znova.")
                     .arg(message.personName, message.recipientNumber, message.reason);
    if (sending.notSent > 0) lines << QStringLiteral("Neposlanih: %1").arg(sending.notSent);
    return lines;
}

} // namespace

// The condition for sending anything: logged in, no error from the gateway or the database, and no
// stop on the way.
bool ResendOutcome::AskedAll() const
{
    return queriesLoggedIn && questionError.isEmpty() && storeError.isEmpty() && !stoppedWhileAsking;
}

int ResendOutcome::MayBeOutCount() const
{
    return int(std::count_if(toSendAgain.cbegin(), toSendAgain.cend(),
                             [](const ResendChoice& choice) { return choice.mayBeOut; }));
}

// Keeps the order of messageIds. An ID whose row is gone, has another state, was already resent or
// belongs to an erased person is passed over silently, so the result may be shorter than the list.
std::vector<ResendCandidate> LoadResendCandidates(TPodatki& podatki, const RecipientDirectory& directory,
                                                  const QList<qint32>& messageIds)
{
    std::vector<ResendCandidate> candidates;
    // A file too old for the marks (read-only, so not upgraded) counts every row as possibly out.
    const QString statement =
        HasSendMarks(podatki)
            ? QStringLiteral("SELECT RecepientNumber, SMSText, CertainlyNotOut FROM SentSMS "
                             "WHERE ID = :ID AND State IN (0, 2) AND ResentAs IS NULL AND RecepientNumber <> :IZBRISANO")
            : QStringLiteral("SELECT RecepientNumber, SMSText, 0 AS CertainlyNotOut FROM SentSMS "
                             "WHERE ID = :ID AND State IN (0, 2) AND RecepientNumber <> :IZBRISANO");
    // The same ID given twice must not send the message twice: 5, 7, 5 gives candidates 5 and 7.
    QSet<qint32> taken;
    for (qint32 id : messageIds) {
        if (taken.contains(id)) continue;
        taken.insert(id);
        Query row(podatki);
        row.SetSql(statement);
        row.BindInteger(QStringLiteral("ID"), id);
        // An erased person's line is never sent again.
        row.BindText(QStringLiteral("IZBRISANO"), QLatin1String(kErasedMark));
        row.Open();
        if (row.AtEnd()) continue;
        const QString number = row.ReadText(QStringLiteral("RecepientNumber"));
        candidates.push_back({id, number, row.ReadText(QStringLiteral("SMSText")), directory.NamesOf(number),
                              row.ReadInteger(QStringLiteral("CertainlyNotOut")) == 1});
    }
    return candidates;
}

ResendOutcome AskBeforeResend(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job)
{
    ResendOutcome outcome;
    // Counted before any question, so the summary's "od" covers the messages later left out as
    // well.
    outcome.chosen = int(candidates.size());
    outcome.queriesLoggedIn = job.Link().OpenAndLogin(LoginPurpose::ForQueries);
    if (outcome.queriesLoggedIn) AskStates(candidates, job, outcome);
    // Reached after a failed login and after broken-off questions too, since AskStates catches
    // gateway and database errors itself.
    job.Link().CloseConnection();
    return outcome;
}

void DecideMayBeOut(ResendOutcome& outcome, bool sendThem)
{
    if (sendThem) return;
    // Counted before the removal, because the count is taken from the same list. With five to
    // send, two of them possibly out, a refusal adds 2 to declined and leaves three.
    outcome.declined += outcome.MayBeOutCount();
    std::erase_if(outcome.toSendAgain, [](const ResendChoice& choice) { return choice.mayBeOut; });
}

void SendAgain(ResendOutcome& outcome, GatewayJobContext& job)
{
    // One question without an answer holds back the whole batch, including messages already judged
    // fit to send.
    if (!outcome.AskedAll()) return;
    const SendingPlan plan = PlanAgain(outcome);
    // With nothing to send, outcome.sending stays unset and the summary reports 0 sent.
    if (plan.messages.empty()) return;
    // The run needs no recipient list or template here: it only hands the plan over.
    const SendingRun run(job.Database(), QString(), RecipientChoice{}, QDate());
    outcome.sending = run.Run(plan, job);
}

std::optional<OutcomeBox> ResendSummary(const ResendOutcome& outcome)
{
    // A failed login for the questions gives no box from here; the caller gets nullopt and must
    // allow for it.
    if (!outcome.queriesLoggedIn) return std::nullopt;
    if (!outcome.questionError.isEmpty())
        return OutcomeBox{QStringLiteral("Napaka"),
                          QStringLiteral("Nobeno sporočilo ni bilo poslano znova, ker stanja sporočil ni bilo mogoče "
                                         "preveriti pri strežniku: %1")
                              .arg(outcome.questionError)};
    // The gateway was asked; the reason is the database's, not the gateway's.
    if (!outcome.storeError.isEmpty())
        return OutcomeBox{QStringLiteral("Napaka"),
                          QStringLiteral("Nobeno sporočilo ni bilo poslano znova: %1").arg(outcome.storeError)};
    if (outcome.stoppedWhileAsking)
        return OutcomeBox{QStringLiteral("Ponovno pošiljanje ustavljeno"),
                          QStringLiteral("Ponovno pošiljanje je bilo ustavljeno med preverjanjem stanj. Nobeno "
                                         "sporočilo ni bilo poslano znova.")};
    const int sent = outcome.sending ? outcome.sending->handedOver : 0;
    // With five chosen, two held by the gateway and three handed over, this reads "Poslanih znova:
    // 3 od 5", followed by a line for the two left out.
    QStringList lines{QStringLiteral("Poslanih znova: %1 od %2").arg(sent).arg(outcome.chosen)};
    lines << LeftOutLines(outcome);
    QString title = QStringLiteral("Ponovno pošiljanje");
    if (outcome.sending) {
        const SendingOutcome& sending = *outcome.sending;
        if (const QStringList sendingLines = SendingLines(sending); !sendingLines.isEmpty())
            lines << QString() << sendingLines;
        // A stop by the user is no error by itself. It loses its own title once the login failed,
        // an error broke the run off or a message remained unconfirmed, as those need the user's
        // attention.
        const bool onlyStopped = sending.loggedIn && sending.stoppedByUser && sending.stopError.isEmpty()
                                 && sending.unconfirmed.empty();
        if (onlyStopped) title = QStringLiteral("Ponovno pošiljanje ustavljeno");
        else if (!sending.AllHandedOver()) title = QStringLiteral("Napaka");
    }
    return OutcomeBox{title, lines.join(u'\n')};
}

QString ResendQuestion(int count)
{
    // The forms stand in the order of Slovenian number: 1 sporočilo, 2 sporočili, 3 or 4
    // sporočila, 5 sporočil.
    return CountPhrase(count, {QStringLiteral("Ponovno poslati %1 sporočilo?"), QStringLiteral("Ponovno poslati %1 sporočili?"),
                               QStringLiteral("Ponovno poslati %1 sporočila?"), QStringLiteral("Ponovno poslati %1 sporočil?")});
}

QString MayBeOutQuestion(int count)
{
    // The count stands apart in brackets, so the sentence needs no separate forms for one, two or
    // more messages.
    return QStringLiteral("Strežnik je morda že prejel nekaj teh sporočil (število: %1), ker se je pošiljanje "
                          "prekinilo po besedilu. Jih pošljem še enkrat?")
        .arg(count);
}
