/*
 * Sets up a modal window with one way back to the program; podatki is held by reference and must
 * outlive it.
 */
#include "reports/SMSStatMgmnt.h"

TGetSMSStatus::TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Pregled poslanih sporočil"), QSize(585, 330), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("GetSMSStatus"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), true);
}
