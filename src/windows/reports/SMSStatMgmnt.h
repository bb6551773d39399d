#pragma once

#include "gateway/GatewayLink.h"
#include "widgets/ModalWindow.h"

class ButtonPanel;
class SentMessagesPanel;
class TPodatki;

// Every logged message with its state, the text of the one chosen, and "Osveži",
// which asks the gateway for the states still open.
class TGetSMSStatus : public ModalWindow {
    Q_OBJECT
public:
    TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow);

    // Run at creation and at every showing: the list shows the log as it is now.
    void FormCreate() override;

    // Tests of a silent gateway pass shorter waits.
    void SetGatewayTimings(GatewayTimings timings) { m_timings = timings; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SMSListBoxClick(int position);
    void OsveziClick();
    void RefreshStates();

    TPodatki& m_podatki;
    SentMessagesPanel* m_messages;
    ButtonPanel* m_refresh;
    GatewayTimings m_timings;
};
