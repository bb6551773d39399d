/*
 * Lets the user pick a year and a month, fetches that month's report from the gateway into a file
 * and shows the file. FormCreate fills the years, each PeriodChanged decides anew whether the
 * query button is enabled, and a press leads through UrediSMSClick to ShowMonthlyReport. There the
 * job writes the file, the view reads it back from the same path, and the reading is recorded
 * last.
 */
#include "windows/reports/MonStatMgmnt.h"

#include "widgets/UnrecordedReading.h"
#include "data/ProcessingRecord.h"
#include "data/DataModuleUnit.h"
#include "jobs/GatewayJob.h"
#include "windows/reports/ButtonPanel.h"
#include "reports/MonthlyReport.h"
#include "windows/reports/PeriodPanel.h"
#include "reports/ReportJobSetup.h"
#include "windows/reports/ReportPanel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/SendingProgressDialog.h"
#include "widgets/WindowGatewayNotifier.h"

#include <QGridLayout>

TMonthlyStatsForm::TMonthlyStatsForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Statistika po mesecih"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki), m_reportFilePath(ReportFilePath())
{
    setObjectName(QStringLiteral("MonthlyStatsForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
    m_period = new PeriodPanel(this);
    m_query = new ButtonPanel(QStringLiteral("SMSPanel"), QStringLiteral("UrediSMS"),
                              QStringLiteral("Pošlji poizvedbo"), Picture::SendBlue, this);
    m_query->SetButtonEnabled(false);
    m_report = new ReportPanel(this);
    HelpPanel::Attach(this, MonthlyStatsWindowHelp());

    auto* layout = static_cast<QGridLayout*>(this->layout());
    // Taken out of the layout, the back area still exists and can be put back below the report, in
    // row 2.
    layout->removeWidget(BackArea());
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    layout->addWidget(m_period, 0, 0);
    layout->addWidget(m_query, 0, 1);
    layout->addWidget(m_report, 1, 0, 1, 2);
    layout->addWidget(BackArea(), 2, 1);
    connect(m_period, &PeriodPanel::PeriodChanged, this, &TMonthlyStatsForm::LetoGBChange);
    connect(m_query, &ButtonPanel::Pressed, this, &TMonthlyStatsForm::UrediSMSClick);
}

void TMonthlyStatsForm::FormCreate()
{
    FillYearList(QDate::currentDate());
}

void TMonthlyStatsForm::FillYearList(const QDate& today)
{
    m_period->SetYears(ReportYears(today));
    // Brings the button in line with the new list without relying on SetYears to signal a change.
    LetoGBChange();
}

void TMonthlyStatsForm::LetoGBChange()
{
    // Tests whether the optionals hold a value, not the value itself: January is position 0 and
    // still counts as a chosen month.
    m_query->SetButtonEnabled(m_period->ChosenYear() && m_period->ChosenMonth());
}

void TMonthlyStatsForm::UrediSMSClick()
{
    const std::optional<QString> year = m_period->ChosenYear();
    const std::optional<int> month = m_period->ChosenMonth();
    if (!year || !month) return;
    GuardHandler(this, [&] { ShowMonthlyReport(ReportPeriod(*year, *month)); });
}

void TMonthlyStatsForm::ShowMonthlyReport(const QString& period)
{
    // The setup is made before the progress dialog exists, so its notifier hangs on this window;
    // the job's own notifier uses the dialog.
    WindowGatewayNotifier settingsNotifier(this);
    const GatewayJobSetup setup = ReportJobSetup(m_podatki, settingsNotifier, m_timings);
    SendingProgressDialog progress(
        this, {QStringLiteral("Mesečno poročilo"), QStringLiteral("Poizvedba pri strežniku:"), false});
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job(setup, notifier);
    bool written = false;
    const QString filePath = m_reportFilePath;
    // The work sets written through a reference, so the flag is read only after RunJob has
    // returned and a failure has been rethrown.
    progress.RunJob(job,
                    [&](GatewayJobContext& context) { written = FetchReportToFile(context.Link(), period, filePath); });
    // A report that did not come whole, or could not be written, leaves file and view as they were.
    job.RethrowFailure();
    if (!written) return;
    m_report->ShowFile(m_reportFilePath);
    // Reached only when ShowFile did not throw, so a report that was not displayed is not recorded
    // as read.
    NoteUnrecordedReading(this, RecordReading(m_podatki, {ProcessingAction::MonthlyReportFetched, 0, 0, 0, {}, period}));
}
