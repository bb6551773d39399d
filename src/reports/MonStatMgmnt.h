#pragma once

#include "widgets/ModalWindow.h"

class TPodatki;

// The gateway's monthly statistics report.
// For now only the way back to the main window.
class TMonthlyStatsForm : public ModalWindow {
    Q_OBJECT
public:
    TMonthlyStatsForm(TPodatki& podatki, QWidget* mainWindow);

private:
    TPodatki& m_podatki;
};
