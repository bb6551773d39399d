#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The yearly promotion of every class.
// For now only the way back to the main window.
class TPrestaviManageForm : public ModalWindow {
    Q_OBJECT
public:
    TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
