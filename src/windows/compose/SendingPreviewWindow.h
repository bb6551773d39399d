#pragma once

#include "compose/SendingPreview.h"
#include "gateway/GatewaySettings.h"
#include "widgets/ModalWindow.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TPodatki;

// "Predogled": every message a sending run would make, in the order it would send
// them, the persons their number keeps from one, the persons left out, and the
// totals; with an export, a print and a test send to a typed number. It never
// sends to the list.
class SendingPreviewWindow : public ModalWindow {
    Q_OBJECT
public:
    // settings empty: the test send shows settingsError instead.
    SendingPreviewWindow(TPodatki& podatki, SendingPreview preview, std::optional<GatewaySettings> settings,
                         QString settingsError, QWidget* mainWindow);

private:
    QWidget* BuildMessagesArea();
    QWidget* BuildSkippedArea();
    QWidget* BuildActionsArea();
    void IzvoziClick();
    void NatisniClick();
    void PosljiPreizkusnoClick();
    // The chosen message's text, else the first one's (empty without messages).
    QString ChosenText() const;

    TPodatki& m_podatki;
    SendingPreview m_preview;
    std::optional<GatewaySettings> m_settings;
    QString m_settingsError;
    QTableView* Sporocila = nullptr;
    QLabel* IzbranoBesedilo = nullptr;
    QTableView* Preskoceni = nullptr;
    QLabel* Izpusceni = nullptr;
    QLabel* Skupaj = nullptr;
    QLineEdit* PreizkusnaStevilka = nullptr;
    QPushButton* PosljiPreizkusno = nullptr;
    QPushButton* Izvozi = nullptr;
    QPushButton* Natisni = nullptr;
};
