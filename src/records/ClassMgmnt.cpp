/*
 * Sets up the class window with its title, size and placement, then adds the area that leads back
 * to the program.
 */
#include "records/ClassMgmnt.h"

TClassManageForm::TClassManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z razredi"), QSize(585, 325), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ClassManageForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
}
