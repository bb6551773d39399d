#include "widgets/RecordWindow.h"

#include "widgets/HandlerGuard.h"

#include <QKeyEvent>

void RecordWindow::AddManagePanel(const char* name, QRect place, ManagePanel::DeleteButton deleteButton)
{
    m_managePanel = new ManagePanel(name, place, deleteButton, this);
    connect(m_managePanel, &ManagePanel::SaveClicked, this, [this] { GuardHandler(this, [this] { SaveRecord(); }); });
    connect(m_managePanel, &ManagePanel::DeleteClicked, this,
            [this] { GuardHandler(this, [this] { DeleteRecord(); }); });
    connect(m_managePanel, &ManagePanel::CancelClicked, this, [this] { GuardHandler(this, [this] { CancelChange(); }); });
}

void RecordWindow::SetModeTable(std::vector<ModeRow> table)
{
    m_modeTable = std::move(table);
}

ModeRow RecordWindow::Switch(QWidget* control, unsigned modes)
{
    return {[control](bool on) { control->setEnabled(on); }, modes};
}

void RecordWindow::EnterMode(RecordMode mode)
{
    m_mode = mode;
    const unsigned flag = mode == RecordMode::Browse ? InBrowse : mode == RecordMode::Edit ? InEdit : InAdd;
    for (const ModeRow& row : m_modeTable) row.switchOn((row.modes & flag) != 0);
    SetCloseEnabled(mode == RecordMode::Browse);
    m_managePanel->EnterMode(mode);
    if (mode == RecordMode::Edit) m_managePanel->SetSaveEnabled(SaveAllowedAtEdit());
    if (mode != RecordMode::Browse) FocusFirstField();
}

void RecordWindow::ApplySaveRule()
{
    if (m_mode != RecordMode::Browse) m_managePanel->SetSaveEnabled(SaveAllowed());
}

void RecordWindow::CancelChange()
{
    const RecordMode was = m_mode;
    EnterMode(RecordMode::Browse);
    if (was == RecordMode::Add) DropNewRecord();
    else ShowStoredRecord();
}

void RecordWindow::done(int result)
{
    if (m_mode != RecordMode::Browse) GuardHandler(this, [this] { CancelChange(); });
    ModalWindow::done(result);
}

void RecordWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_mode != RecordMode::Browse) {
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}
