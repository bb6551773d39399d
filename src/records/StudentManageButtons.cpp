/*
 * Builds a panel with three buttons on the given window and passes their clicks on as signals, so
 * the window decides what deleting, saving and cancelling do. The window calls ShowFor when its
 * mode changes and sets the save button separately.
 */
#include "records/StudentManageButtons.h"

#include "widgets/MakeControl.h"

#include <QFrame>
#include <QPushButton>

StudentManageButtons::StudentManageButtons(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("StudentManageButtons"));
    // The buttons fill the panel with gaps of 5: the last one ends at 255 + 121 = 376 of 381.
    StudentManagePanel = MakePanel("StudentManagePanel", {196, 386, 381, 36}, window);
    BrisiUcenca = Make<QPushButton>("BrisiUcenca", {5, 5, 120, 26}, StudentManagePanel, QStringLiteral("Izbriši učenca"));
    ShraniSpremembe = Make<QPushButton>("ShraniSpremembe", {130, 5, 120, 26}, StudentManagePanel,
                                        QStringLiteral("Shrani spremembe"));
    PrekliciSpremembe = Make<QPushButton>("PrekliciSpremembe", {255, 5, 121, 26}, StudentManagePanel,
                                          QStringLiteral("Prekliči spremembe"));
    connect(BrisiUcenca, &QPushButton::clicked, this, &StudentManageButtons::DeleteClicked);
    connect(ShraniSpremembe, &QPushButton::clicked, this, &StudentManageButtons::SaveClicked);
    connect(PrekliciSpremembe, &QPushButton::clicked, this, &StudentManageButtons::CancelClicked);
}

void StudentManageButtons::ShowFor(bool editing, bool adding)
{
    // The save button keeps its state here; only SetSaveEnabled changes it. Adding alone shows the
    // panel with delete disabled and cancel enabled.
    StudentManagePanel->setVisible(editing || adding);
    BrisiUcenca->setEnabled(editing);
    PrekliciSpremembe->setEnabled(editing || adding);
}

void StudentManageButtons::SetSaveEnabled(bool enabled)
{
    ShraniSpremembe->setEnabled(enabled);
}

bool StudentManageButtons::CancelEnabled() const
{
    return PrekliciSpremembe->isEnabled();
}
