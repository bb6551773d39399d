#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

// Which file to read: typed or chosen, and what the program found in it.
class ImportFilePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportFilePanel(QWidget* parent);

    QString Path() const;
    void SetDescription(const QString& text);

signals:
    void ReadClicked();

private:
    void OnChooseClicked();

    QLineEdit* m_path;
    QPushButton* m_chooseButton;
    QPushButton* m_readButton;
    QLabel* m_description;
};
