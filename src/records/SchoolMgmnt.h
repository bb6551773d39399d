#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The school's name and address.
// For now only the way back to the main window.
class TSchoolManageForm : public ModalWindow {
    Q_OBJECT
public:
    TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
