#include "reports/SMSStatMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TGetSMSStatus::TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Pregled poslanih sporočil"), QSize(585, 330), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("GetSMSStatus"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TGetSMSStatus::BackToMainClick);
}

void TGetSMSStatus::BackToMainClick()
{
    close();
}
