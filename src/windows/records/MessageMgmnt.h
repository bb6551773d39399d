#pragma once

#include "widgets/RecordWindow.h"

#include <optional>

class QGroupBox;
class RecordListPanel;
class TPodatki;
class TemplateDetailsBox;

// The templates from which the main window's message types come, with a preview
// of each on a sample record.
class TMessageManageForm : public RecordWindow {
    Q_OBJECT
public:
    TMessageManageForm(TPodatki& podatki, QWidget* mainWindow);

protected:
    void RefreshData() override;
    bool SaveAllowed() const override;
    void FocusFirstField() override;
    void SaveRecord() override;
    void DeleteRecord() override;
    void ShowStoredRecord() override;
    void ShowNewRecord() override;
    QString TypedText() const override;

private:
    void OnTemplateChosen();
    void OnTextChanged();
    void LoadChosenTemplate();
    // After a failed read: no fields, no row chosen, no template to edit or delete.
    void ForgetShownTemplate();

    TPodatki& m_podatki;
    RecordListPanel* m_choice;
    QGroupBox* m_entities;
    TemplateDetailsBox* m_details;
    qint32 m_loadedTemplateId = 0;
    qint32 m_loadedVersion = 0;
};
