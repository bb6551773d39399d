#include "reports/Resend.h"

#include "compose/SendingRun.h"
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

namespace {

constexpr qint32 kStateNotSent = 2;

enum class Verdict { SendAgain, HeldByGateway, Unclear };

// A gateway that answers with an error ("ERROR unknown message 17") or with nothing
// before END has no state for the message: it does not hold it. Any other line that
// is not the message's ID and state is no answer, and the message is left out.
Verdict Judge(const AskedState& asked, qint32 messageId)
{
    if (!asked.reply) {
        const bool noState = asked.line.isEmpty() || asked.line.startsWith(QStringLiteral("ERROR"));
        return noState ? Verdict::SendAgain : Verdict::Unclear;
    }
    if (asked.reply->messageId != messageId) return Verdict::Unclear;
    return asked.reply->state == kStateNotSent ? Verdict::SendAgain : Verdict::HeldByGateway;
}

// A later row with the same number and text that is not undelivered: this message
// has gone again already, by an earlier "Pošlji znova" or by hand.
bool HasLaterCopyOnItsWay(TPodatki& podatki, const ResendCandidate& candidate)
{
    Query later(podatki);
    later.SetSql(QStringLiteral("SELECT COUNT(*) AS Copies FROM SentSMS WHERE ID > :ID AND RecepientNumber = :NUMBER "
                                "AND SMSText = :TEXT AND (State IS NULL OR State <> 2)"));
    later.BindInteger(QStringLiteral("ID"), candidate.id);
    later.BindText(QStringLiteral("NUMBER"), candidate.number);
    later.BindText(QStringLiteral("TEXT"), candidate.text);
    later.Open();
    return later.ReadInteger(QStringLiteral("Copies")) > 0;
}

// Asks about every candidate; false when the questions broke off or were stopped.
bool AskStates(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job, ResendOutcome& outcome,
               std::vector<const ResendCandidate*>& again)
{
    const int total = int(candidates.size());
    job.ReportProgress(0, total);
    try {
        for (int next = 0; next < total; ++next) {
            if (job.StopRequested()) {
                outcome.stoppedWhileAsking = true;
                return false;
            }
            const ResendCandidate& candidate = candidates[size_t(next)];
            switch (Judge(AskAndStoreState(job, candidate.id), candidate.id)) {
            case Verdict::SendAgain: again.push_back(&candidate); break;
            case Verdict::HeldByGateway: ++outcome.heldByGateway; break;
            case Verdict::Unclear: ++outcome.unclear; break;
            }
            job.ReportProgress(next + 1, total);
        }
    } catch (const GatewayError& error) {
        outcome.questionError = error.Message();
        return false;
    } catch (const DatabaseError& error) {
        outcome.storeError = error.Message();
        return false;
    }
    return true;
}

SendingPlan PlanAgain(const std::vector<const ResendCandidate*>& again, TPodatki& podatki, ResendOutcome& outcome)
{
    SendingPlan plan;
    QSet<QString> planned;
    for (const ResendCandidate* candidate : again) {
        const QString key = candidate->number + u'\n' + candidate->text;
        if (planned.contains(key) || HasLaterCopyOnItsWay(podatki, *candidate)) {
            ++outcome.alreadyResent;
            continue;
        }
        planned.insert(key);
        const QString person = candidate->names.isEmpty() ? candidate->number : candidate->names;
        plan.messages.push_back({0, RecipientKind::Student, person, candidate->number, candidate->text, true});
    }
    return plan;
}

QStringList LeftOutLines(const ResendOutcome& outcome)
{
    QStringList lines;
    if (outcome.heldByGateway > 0)
        lines << QStringLiteral("Izpuščenih, ker jih strežnik že ima (dostavljena ali na poti): %1")
                     .arg(outcome.heldByGateway);
    if (outcome.alreadyResent > 0)
        lines << QStringLiteral("Izpuščenih, ker so bila že poslana znova: %1").arg(outcome.alreadyResent);
    if (outcome.unclear > 0)
        lines << QStringLiteral("Izpuščenih, ker strežnik ni jasno odgovoril, ali jih ima: %1").arg(outcome.unclear);
    return lines;
}

QStringList SendingLines(const SendingOutcome& sending)
{
    QStringList lines;
    if (!sending.loggedIn) {
        lines << QStringLiteral("Prijava za pošiljanje ni uspela, zato ni bilo poslano nobeno sporočilo.");
        return lines;
    }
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

std::vector<ResendCandidate> LoadResendCandidates(TPodatki& podatki, const RecipientDirectory& directory,
                                                  const QList<qint32>& messageIds)
{
    std::vector<ResendCandidate> candidates;
    for (qint32 id : messageIds) {
        Query row(podatki);
        row.SetSql(QStringLiteral("SELECT RecepientNumber, SMSText FROM SentSMS WHERE ID = :ID AND State IN (0, 2)"));
        row.BindInteger(QStringLiteral("ID"), id);
        row.Open();
        if (row.AtEnd()) continue;
        const QString number = row.ReadText(QStringLiteral("RecepientNumber"));
        candidates.push_back({id, number, row.ReadText(QStringLiteral("SMSText")), directory.NamesOf(number)});
    }
    return candidates;
}

ResendOutcome ResendMessages(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job)
{
    ResendOutcome outcome;
    outcome.chosen = int(candidates.size());
    outcome.queriesLoggedIn = job.Link().OpenAndLogin(LoginPurpose::ForQueries);
    std::vector<const ResendCandidate*> again;
    const bool asked = outcome.queriesLoggedIn && AskStates(candidates, job, outcome, again);
    job.Link().CloseConnection();
    if (!asked) return outcome;
    const SendingPlan plan = PlanAgain(again, job.Database(), outcome);
    if (plan.messages.empty()) return outcome;
    // The run needs no recipient list or template here: it only hands the plan over.
    const SendingRun run(job.Database(), QString(), RecipientChoice{}, QDate());
    outcome.sending = run.Run(plan, job);
    return outcome;
}

std::optional<OutcomeBox> ResendSummary(const ResendOutcome& outcome)
{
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
    QStringList lines{QStringLiteral("Poslanih znova: %1 od %2").arg(sent).arg(outcome.chosen)};
    lines << LeftOutLines(outcome);
    QString title = QStringLiteral("Ponovno pošiljanje");
    if (outcome.sending) {
        const SendingOutcome& sending = *outcome.sending;
        if (const QStringList sendingLines = SendingLines(sending); !sendingLines.isEmpty())
            lines << QString() << sendingLines;
        const bool onlyStopped = sending.loggedIn && sending.stoppedByUser && sending.stopError.isEmpty()
                                 && sending.unconfirmed.empty();
        if (onlyStopped) title = QStringLiteral("Ponovno pošiljanje ustavljeno");
        else if (!sending.AllHandedOver()) title = QStringLiteral("Napaka");
    }
    return OutcomeBox{title, lines.join(u'\n')};
}

QString ResendQuestion(int count)
{
    return CountPhrase(count, {QStringLiteral("Ponovno poslati %1 sporočilo?"), QStringLiteral("Ponovno poslati %1 sporočili?"),
                               QStringLiteral("Ponovno poslati %1 sporočila?"), QStringLiteral("Ponovno poslati %1 sporočil?")});
}
