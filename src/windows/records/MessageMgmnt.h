#pragma once

#include "widgets/ModalWindow.h"
#include "widgets/RecordMode.h"

#include <QGroupBox>
#include <optional>

class ManagePanel;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPodatki;

// The template list with the buttons that add and change templates.
class TemplateChoiceArea : public QWidget {
    Q_OBJECT
public:
    explicit TemplateChoiceArea(QWidget* parent);

    // The rows in list order with the prompt shown and nothing chosen.
    void ShowTemplates(const QStringList& descriptions);
    void AppendPlaceholder();
    // The chosen row; -1 when none is chosen or text was typed over it.
    int ChosenPosition() const;
    bool PlaceholderChosen() const;
    void SetBrowsing(bool browsing);

signals:
    void TemplateChosen();
    void AddClicked();
    void EditClicked();

private:
    QGroupBox* SMSChooseGroupBox;
    QComboBox* ChooseGroupBox;
    QFrame* SMSPanel;
    QPushButton* DodajSMS;
    QPushButton* UrediSMS;
};

// The description, the text and its preview.
class TemplateDetailsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TemplateDetailsBox(QWidget* parent);

    // The text as stored, its line breaks CR LF.
    void ShowTemplate(const QString& shortDesc, const QString& storedText);
    QString Description() const;
    QString StoredText() const;
    void ShowPreview(const QString& storedPreview);
    void ClearAll();
    void SetEditable(bool editable);
    bool BothFilled() const;

signals:
    void DescriptionChanged();
    void TextChanged();

private:
    QLineEdit* OpisEdit;
    QPlainTextEdit* SporociloMemo;
    QPlainTextEdit* PredogledMemo;
};

// The templates from which the main window's message types come, with a preview
// of each on a sample record.
class TMessageManageForm : public ModalWindow {
    Q_OBJECT
public:
    TMessageManageForm(TPodatki& podatki, QWidget* mainWindow);

    void FormCreate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private slots:
    void ChooseGroupBoxClick();
    void SporociloMemoChange();
    void OpisEditChange();
    void DodajSMSClick();
    void UrediSMSClick();
    void ShraniSpremembeClick();
    void PrekliciSpremembeClick();
    void BrisiSMSClick();

private:
    void RefreshData();
    void EnterMode(RecordMode mode);
    void LoadChosenTemplate();

    TPodatki& m_podatki;
    TemplateChoiceArea* m_choice;
    QGroupBox* SMSEntitiesGB;
    TemplateDetailsBox* SMSGroupBox;
    ManagePanel* SMSManagePanel;
    qint32 m_loadedTemplateId = 0;
};
