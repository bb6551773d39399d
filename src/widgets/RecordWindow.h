#pragma once

#include "records/RecordGone.h"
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
    // Edit mode for the shown record, when a row is chosen (position not -1).
    void StartEdit(int chosenPosition);
    // Add mode with the fields of a new record, and the save rule asked at once.
    void StartAdd();
    // Asks the save rule again while a change is pending; call it whenever a field changes.
    void ApplySaveRule();
    // Runs show; when it fails, forget runs first, so that no record shown before
    // is left to edit or delete, and the failure goes on to the caller.
    static void ShowOrForget(const std::function<void()>& show, const std::function<void()>& forget);

    // The records read anew, with none shown.
    virtual void RefreshData() = 0;
    // A new record's row and fields; add mode is already on.
    virtual void ShowNewRecord() {}
    // Whether what is typed may be saved.
    virtual bool SaveAllowed() const = 0;
    // Whether the stored record may be saved unchanged as an edit begins.
    virtual bool SaveAllowedAtEdit() const { return true; }
    virtual void FocusFirstField() {}
    // A save or delete that fails throws, and the window stays in its mode; one
    // that finds its record gone throws RecordGone, and the window tells so, goes
    // back to browsing and reads its list again; one that finds it changed
    // meanwhile throws RecordChanged, and the window goes back to browsing with the
    // stored record and tells so, keeping what was typed to copy from.
    virtual void SaveRecord() = 0;
    virtual void DeleteRecord() {}
    // Browse mode is already on: the stored record shown again, or the new one dropped.
    virtual void ShowStoredRecord() = 0;
    // Browse mode is already on: the record as another user stored it meanwhile.
    virtual void ShowChangedRecord() { ShowStoredRecord(); }
    virtual void DropNewRecord() { RefreshData(); }
    // What the user typed, in words, kept for them when a save finds the record
    // changed by someone else meanwhile.
    virtual QString TypedText() const { return {}; }
    // After an action found a record of that kind gone.
    virtual void ReadListAgain(RecordKind) { RefreshData(); }

    // Every showing reads the records; nothing is read while the window is hidden.
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here: a pending change is dropped first.
    void done(int result) override;
    // Escape closes only what the close button would close: nothing during a change.
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <typename Action>
    void RunAction(Action action);
    void CancelChange();

    ManagePanel* m_managePanel = nullptr;
    std::vector<ModeRow> m_modeTable;
    RecordMode m_mode = RecordMode::Browse;
};
