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
#include "windows/compose/SendingPreviewWindow.h"

#include <QDate>

void TMainForm::LoadGatewaySettings()
{
    // Their error waits for "Pošlji!": without a gateway the rest of the program still works.
    try {
        WindowGatewayNotifier notifier(this);
        m_gatewaySettings = GatewaySettings::Load(GatewaySettings::PathIn(m_podatki.SettingsFolder()), notifier);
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

void TMainForm::PredogledClick()
{
    GuardHandler(this, [this] { ShowPreview(PlanRun()); });
}

SendingPlan TMainForm::PlanRun() const
{
    return SendingRun(m_podatki, m_message->Text(), m_recipientsSending->ChosenRecipients(), QDate::currentDate())
        .Plan();
}

void TMainForm::ShowPreview(SendingPlan plan)
{
    SendingPreviewWindow preview(m_podatki, SendingPreview(std::move(plan)), m_gatewaySettings, m_gatewaySettingsError,
                                 this);
    preview.exec();
}

void TMainForm::SendMessages()
{
    if (!m_gatewaySettings) {
        MessageBox::Error(this, m_gatewaySettingsError);
        return;
    }
    // Made at the click, so the question and the run agree whatever changed since a preview.
    const SendingPlan plan = PlanRun();
    if (plan.MessageCount() == 0) {
        MessageBox::Warning(this, QStringLiteral("Ni česa poslati"), NothingToSendText(plan));
        return;
    }
    // A run is a mass mailing; one mistaken click must not send it.
    for (;;) {
        const MessageBox::Answer answer = MessageBox::QuestionWithOther(
            this, ConfirmationTitle(), ConfirmationText(plan), QStringLiteral("Predogled …"));
        if (answer == MessageBox::Answer::No) return;
        if (answer == MessageBox::Answer::Yes) break;
        ShowPreview(plan);
    }

    const SendingRun run(m_podatki, m_message->Text(), m_recipientsSending->ChosenRecipients(), QDate::currentDate());
    SendingProgressDialog progress(this);
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job(WindowJobSetup(m_podatki, *m_gatewaySettings), notifier);
    SendingOutcome outcome;
    progress.RunJob(job, [&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
    job.RethrowFailure();
    if (const std::optional<OutcomeBox> box = OutcomeMessage(outcome)) MessageBox::Warning(this, box->title, box->text);
}
