#include "records/StudentMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TStudentManageForm::TStudentManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z učenci"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentManageForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TStudentManageForm::BackToMainClick);
}

void TStudentManageForm::BackToMainClick()
{
    close();
}
