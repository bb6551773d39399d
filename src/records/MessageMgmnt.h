#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The message templates.
// For now only the way back to the main window.
class TMessageManageForm : public ModalWindow {
    Q_OBJECT
public:
    TMessageManageForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
