#pragma once

#include "widgets/ManagePanel.h"
#include "widgets/ModalWindow.h"
#include "widgets/RecordMode.h"

#include <functional>
#include <vector>

// The modes in which a part of a record window is on, as flags.
enum RecordModes : unsigned {
    InBrowse = 1u << 0,
    InEdit = 1u << 1,
    InAdd = 1u << 2,
    WhileChanging = InEdit | InAdd,
};

// One row of a record window's enabling table: what switches a part on and off,
// and the modes in which it is on.
struct ModeRow {
    std::function<void(bool)> switchOn;
    unsigned modes;
};

// A window of records with three modes: browsing, editing the shown record, adding
// a new one. The window gives its enabling table, its save rule and its actions;
// the modes, the buttons that save, delete and cancel, and closing are kept here.
class RecordWindow : public ModalWindow {
    Q_OBJECT
public:
    using ModalWindow::ModalWindow;

    RecordMode Mode() const { return m_mode; }

protected:
    // Made once, in the window's constructor.
    void AddManagePanel(const char* name, QRect place, ManagePanel::DeleteButton deleteButton);
    // The close button is on in browse mode only; the table says the rest.
    void SetModeTable(std::vector<ModeRow> table);
    static ModeRow Switch(QWidget* control, unsigned modes);

    void EnterMode(RecordMode mode);
    // Asks the save rule again while a change is pending; call it whenever a field changes.
    void ApplySaveRule();

    // Whether what is typed may be saved.
    virtual bool SaveAllowed() const = 0;
    // Whether the stored record may be saved unchanged as an edit begins.
    virtual bool SaveAllowedAtEdit() const { return true; }
    virtual void FocusFirstField() {}
    // A save or delete that fails throws, and the window stays in its mode.
    virtual void SaveRecord() = 0;
    virtual void DeleteRecord() {}
    // Browse mode is already on: the stored record shown again, or the new one dropped.
    virtual void ShowStoredRecord() = 0;
    virtual void DropNewRecord() {}

    // Every way of closing ends here: a pending change is dropped first.
    void done(int result) override;
    // Escape closes only what the close button would close: nothing during a change.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CancelChange();

    ManagePanel* m_managePanel = nullptr;
    std::vector<ModeRow> m_modeTable;
    RecordMode m_mode = RecordMode::Browse;
};
