// "Pošlji!": the sending run from the main window, with its question, its progress
// dialog and the box that says what happened.
#include "shell/MainUnit.h"

#include "compose/SendingRun.h"
#include "data/DataModuleUnit.h"
#include "gateway/GatewayError.h"
#include "jobs/GatewayJob.h"
#include "shell/MessagePanel.h"
#include "shell/RecipientsSendingPanel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "widgets/WindowGatewayNotifier.h"

#include <QDate>

void TMainForm::LoadGatewaySettings()
{
    // Their error waits for "Pošlji!": without a gateway the rest of the program still works.
    try {
        WindowGatewayNotifier notifier(this);
        m_gatewaySettings = GatewaySettings::Load(GatewaySettings::PathIn(m_podatki.LocalFilesFolder()), notifier);
        m_gatewaySettingsError.clear();
    } catch (const GatewayError& error) {
        m_gatewaySettings.reset();
        m_gatewaySettingsError = error.Message();
    }
}

void TMainForm::PosljiClick()
{
    GuardHandler(this, [this] { SendMessages(); });
}

void TMainForm::SendMessages()
{
    if (!m_gatewaySettings) {
        MessageBox::Error(this, m_gatewaySettingsError);
        return;
    }
    const SendingRun run(m_podatki, m_message->Text(), m_recipientsSending->ChosenRecipients(), QDate::currentDate());
    const SendingPlan plan = run.Plan();
    // A run is a mass mailing; one mistaken click must not send it.
    if (!MessageBox::Question(this, ConfirmationTitle(), ConfirmationText(plan))) return;

    SendingProgressDialog progress(this);
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job({*m_gatewaySettings, m_podatki.DatabasePath()}, notifier);
    SendingOutcome outcome;
    progress.RunJob(job, [&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
    job.RethrowFailure();
    if (const std::optional<OutcomeBox> box = OutcomeMessage(outcome)) MessageBox::Warning(this, box->title, box->text);
}
