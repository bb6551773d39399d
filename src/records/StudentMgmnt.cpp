/*
 * Sets up the student window with its title, size and back area; podatki is held by reference and
 * must outlive it.
 */
#include "records/StudentMgmnt.h"

TStudentManageForm::TStudentManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z učenci"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentManageForm"));
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
}
