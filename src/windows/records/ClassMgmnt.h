#pragma once

#include "widgets/ModalWindow.h"
#include "widgets/RecordMode.h"

#include <QGroupBox>

class ManagePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPodatki;
struct ClassDetails;
struct ClassFields;

// The list of classes with the buttons that add and change classes.
class ClassListArea : public QWidget {
    Q_OBJECT
public:
    explicit ClassListArea(QWidget* parent);

    // The rows in list order, none selected.
    void ShowRows(const QStringList& rows);
    void AppendPlaceholder();
    // The selected row; -1 when none is.
    int SelectedPosition() const;
    bool PlaceholderSelected() const;
    void SetBrowsing(bool browsing);

signals:
    // Only the user's choice of a row; a row selected from code says nothing.
    void RowChosen();
    void AddClicked();
    void EditClicked();

private:
    QGroupBox* RazredGroupBox;
    QListWidget* RazredListBox;
    QFrame* ClassPanel;
    QPushButton* DodajRazred;
    QPushButton* UrediRazred;
};

// The fields of the chosen class, the school's line and the class's student count.
class ClassDetailsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ClassDetailsBox(QWidget* parent);

    void ShowClass(const ClassDetails& details);
    void ClearFields();
    ClassFields TypedFields() const;
    void SetEditable(bool editable);
    // Year, division and class teacher hold something; the deputy may be empty.
    bool RequiredFilled() const;
    void ShowSchool(const QString& addressLine);

signals:
    void Changed();

private:
    QLineEdit* AddField(const char* labelName, const QString& caption, const char* fieldName);

    QList<QLabel*> m_labels;
    QLineEdit* LetnikEdit;
    QLineEdit* ParalelkaEdit;
    QLineEdit* RazrednikEdit;
    QLineEdit* PomRazEdit;
    QLabel* SchoolLabel;
    QLabel* NumStudLabel;
};

// The classes of the school with their class teachers.
class TClassManageForm : public ModalWindow {
    Q_OBJECT
public:
    TClassManageForm(TPodatki& podatki, QWidget* mainWindow);

    void FormCreate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private slots:
    void RazredListBoxClick();
    void DodajRazredClick();
    void UrediRazredClick();
    void LetnikEditChange();
    void ShraniSpremembeClick();
    void PrekliciSpremembeClick();
    void BrisiRazredClick();

private:
    void RefreshData();
    void EnterMode(RecordMode mode);
    void LoadSelectedClass();
    void ReturnToBrowsing();
    bool ConfirmDeleteStudents();

    TPodatki& m_podatki;
    ClassListArea* m_list;
    ClassDetailsBox* ClassGroupBox;
    ManagePanel* ClassManagePanel;
};
