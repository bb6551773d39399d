/*
 * Sets up the window for the yearly class promotion, with title, size, object name and back area;
 * it promotes nothing itself.
 */
#include "records/PrestaviMgmnt.h"

TPrestaviManageForm::TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Letno prestavljanje razredov"), QSize(450, 365), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("PrestaviManageForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
}
