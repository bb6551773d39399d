// The sent messages overview as the staff use it.
#include "RequireChild.h"
#include "GatewayProcess.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "StoreRecord.h"
#include "TempDatabase.h"

#include "windows/reports/SMSStatMgmnt.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"

#include <QLabel>
#include <QTimer>

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr GatewayTimings kShort{300, 300, 5000};

class SentMessagesWindowTest : public ::testing::Test {
protected:
    SentMessagesWindowTest()
    {
        MessageBox::ClearShownBoxes();
        mainWindow.setGeometry(100, 100, 800, 600);
        window.SetGatewayTimings(kShort);
    }
    ~SentMessagesWindowTest() override { window.hide(); }

    QListWidget* List() { return RequireChild<QListWidget>(window, "SMSListBox"); }
    QPlainTextEdit* Memo() { return RequireChild<QPlainTextEdit>(window, "SMSMemo"); }
    QStringList Lines()
    {
        QStringList lines;
        for (int row = 0; row < List()->count(); ++row) lines.append(List()->item(row)->text());
        return lines;
    }
    void ClickLine(int row)
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(row)).center());
    }
    void PressOsvezi() { QTest::mouseClick(RequireChild<QPushButton>(window, "Osvezi"), Qt::LeftButton); }
    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    qint64 Message(const QString& number, qint64 state, const QDateTime& when, const QString& text)
    {
        return InsertSentMessage(db, {number, text, state, when});
    }
    QString SettingsPath() const { return db.Folder() + QStringLiteral("/veltrano.ini"); }

    TempDatabase db;
    QWidget mainWindow;
    TGetSMSStatus window{db.Podatki(), &mainWindow};
};

const QDateTime kMorning(QDate(2004, 3, 5), QTime(8, 15));

TEST_F(SentMessagesWindowTest, HasItsCaptionSizeAndControls)
{
    Show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pregled poslanih sporočil"));
    EXPECT_EQ(window.frameGeometry().size(), QSize(585, 330));
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_EQ(window.findChild<QPushButton*>("Osvezi")->text(), QStringLiteral("Osveži"));
    EXPECT_NE(window.findChild<QWidget*>("PorociloGroupBox"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("GroupBox1"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("SMSPanel"), nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>("BackToMain")->text(), QStringLiteral("Nazaj v program"));
}

TEST_F(SentMessagesWindowTest, ChoosingTheThirdLineShowsTheTextOfTheThirdRow)
{
    Message("+38641000001", 1, kMorning, "četrta");
    Message("+38641000002", 0, kMorning.addDays(1), "prva");
    Message("+38641000003", 0, kMorning, "tretja: šola odpade");
    Message("+38641000002", 0, kMorning, "druga");
    Show();
    ASSERT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->item(2)->text(), QStringLiteral("Pošiljam: 05.03.2004, 08:15   +38641000003"));
    ClickLine(2);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("tretja: šola odpade"));
    // The keyboard chooses as well.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("četrta"));
}

// Every showing lists the log anew; the text shown stays until another line is chosen.
TEST_F(SentMessagesWindowTest, ShowingAgainListsTheNewestMessageFirstAndKeepsTheText)
{
    Message("+38641000001", 0, kMorning, "prvo");
    Show();
    ClickLine(0);
    window.hide();
    Message("+38641000002", 0, kMorning.addSecs(60), "novo");
    Show();
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Pošiljam: 05.03.2004, 08:16   +38641000002"),
                                    QStringLiteral("Pošiljam: 05.03.2004, 08:15   +38641000001")}));
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("prvo"));
}

TEST_F(SentMessagesWindowTest, LogThatCannotBeReadIsShownAsAnErrorWithAnEmptyList)
{
    Message("+38641000001", 0, kMorning, "prvo");
    Show();
    window.hide();
    db.Exec(QStringLiteral("DROP TABLE SentSMS"));
    Show();
    EXPECT_EQ(List()->count(), 0);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
}

