/*
 * Runs the mode changes of a record window and turns failures of its actions into messages. Button
 * clicks from the manage panel go through RunAction to the derived window's SaveRecord or
 * DeleteRecord, or to CancelChange, and exceptions decide what follows. EnterMode is the one place
 * that sets the mode, and it brings the table's controls, the close button and the panel into line
 * with it. AddManagePanel must have run before EnterMode, which uses the panel unchecked.
 */
#include "widgets/RecordWindow.h"

#include "records/RecordChanged.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"

#include <QKeyEvent>

void RecordWindow::AddManagePanel(const char* name, QRect place, ManagePanel::DeleteButton deleteButton)
{
    m_managePanel = new ManagePanel(name, place, deleteButton, this);
    connect(m_managePanel, &ManagePanel::SaveClicked, this, [this] { RunAction([this] { SaveRecord(); }); });
    connect(m_managePanel, &ManagePanel::DeleteClicked, this, [this] { RunAction([this] { DeleteRecord(); }); });
    connect(m_managePanel, &ManagePanel::CancelClicked, this, [this] { RunAction([this] { CancelChange(); }); });
}

// As a template defined here, it can be called from this file only.
template <typename Action>
void RecordWindow::RunAction(Action action)
{
    try {
        action();
    } catch (const RecordChanged& changed) {
        // Read first, because going back to browsing and showing the stored record may overwrite
        // the fields.
        const QString typed = TypedText();
        GuardHandler(this, [this] {
            EnterMode(RecordMode::Browse);
            ShowChangedRecord();
        });
        MessageBox::WarningWithDetails(this, QStringLiteral("Opozorilo"), changed.Message(),
                                       QStringLiteral("Vaši neshranjeni vnosi:\n\n") + typed);
    } catch (const RecordGone& gone) {
        // Here the message comes before the list is read again; for a changed record the window is
        // brought up to date first.
        MessageBox::Warning(this, QStringLiteral("Opozorilo"), gone.Message());
        GuardHandler(this, [this, &gone] {
            EnterMode(RecordMode::Browse);
            ReadListAgain(gone.Kind());
        });
    } catch (const std::exception& error) {
        ShowHandlerError(this, error);
    }
}

void RecordWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Guarded because an exception must not travel out through Qt's event handling.
    GuardHandler(this, [this] { RefreshData(); });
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
    // Each mode maps to one bit, tested against the row's mask. Edit gives 2, so a WhileChanging
    // row (6) is on, as 6 & 2 is not 0; Browse gives 1, and 6 & 1 is 0, so it is off.
    const unsigned flag = mode == RecordMode::Browse ? InBrowse : mode == RecordMode::Edit ? InEdit : InAdd;
    for (const ModeRow& row : m_modeTable) row.switchOn((row.modes & flag) != 0);
    SetCloseEnabled(mode == RecordMode::Browse);
    m_managePanel->EnterMode(mode);
    if (mode == RecordMode::Edit) m_managePanel->SetSaveEnabled(SaveAllowedAtEdit());
    // Comes last, since a control that is still disabled cannot take the focus.
    if (mode != RecordMode::Browse) FocusFirstField();
}

void RecordWindow::StartEdit(int chosenPosition)
{
    if (chosenPosition >= 0) EnterMode(RecordMode::Edit);
}

void RecordWindow::StartAdd()
{
    // The mode goes first because ApplySaveRule does nothing while browsing; the rule is asked
    // last, when the new record's fields are in place.
    EnterMode(RecordMode::Add);
    ShowNewRecord();
    ApplySaveRule();
}

void RecordWindow::ShowOrForget(const std::function<void()>& show, const std::function<void()>& forget)
{
    try {
        show();
    } catch (const std::exception&) {
        forget();
        // Passes on the same exception with its own type, so that a caller can still tell one kind
        // of failure from another.
        throw;
    }
}

void RecordWindow::ApplySaveRule()
{
    if (m_mode != RecordMode::Browse) m_managePanel->SetSaveEnabled(SaveAllowed());
}

void RecordWindow::CancelChange()
{
    // Kept because EnterMode overwrites m_mode, and the old mode decides between dropping the new
    // record and showing the stored one.
    const RecordMode was = m_mode;
    EnterMode(RecordMode::Browse);
    if (was == RecordMode::Add) DropNewRecord();
    else ShowStoredRecord();
}

void RecordWindow::done(int result)
{
    // RunAction reports a std::exception instead of letting it out, so the window still closes
    // when the cancelling fails.
    if (m_mode != RecordMode::Browse) RunAction([this] { CancelChange(); });
    ModalWindow::done(result);
}

void RecordWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_mode != RecordMode::Browse) {
        // Accepted so that the key press does not go on to a parent widget.
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}
