#pragma once

#include "widgets/ModalWindow.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TPodatki;

// "Hramba podatkov": how many months the sent messages are kept, and the purge of
// those older.
class RetentionWindow : public ModalWindow {
    Q_OBJECT
public:
    RetentionWindow(TPodatki& podatki, QWidget* mainWindow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowCount();
    void Save();
    void Purge();

    TPodatki& m_podatki;
    QSpinBox* m_months;
    QPushButton* m_save;
    QLabel* m_count;
    QPushButton* m_purge;
};
