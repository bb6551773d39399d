#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The sent messages with their delivery states.
// For now only the way back to the main window.
class TGetSMSStatus : public ModalWindow {
    Q_OBJECT
public:
    TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
