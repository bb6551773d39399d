#pragma once

#include "gateway/GatewayLink.h"
#include "widgets/ModalWindow.h"

#include <QDate>

class ButtonPanel;
class PeriodPanel;
class ReportPanel;
class TPodatki;

// The gateway's statistics report for one month, chosen by year and month.
class TMonthlyStatsForm : public ModalWindow {
    Q_OBJECT
public:
    TMonthlyStatsForm(TPodatki& podatki, QWidget* mainWindow);

    // Fills the year list up to today's year.
    void FormCreate() override;
    // The same for a given day; tests pass one.
    void FillYearList(const QDate& today);

    // Where the report is written; tests point it elsewhere.
    void SetReportFilePath(const QString& filePath) { m_reportFilePath = filePath; }
    // Tests of a silent gateway pass shorter waits.
    void SetGatewayTimings(GatewayTimings timings) { m_timings = timings; }

private:
    void LetoGBChange();
    void UrediSMSClick();
    void ShowMonthlyReport(const QString& period);

    TPodatki& m_podatki;
    PeriodPanel* m_period;
    ButtonPanel* m_query;
    ReportPanel* m_report;
    QString m_reportFilePath;
    GatewayTimings m_timings;
};
