/*
 * Sets up the monthly statistics window with its title, size and back area; podatki is held by
 * reference and must outlive it.
 */
#include "reports/MonStatMgmnt.h"

TMonthlyStatsForm::TMonthlyStatsForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Statistika po mesecih"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MonthlyStatsForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
}
