#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The students of each class with their parents and phone numbers.
// For now only the way back to the main window.
class TStudentManageForm : public ModalWindow {
    Q_OBJECT
public:
    TStudentManageForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
