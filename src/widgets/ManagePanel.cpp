/*
 * Stacks the record buttons in a panel and passes their clicks on as the panel's own signals, so
 * its owner never handles the buttons themselves. EnterMode sets visibility and all enabled states
 * together; SetSaveEnabled then adjusts the save button alone until the next EnterMode.
 */
#include "widgets/ManagePanel.h"

#include "widgets/FormControls.h"

#include <QPushButton>

namespace {

constexpr int kButtonHeight = 28;
constexpr int kGap = 4;

} // namespace

ManagePanel::ManagePanel(const char* name, QRect place, DeleteButton deleteButton, QWidget* parent) : QFrame(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    // One button a row, each as wide as the panel, so every caption fits.
    const int width = place.width() - 2 * kGap;
    int top = kGap;
    // Hands out the top of the next free row and moves on by 32: 4, 36, 68. Without a delete
    // button, save takes the row at 4 and no gap is left.
    auto nextRow = [&top] {
        const int row = top;
        top += kButtonHeight + kGap;
        return row;
    };
    if (deleteButton.name) {
        m_delete = MakeButton(deleteButton.name, {kGap, nextRow(), width, kButtonHeight}, deleteButton.caption, this);
        connect(m_delete, &QPushButton::clicked, this, &ManagePanel::DeleteClicked);
    }
    m_save = MakeButton("ShraniSpremembe", {kGap, nextRow(), width, kButtonHeight}, QStringLiteral("Shrani spremembe"),
                        this);
    m_cancel = MakeButton("PrekliciSpremembe", {kGap, nextRow(), width, kButtonHeight},
                          QStringLiteral("Prekliči spremembe"), this);
    connect(m_save, &QPushButton::clicked, this, &ManagePanel::SaveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ManagePanel::CancelClicked);
    // Runs last because it uses the save and cancel buttons unconditionally.
    EnterMode(RecordMode::Browse);
}

void ManagePanel::EnterMode(RecordMode mode)
{
    setVisible(mode != RecordMode::Browse);
    if (m_delete) m_delete->setEnabled(mode == RecordMode::Edit);
    m_save->setEnabled(mode == RecordMode::Edit);
    m_cancel->setEnabled(mode != RecordMode::Browse);
}

void ManagePanel::SetSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
}
