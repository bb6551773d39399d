#pragma once

#include "shell/ModalWindow.h"

class QGroupBox;
class QPushButton;
class TPodatki;

// The sent messages with their delivery states.
// For now only the way back to the main window.
class TGetSMSStatus : public ModalWindow {
    Q_OBJECT
public:
    TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow);

    QGroupBox* BackGroupBox;
    QPushButton* BackToMain;

private slots:
    void BackToMainClick();

private:
    TPodatki& m_podatki;
};
