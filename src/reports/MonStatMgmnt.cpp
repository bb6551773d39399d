#include "reports/MonStatMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TMonthlyStatsForm::TMonthlyStatsForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Statistika po mesecih"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MonthlyStatsForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TMonthlyStatsForm::BackToMainClick);
}

void TMonthlyStatsForm::BackToMainClick()
{
    close();
}
