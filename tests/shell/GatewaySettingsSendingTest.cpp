// Settings typed into the settings window are what the next "Pošlji!" uses.
#include "ShownDialog.h"
#include "GatewayProcess.h"
#include "MainWindowDriver.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Types a gateway's settings into the settings window, saves them, and then sends a message from
// the main window; the message arriving at that gateway shows that the saved values were used.
// Rows go in before Start(), and the gateway object has to exist before the menu item is
// triggered, because its settings are the text to type.
class GatewaySettingsSendingTest : public MainWindowDriver {};

TEST_F(GatewaySettingsSendingTest, SettingsSavedInTheWindowAreUsedByTheNextSendingRun)
{
    const qint64 classId = AddClass("1", "a", "Ana Kos");
    AddStudent({"Luka", "Novak", classId, true, false, false});
    AddTemplate("Obvestilo", "Jutri ni pouka.");
    Start();
    GatewayProcess gateway;

    // Set up before the trigger below, since the typing has to happen while the modal window is
    // open.
    WhenModalShown(
        "GatewaySettingsForm",
        [this, &gateway](QDialog& shown) {
            QDialog* window = &shown;
            const GatewaySettings settings = gateway.Settings();
            const std::pair<const char*, QString> typed[] = {
                {"GatewayAddress", settings.gatewayAddress},
                {"GatewayPort", QString::number(settings.gatewayPort)},
                {"AccountIdentifier", QString::number(settings.accountIdentifier)},
                {"HandshakeKey", settings.handshakeKey},
            };
            for (const auto& [field, text] : typed) {
                auto* edit = FindControl<QLineEdit>(*window, field);
                QTest::mouseClick(edit, Qt::LeftButton);
                // The first key replaces the selected text, so nothing the field held before is
                // left around the new value.
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            Click(FindControl<QPushButton>(*window, "Save"));
            Click(FindControl<QPushButton>(*window, "BackToMain"));
        },
        &Main());
    Find<QAction>("GatewaySettingsMenuItem")->trigger();

    Click("CheckAll");
    Click("FillTheListBox");
    ChooseEntry("TipSporocila", 0);
    // Boxes from earlier steps are dropped, so the count of two below covers this sending run
    // alone.
    MessageBox::ClearShownBoxes();
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().at(1).text, "Sporočila so bila poslana!");
    ASSERT_EQ(gateway.ReceivedMessages().size(), 1);
    EXPECT_EQ(gateway.ReceivedMessages().first().text, "Jutri ni pouka.");
}

} // namespace
