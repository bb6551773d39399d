#pragma once

#include "widgets/RecordMode.h"

#include <QFrame>

class QPushButton;

// The buttons of a record window's edit and add modes: delete (where records can
// be deleted), save and cancel. Hidden while browsing.
class ManagePanel : public QFrame {
    Q_OBJECT
public:
    struct DeleteButton {
        const char* name;
        QString caption;
    };
    // Without a delete button when deleteButton.name is null.
    ManagePanel(const char* name, QRect place, DeleteButton deleteButton, QWidget* parent);

    // Save starts enabled in edit mode and disabled in add mode; the save rule
    // decides from there.
    void EnterMode(RecordMode mode);
    void SetSaveEnabled(bool enabled);

signals:
    void DeleteClicked();
    void SaveClicked();
    void CancelClicked();

private:
    QPushButton* m_delete = nullptr;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
