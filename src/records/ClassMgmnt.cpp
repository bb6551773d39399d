#include "records/ClassMgmnt.h"

#include <QGroupBox>
#include <QPushButton>

TClassManageForm::TClassManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z razredi"), QSize(585, 325), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ClassManageForm"));
    const BackArea back = MakeBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    BackGroupBox = back.group;
    BackToMain = back.button;
    PutAtBottomRight(BackGroupBox);
    connect(BackToMain, &QPushButton::clicked, this, &TClassManageForm::BackToMainClick);
}

void TClassManageForm::BackToMainClick()
{
    close();
}
