/*
 * Shows the log of sent messages by filter, with buttons to refresh their states from the gateway,
 * to resend and to export. The filter panel holds the choice, ChosenFilter completes it with the
 * user's name, and m_model reads the log for m_messages to display. Showing the window lists the
 * log and records that it was opened. Gateway work goes through RunGatewayJob, which runs it
 * behind a progress dialog and rethrows a failure for GuardHandler's caller-side wrapping.
 */
#include "windows/reports/SMSStatMgmnt.h"

#include "widgets/UnrecordedReading.h"
#include "data/ProcessingRecord.h"
#include "data/DataModuleUnit.h"
#include "jobs/GatewayJob.h"
#include "reports/ReportJobSetup.h"
#include "reports/SentMessages.h"
#include "reports/SentMessagesModel.h"
#include "reports/StateRefresh.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "widgets/WindowGatewayNotifier.h"
#include "windows/reports/ButtonPanel.h"
#include "windows/reports/SentMessagesFilterPanel.h"
#include "windows/reports/SentMessagesPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

TGetSMSStatus::TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Pregled poslanih sporočil"), QSize(780, 520), Placement::OverMainWindow),
      m_podatki(podatki), m_model(new SentMessagesModel(podatki, this))
{
    setObjectName(QStringLiteral("GetSMSStatus"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
    m_filter = new SentMessagesFilterPanel(QDate::currentDate(), this);
    // Needs the model, which the initializer list has already created.
    m_messages = new SentMessagesPanel(m_model, this);
    auto* layout = static_cast<QGridLayout*>(this->layout());
    // The back area leaves its first place in the grid so that it can stand beside the action
    // buttons in row 2.
    layout->removeWidget(BackArea());
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    layout->addWidget(m_filter, 0, 0, 1, 2);
    layout->addWidget(m_messages, 1, 0, 1, 2);
    layout->addWidget(MakeActions(), 2, 0, Qt::AlignBottom);
    layout->addWidget(BackArea(), 2, 1);
    // Has to come last: it connects the filter, the messages panel and the three buttons, and the
    // buttons exist only once MakeActions has run.
    ConnectHandlers();
}

QWidget* TGetSMSStatus::MakeActions()
{
    m_refresh = new ButtonPanel(QStringLiteral("SMSPanel"), QStringLiteral("Osvezi"), QStringLiteral("Osveži"),
                                Picture::SentMessages, this);
    m_resend = new ButtonPanel(QStringLiteral("ResendPanel"), QStringLiteral("PosljiZnova"),
                               QStringLiteral("Pošlji znova"), Picture::SendBlue, this);
    // Nothing is chosen yet when the window is built.
    m_resend->SetButtonEnabled(false);
    m_export = new ButtonPanel(QStringLiteral("ExportPanel"), QStringLiteral("Izvozi"),
                               QStringLiteral("Izvozi v datoteko …"), Picture::Templates, this);
    auto* actions = new QWidget(this);
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(0, 0, 0, 0);
    for (ButtonPanel* panel : {m_refresh, m_resend, m_export}) layout->addWidget(panel);
    layout->addStretch(1);
    return actions;
}

void TGetSMSStatus::ConnectHandlers()
{
    connect(m_filter, &SentMessagesFilterPanel::FilterChanged, this, &TGetSMSStatus::FilterChanged);
    connect(m_messages, &SentMessagesPanel::LineChosen, this, &TGetSMSStatus::SMSListBoxClick);
    connect(m_messages, &SentMessagesPanel::ChoiceChanged, this, &TGetSMSStatus::ChoiceChanged);
    // A model reset drops the view's selection without a selection signal, so the reset itself
    // must trigger ChoiceChanged; otherwise the window would go on as if the old lines were still
    // chosen.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TGetSMSStatus::ChoiceChanged);
    connect(m_refresh, &ButtonPanel::Pressed, this, &TGetSMSStatus::OsveziClick);
    connect(m_resend, &ButtonPanel::Pressed, this, &TGetSMSStatus::PosljiZnovaClick);
    connect(m_export, &ButtonPanel::Pressed, this, &TGetSMSStatus::IzvoziClick);
    // A page that cannot be read is found while the list scrolls: the box comes after.
    connect(
        m_model, &SentMessagesModel::ReadFailed, this, [this](const QString& error) { MessageBox::Error(this, error); },
        Qt::QueuedConnection);
}

void TGetSMSStatus::FormCreate()
{
    // The window starts with an empty list; the log is first read in showEvent.
    m_model->Clear();
}

void TGetSMSStatus::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Runs at each showing, so a window opened again lists the log afresh and records another
    // opening.
    GuardHandler(this, [this] { ListLog(); });
}

void TGetSMSStatus::ListLog()
{
    // The program may have been left open since another day.
    m_filter->FollowToday(QDate::currentDate());
    // The filter is taken after FollowToday, which may move its dates, and the record comes after
    // Reload because it stores the number of rows now in the model.
    m_model->Reload(ChosenFilter());
    NoteUnrecordedReading(this, RecordReading(m_podatki, {ProcessingAction::OverviewOpened, 0, 0, m_model->rowCount(), {}, {}}));
}

SentMessagesFilter TGetSMSStatus::ChosenFilter()
{
    SentMessagesFilter filter = m_filter->Filter();
    // The panel knows only that the user's own messages are wanted; the name comes from m_podatki
    // at each call, so every reading of the log should get its filter from here.
    if (m_filter->OwnOnly()) filter.sentBy = m_podatki.UserName();
    return filter;
}

void TGetSMSStatus::FilterChanged()
{
    // Filter changes before the window is visible are skipped, since showEvent lists with the
    // current filter anyway.
    if (!isVisible()) return;
    GuardHandler(this, [this] { m_model->Refilter(ChosenFilter()); });
}

void TGetSMSStatus::SMSListBoxClick(qint32 messageId)
{
    // The text is loaded by message id when a line is clicked; if loading throws, ShowText is not
    // called and the panel keeps what it showed.
    GuardHandler(this, [&] { m_messages->ShowText(LoadSentText(m_podatki, messageId)); });
}

void TGetSMSStatus::OsveziClick()
{
    GuardHandler(this, [this] { RefreshStates(); });
}

void TGetSMSStatus::RefreshStates()
{
    // Lives outside the work so that the result is still there once the job is over. An error
    // reported in outcome.error still lets the list refresh below, while an exception rethrown by
    // RunGatewayJob leaves this method at once.
    RefreshOutcome outcome;
    // The leading :: picks the free function; without it the name would mean this member, which
    // takes no context.
    RunGatewayJob({QStringLiteral("Osveževanje stanj sporočil"),
                   QStringLiteral("Sporočila, za katera je strežnik že odgovoril:"), true},
                  [&outcome](GatewayJobContext& context) { outcome = ::RefreshStates(context); });
    // States stored before an error or a stop are in the log: the list shows them.
    if (outcome.loggedIn) m_model->Refilter(ChosenFilter());
    // Error and ignored replies share one box: both present gives the error, a line break and the
    // report; the report alone comes as information; with neither, no box appears.
    const QString ignored = IgnoredRepliesReport(outcome);
    if (!outcome.error.isEmpty())
        MessageBox::Error(this, ignored.isEmpty() ? outcome.error : outcome.error + u'\n' + ignored);
    else if (!ignored.isEmpty()) MessageBox::Information(this, QStringLiteral("Osveževanje stanj sporočil"), ignored);
}

void TGetSMSStatus::RunGatewayJob(const ProgressTexts& texts, const std::function<void(GatewayJobContext&)>& work)
{
    // The setup is made before the dialog exists, so this notifier hangs on the window. The one
    // for the job hangs on the dialog, which is declared earlier and therefore outlives both it
    // and the job.
    WindowGatewayNotifier settingsNotifier(this);
    const GatewayJobSetup setup = ReportJobSetup(m_podatki, settingsNotifier, m_timings);
    SendingProgressDialog progress(this, texts);
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job(setup, notifier);
    progress.RunJob(job, work);
    // Throws only after RunJob has returned, so the caller gets the failure in its own flow and
    // the dialog is destroyed as the exception leaves.
    job.RethrowFailure();
}
