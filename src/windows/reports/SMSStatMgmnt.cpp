#include "windows/reports/SMSStatMgmnt.h"

#include "data/DataModuleUnit.h"
#include "jobs/GatewayJob.h"
#include "windows/reports/ButtonPanel.h"
#include "reports/ReportJobSetup.h"
#include "reports/SentMessages.h"
#include "windows/reports/SentMessagesPanel.h"
#include "reports/StateRefresh.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "widgets/WindowGatewayNotifier.h"

#include <QGridLayout>

TGetSMSStatus::TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Pregled poslanih sporočil"), QSize(585, 330), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("GetSMSStatus"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
    m_messages = new SentMessagesPanel(this);
    m_refresh = new ButtonPanel(QStringLiteral("SMSPanel"), QStringLiteral("Osvezi"), QStringLiteral("Osveži"),
                                Picture::SentMessages, this);
    auto* layout = static_cast<QGridLayout*>(this->layout());
    layout->addWidget(m_messages, 0, 0, 1, 2);
    layout->addWidget(m_refresh, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    connect(m_messages, &SentMessagesPanel::LineChosen, this, &TGetSMSStatus::SMSListBoxClick);
    connect(m_refresh, &ButtonPanel::Pressed, this, &TGetSMSStatus::OsveziClick);
}

void TGetSMSStatus::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] { FormCreate(); });
}

void TGetSMSStatus::FormCreate()
{
    // Cleared first, so a log that cannot be read leaves no stale lines.
    m_messages->ShowLines({});
    m_messages->ShowLines(ListSentMessages(m_podatki));
}

void TGetSMSStatus::SMSListBoxClick(int position)
{
    GuardHandler(this, [&] { m_messages->ShowText(LoadSentTextAt(m_podatki, position)); });
}

void TGetSMSStatus::OsveziClick()
{
    GuardHandler(this, [this] { RefreshStates(); });
}

void TGetSMSStatus::RefreshStates()
{
    WindowGatewayNotifier settingsNotifier(this);
    const GatewayJobSetup setup = ReportJobSetup(m_podatki, settingsNotifier, m_timings);
    SendingProgressDialog progress(this, {QStringLiteral("Osveževanje stanj sporočil"),
                                          QStringLiteral("Sporočila, za katera je strežnik že odgovoril:"), true});
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job(setup, notifier);
    RefreshOutcome outcome;
    progress.RunJob(job, [&outcome](GatewayJobContext& context) { outcome = ::RefreshStates(context); });
    job.RethrowFailure();
    // States stored before an error or a stop are in the log: the list shows them.
    if (outcome.loggedIn) FormCreate();
    const QString ignored = IgnoredRepliesLine(outcome);
    if (!outcome.error.isEmpty())
        MessageBox::Error(this, ignored.isEmpty() ? outcome.error : outcome.error + u'\n' + ignored);
    else if (!ignored.isEmpty())
        MessageBox::Information(this, QStringLiteral("Osveževanje stanj sporočil"), ignored);
}
