#pragma once

#include <QWidget>

class ListChoice;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;

// A record window's records to choose from, in a list or a prompted drop-down
// list, with the buttons that add a record and edit the chosen one. The rows
// carry no keys: the window turns a chosen position into a key.
class RecordListPanel : public QWidget {
    Q_OBJECT
public:
    enum class Chooser { List, PromptedComboBox };
    struct Control {
        const char* name;
        QString caption;
    };
    struct Controls {
        Chooser chooser;
        Control group; // its caption is the drop-down list's prompt too
        const char* chooserName;
        const char* buttonsName;
        Control add;
        Control edit;
    };
    // The group box takes groupHeight of place and holds the chooser at inset from
    // its sides; the buttons lie below it.
    RecordListPanel(const Controls& controls, QRect place, int groupHeight, int inset, QWidget* parent);

    // The rows in list order, none chosen. Says nothing.
    void ShowRows(const QStringList& rows);
    // Add mode's row: empty, at the end, chosen. Says nothing.
    void AppendPlaceholder();
    // The chosen row; -1 when none is chosen (or text was typed over it).
    int ChosenPosition() const;
    // That row chosen from code. Says nothing.
    void ChooseRow(int position);
    // No row chosen, the prompt shown. Says nothing.
    void ClearChoice();
    bool PlaceholderChosen() const;
    // The chooser and both buttons work in browse mode only.
    void SetBrowsing(bool browsing);

signals:
    // Only the user's choice of a row; a row chosen from code says nothing.
    void RowChosen();
    void AddClicked();
    void EditClicked();

private:
    int RowCount() const;
    QString RowText(int position) const;

    QGroupBox* m_group;
    QListWidget* m_list = nullptr;
    ListChoice* m_listChoice = nullptr;
    QComboBox* m_comboBox = nullptr;
    QFrame* m_buttons;
    QPushButton* m_add;
    QPushButton* m_edit;
};
