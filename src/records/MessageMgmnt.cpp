/*
 * Sets up the message management window: its title, size, object name and the area with the way
 * back.
 */
#include "records/MessageMgmnt.h"

TMessageManageForm::TMessageManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje s sporočili"), QSize(585, 445), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MessageManageForm"));
    AddBackArea(QStringLiteral("Nazaj v program"), QStringLiteral("Nazaj"), false);
}
