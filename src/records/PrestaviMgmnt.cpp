#include "records/PrestaviMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TPrestaviManageForm::TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Letno prestavljanje razredov"), QSize(450, 365), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("PrestaviManageForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TPrestaviManageForm::BackToMainClick);
}

void TPrestaviManageForm::BackToMainClick()
{
    close();
}
