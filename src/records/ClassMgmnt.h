#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The classes of the school with their class teachers.
// For now only the way back to the main window.
class TClassManageForm : public ModalWindow {
    Q_OBJECT
public:
    TClassManageForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
