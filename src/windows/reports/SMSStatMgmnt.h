#pragma once

#include "gateway/GatewayLink.h"
#include "reports/SentMessagesFilter.h"
#include "widgets/ModalWindow.h"
#include "widgets/SendingProgressDialog.h"

#include <functional>

class ButtonPanel;
class SentMessagesFilterPanel;
class SentMessagesModel;
class SentMessagesPanel;
class TPodatki;

// Every logged message with its state and who has its number, narrowed by state,
// period and a name or number; the text of the one chosen; "Osveži", which asks the
// gateway for the states still open; "Pošlji znova" for the chosen messages that did
// not arrive; and the listed lines written to a CSV file.
class TGetSMSStatus : public ModalWindow {
    Q_OBJECT
public:
    TGetSMSStatus(TPodatki& podatki, QWidget* mainWindow);

    // Run at creation: nothing is read from the log until the window is shown.
    void FormCreate() override;

    // Tests of a silent gateway pass shorter waits.
    void SetGatewayTimings(GatewayTimings timings) { m_timings = timings; }
    // Where "Izvozi v datoteko …" writes: the file dialog's choice unless a test
    // answers instead (an empty path: the user cancelled).
    using ExportPathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void SetExportPathChooser(ExportPathChooser chooser) { m_choosePath = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeActions();
    void ConnectHandlers();
    // Every showing lists the log as it is now.
    void ListLog();
    void FilterChanged();
    // The panel's filter, "jaz" as this user.
    SentMessagesFilter ChosenFilter();
    void SMSListBoxClick(qint32 messageId);
    void OsveziClick();
    void RefreshStates();
    void ChoiceChanged();
    void PosljiZnovaClick();
    void SendAgain();
    void IzvoziClick();
    void Export();
    // A gateway job behind a progress dialog; the job's exception comes through.
    void RunGatewayJob(const ProgressTexts& texts, const std::function<void(GatewayJobContext&)>& work);

    TPodatki& m_podatki;
    SentMessagesModel* m_model;
    SentMessagesFilterPanel* m_filter;
    SentMessagesPanel* m_messages;
    ButtonPanel* m_refresh;
    ButtonPanel* m_resend;
    ButtonPanel* m_export;
    GatewayTimings m_timings;
    ExportPathChooser m_choosePath;
};
