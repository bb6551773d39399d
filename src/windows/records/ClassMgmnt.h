#pragma once

#include "widgets/RecordWindow.h"

class ClassDetailsBox;
struct ClassDetails;
class RecordListPanel;
class TPodatki;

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
    QString TypedText() const override;
    void ShowChangedRecord() override;

private:
    void OnClassChosen();
    void LoadSelectedClass();
    // After a failed read: no fields, no row chosen, no class to edit or delete.
    void ForgetShownClass();
    void ShowClass(const ClassDetails& shown);
    void ReturnToBrowsing();
    bool ConfirmDeleteStudents();

    TPodatki& m_podatki;
    RecordListPanel* m_list;
    ClassDetailsBox* m_details;
    // The class the fields show: what a save or a delete acts on.
    qint32 m_shownClassId = 0;
    qint32 m_shownVersion = 0;
};
