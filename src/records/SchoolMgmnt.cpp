#include "records/SchoolMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TSchoolManageForm::TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Podrobnosti o šoli"), QSize(450, 245), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("SchoolManageForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TSchoolManageForm::BackToMainClick);
}

void TSchoolManageForm::BackToMainClick()
{
    close();
}
