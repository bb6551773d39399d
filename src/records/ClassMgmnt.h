#pragma once

#include "shell/ModalWindow.h"

class QGroupBox;
class QPushButton;
class TPodatki;

// The classes of the school with their class teachers.
// For now only the way back to the main window.
class TClassManageForm : public ModalWindow {
    Q_OBJECT
public:
    TClassManageForm(TPodatki& podatki, QWidget* mainWindow);

    QGroupBox* BackGroupBox;
    QPushButton* BackToMain;

private slots:
    void BackToMainClick();

private:
    TPodatki& m_podatki;
};
