#pragma once

#include "widgets/RecordWindow.h"

class QFrame;
class QPushButton;
class SchoolDetailsBox;
class TPodatki;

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
    QString TypedText() const override;

private:
    TPodatki& m_podatki;
    SchoolDetailsBox* m_details;
    qint32 m_shownVersion = 0;
    QFrame* m_editPanel;
    QPushButton* m_editButton;
};