TEST_F(SentMessagesWindowTest, OsveziStoresTheGatewaysStatesAndListsThemAnew)
{
    const qint64 delivered = Message("+38641000001", 0, kMorning.addSecs(120), "a");
    const qint64 undelivered = Message("+38641000002", 0, kMorning.addSecs(60), "b");
    const qint64 stillSending = Message("+38641000003", 2, kMorning, "c");
    QTemporaryDir folder;
    const QString store = folder.filePath("store.txt");
    QFile file(store);
    file.open(QIODevice::WriteOnly);
    qint64 serial = 0;
    for (const auto& [id, state] : QList<std::pair<qint64, int>>{{delivered, 1}, {undelivered, 2}, {stillSending, 0}})
        file.write(FormatStoreRecord({++serial, GatewayProcess::kAccount, qint32(id), state, QDateTime::currentDateTime(),
                                      "+38641000001", "a"}));
    file.close();
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});
    gateway.WriteSettings(SettingsPath());
    Show();
    EXPECT_EQ(Lines(), (QStringList{"Pošiljam: 05.03.2004, 08:17   +38641000001", "Pošiljam: 05.03.2004, 08:16   +38641000002",
                                    "Neodposlano: 05.03.2004, 08:15   +38641000003"}));

    PressOsvezi();

    EXPECT_EQ(Lines(), (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000003", "Poslano: 05.03.2004, 08:17   +38641000001",
                                    "Neodposlano: 05.03.2004, 08:16   +38641000002"}));
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

// A refused login changes nothing, and the list is not listed anew.
TEST_F(SentMessagesWindowTest, RefusedLoginShowsItsWarningAndLeavesTheList)
{
    Message("+38641000001", 0, kMorning, "a");
    GatewayProcess gateway({"--refuse-logins"});
    gateway.WriteSettings(SettingsPath());
    Show();
    Message("+38641000002", 0, kMorning, "b");

    PressOsvezi();

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
    EXPECT_EQ(List()->count(), 1);
}

// States stored before the gateway fell silent are listed; the error says which message.
TEST_F(SentMessagesWindowTest, SilentGatewayEndsTheRefreshWithAnErrorAndListsWhatWasStored)
{
    Message("+38641000001", 0, kMorning.addSecs(60), "a");
    Message("+38641000002", 0, kMorning, "b");
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n");
    peer.Start();
    GatewaySettings settings = peer.Settings();
    settings.Save(SettingsPath());
    Show();

    PressOsvezi();

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text, QStringLiteral("Strežnik ni odgovoril na poizvedbo o stanju sporočila 2."));
    EXPECT_EQ(Lines(), (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000002", "Poslano: 05.03.2004, 08:16   +38641000001"}));
}

TEST_F(SentMessagesWindowTest, MissingSettingsFileIsShownAndNothingIsAsked)
{
    Message("+38641000001", 0, kMorning, "a");
    Show();
    PressOsvezi();
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_TRUE(MessageBox::ShownBoxes()[0].text.contains(QStringLiteral("veltrano.ini"))) << MessageBox::ShownBoxes()[0].text.toStdString();
    EXPECT_EQ(db.ScalarInteger("SELECT State FROM SentSMS"), 0);
}

// The refresh runs behind a progress dialog that counts the messages asked about;
// "Ustavi" ends it between two messages, and what was stored is listed.
TEST_F(SentMessagesWindowTest, OsveziShowsItsProgressAndStopsBetweenTwoMessages)
{
    Message("+38641000001", 0, kMorning.addSecs(120), "a");
    Message("+38641000002", 0, kMorning.addSecs(60), "b");
    Message("+38641000003", 0, kMorning, "c");
    ScriptedPeer peer;
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\n1 1\r\nEND\r\n", 100)
        .Reply(9, "BEGIN\r\n2 2\r\nEND\r\n", 400)
        .Reply(12, "BEGIN\r\n3 1\r\nEND\r\n", 100);
    peer.Start();
    peer.Settings().Save(SettingsPath());
    window.SetGatewayTimings({5000, 5000, 5000});
    Show();
    QStringList seen;
    QString title;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<SendingProgressDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        title = dialog->windowTitle();
        const QString text = RequireChild<QLabel>(*dialog, "Stanje")->text();
        if (seen.isEmpty() || seen.last() != text) seen.append(text);
        // Stopped while the gateway takes its time over the second message.
        if (text == QStringLiteral("1 od 3") && peer.ReceivedSoFar().endsWith("smsstat\r2\r2\r"))
            QTest::mouseClick(RequireChild<QPushButton>(*dialog, "Ustavi"), Qt::LeftButton);
    });
    watcher.start(5);

    PressOsvezi();

    EXPECT_EQ(title, QStringLiteral("Osveževanje stanj sporočil"));
    EXPECT_TRUE(seen.contains(QStringLiteral("0 od 3"))) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("1 od 3 – ustavljam po tem sporočilu"))) << seen.join(" | ").toStdString();
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Lines(), (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000003", "Poslano: 05.03.2004, 08:17   +38641000001",
                                    "Neodposlano: 05.03.2004, 08:16   +38641000002"}));
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("smsstat\r2\r2\rexit\r"));
}

} // namespace
