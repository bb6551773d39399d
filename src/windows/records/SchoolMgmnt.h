#pragma once

#include "widgets/LabelledFieldColumn.h"
#include "widgets/RecordWindow.h"

#include <QGroupBox>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TPodatki;
struct SchoolDetails;
struct SchoolOverview;

// The five fields of the school and its counts.
class SchoolDetailsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit SchoolDetailsBox(QWidget* parent);

    void ShowOverview(const SchoolOverview& overview);
    SchoolDetails TypedDetails() const;
    void SetEditable(bool editable);
    bool AllFilled() const;
    void FocusFirstField();

signals:
    void Changed();

private:
    QLineEdit* m_name;
    QLineEdit* m_street;
    QLineEdit* m_houseNumber;
    QLineEdit* m_zipCode;
    QLineEdit* m_city;
    QLabel* m_classCount;
    QLabel* m_studentCount;
    LabelledFieldColumn m_column{this, {76, 90, 178}, &SchoolDetailsBox::Changed};
};

// The school's name and address with the number of its classes and students.
class TSchoolManageForm : public RecordWindow {
    Q_OBJECT
public:
    TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow);

protected:
    void RefreshData() override;
    bool SaveAllowed() const override;
    void FocusFirstField() override;
    void SaveRecord() override;
    void ShowStoredRecord() override;

private:
    TPodatki& m_podatki;
    SchoolDetailsBox* m_details;
    QFrame* m_editPanel;
    QPushButton* m_editButton;
};
