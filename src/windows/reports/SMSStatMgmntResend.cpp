// "Pošlji znova": the chosen messages that did not arrive, sent again after the
// gateway has said which of them it does not hold.
#include "windows/reports/SMSStatMgmnt.h"

#include "reports/Resend.h"
#include "reports/SentMessagesModel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "windows/reports/ButtonPanel.h"
#include "windows/reports/SentMessagesFilterPanel.h"
#include "windows/reports/SentMessagesPanel.h"

namespace {

// Delivered messages (1) are not sent again, nor those in a state only a gateway
// knows, nor those sent again already.
QList<qint32> ResendableOf(const QList<ChosenMessage>& chosen)
{
    QList<qint32> ids;
    for (const ChosenMessage& message : chosen)
        if ((message.state == 0 || message.state == 2) && !message.resent) ids.append(message.id);
    return ids;
}

} // namespace

void TGetSMSStatus::ChoiceChanged()
{
    m_resend->SetButtonEnabled(!ResendableOf(m_messages->Chosen()).isEmpty());
}

void TGetSMSStatus::PosljiZnovaClick()
{
    GuardHandler(this, [this] { SendAgain(); });
}

void TGetSMSStatus::SendAgain()
{
    const QList<qint32> ids = ResendableOf(m_messages->Chosen());
    if (ids.isEmpty()) return;
    if (!MessageBox::Question(this, QStringLiteral("Pošlji znova"), ResendQuestion(int(ids.size())))) return;
    const std::vector<ResendCandidate> candidates = LoadResendCandidates(m_podatki, m_model->Everybody(), ids);
    ResendOutcome outcome;
    RunGatewayJob({QStringLiteral("Ponovno pošiljanje"), QStringLiteral("Preverjena sporočila:"), true},
                  [&](GatewayJobContext& context) { outcome = AskBeforeResend(candidates, context); });
    // A message the gateway may hold under no ID goes only on the user's own "Da".
    if (const int mayBeOut = outcome.AskedAll() ? outcome.MayBeOutCount() : 0; mayBeOut > 0)
        DecideMayBeOut(outcome,
                       MessageBox::Question(this, QStringLiteral("Pošlji znova"), MayBeOutQuestion(mayBeOut)));
    if (outcome.AskedAll() && !outcome.toSendAgain.empty())
        RunGatewayJob({QStringLiteral("Ponovno pošiljanje"), QStringLiteral("Znova poslana sporočila:"), true},
                      [&outcome](GatewayJobContext& context) { ::SendAgain(outcome, context); });
    // Stored states and the new rows are in the log whatever happened after the login.
    if (outcome.queriesLoggedIn) m_model->Refilter(ChosenFilter());
    if (const std::optional<OutcomeBox> box = ResendSummary(outcome)) {
        if (box->title == QStringLiteral("Napaka")) MessageBox::Warning(this, box->title, box->text);
        else MessageBox::Information(this, box->title, box->text);
    }
}
