#include "records/MessageMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TMessageManageForm::TMessageManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje s sporočili"), QSize(585, 445), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MessageManageForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Nazaj v program"), QStringLiteral("Nazaj"), false);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TMessageManageForm::BackToMainClick);
}

void TMessageManageForm::BackToMainClick()
{
    close();
}
