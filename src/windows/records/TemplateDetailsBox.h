#pragma once

#include <QGroupBox>

class QLineEdit;
class QPlainTextEdit;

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
    void FocusFirstField();

signals:
    void DescriptionChanged();
    void TextChanged();

private:
    QLineEdit* m_description;
    QPlainTextEdit* m_text;
    QPlainTextEdit* m_preview;
};
