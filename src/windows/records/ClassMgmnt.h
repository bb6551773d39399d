#pragma once

#include "widgets/LabelledFieldColumn.h"
#include "widgets/RecordWindow.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class RecordListPanel;
class TPodatki;
struct ClassDetails;
struct ClassFields;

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
    void FocusFirstField();

signals:
    void Changed();

private:
    LabelledFieldColumn m_column{this, {80, 94, 217}, &ClassDetailsBox::Changed};
    QLineEdit* m_year;
    QLineEdit* m_division;
    QLineEdit* m_teacher;
    QLineEdit* m_deputy;
    QLabel* m_school;
    QLabel* m_studentCount;
};

// The classes of the school with their class teachers.
class TClassManageForm : public RecordWindow {
    Q_OBJECT
public:
    TClassManageForm(TPodatki& podatki, QWidget* mainWindow);

protected:
    void RefreshData() override;
    bool SaveAllowed() const override;
    void FocusFirstField() override;
    void SaveRecord() override;
    void DeleteRecord() override;
    void ShowStoredRecord() override;
    void ShowNewRecord() override;

private:
    void OnClassChosen();
    void LoadSelectedClass();
    // After a failed read: no fields, no row chosen, no class to edit or delete.
    void ForgetShownClass();
    void ReturnToBrowsing();
    bool ConfirmDeleteStudents();

    TPodatki& m_podatki;
    RecordListPanel* m_list;
    ClassDetailsBox* m_details;
    // The class the fields show: what a save or a delete acts on.
    qint32 m_shownClassId = 0;
};
