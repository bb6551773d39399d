/*
 * Sets up the window for the school's details: its title, size, object name and the area with the
 * way back.
 */
#include "records/SchoolMgmnt.h"

TSchoolManageForm::TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Podrobnosti o šoli"), QSize(450, 245), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("SchoolManageForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
}
