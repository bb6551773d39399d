// "Predogled" from the real main window: the preview, the question before a run
// with its third button, the run that would send nothing, and the test send.
#include "GatewayProcess.h"
#include "MainWindowDriver.h"
#include "ShownDialog.h"

#include "data/Query.h"
#include "reports/SentMessagesModel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>

namespace {

QStringList BoxTitles()
{
    QStringList titles;
    for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes()) titles << box.title;
    return titles;
}

// Every row of a table as its cells joined by " | ".
QStringList TableRows(QTableView& table)
{
    QStringList rows;
    const QAbstractItemModel* model = table.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

void ClickRow(QTableView& table, int row)
{
    const QRect cell = table.visualRect(table.model()->index(row, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
}

// One class: Luka's own and his father's flags are on; Eva's own flag is on but
// her number does not qualify, her mother's flag is on; Nejc has no flag.
class PreviewTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        AddStudent({"Luka", "Novak", classId, true, true, false});
        TestStudent eva{"Eva", "Kos", classId, true, false, true};
        eva.studentPhone.number = "123456";
        eva.motherPhone = {1, 2, "456789"};
        eva.mothersName = "Marija";
        AddStudent(eva);
        AddStudent({"Nejc", "Zupan", classId});
    }

    QString SettingsPath() const { return QDir(db.Folder()).filePath("veltrano.ini"); }

    void PrepareMessage(const QString& text = "Jutri ni pouka, -prejemnik-.")
    {
        Click("CheckAll");
        Click("FillTheListBox");
        QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), text);
        ASSERT_TRUE(Find<QPushButton>("Predogled")->isEnabled());
        MessageBox::ClearShownBoxes();
    }

    int SentRowCount() { return int(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS")); }
};

TEST_F(PreviewTest, PreviewListsTheRunsMessagesSkippedPersonsAndTotals)
{
    Start();
    EXPECT_FALSE(Find<QPushButton>("Predogled")->isEnabled());
    PrepareMessage();
    QStringList messages, skipped;
    QString excluded, totals;
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        messages = TableRows(*RequireChild<QTableView>(preview, "Sporocila"));
        skipped = TableRows(*RequireChild<QTableView>(preview, "Preskoceni"));
        excluded = RequireChild<QLabel>(preview, "Izpusceni")->text();
        totals = RequireChild<QLabel>(preview, "Skupaj")->text();
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    EXPECT_EQ(messages, QStringList({"Luka Novak | učenec | +38630234567 | Jutri ni pouka, Luka Novak. | 1",
                                     "Janez Novak | oče | +38630345678 | Jutri ni pouka, gospod Janez Novak. | 1",
                                     "Marija Kos | mati | +38631456789 | Jutri ni pouka, gospa Marija Kos. | 1"}));
    EXPECT_EQ(skipped, QStringList({"Eva Kos | učenec | napačna oblika številke"}));
    EXPECT_EQ(excluded, "»Pošiljam sporočila« ni izbrano: 5");
    EXPECT_EQ(totals, "Število sporočil: 3 (SMS-ov: 3)   Brez sporočila zaradi številke: 1");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(SentRowCount(), 0);
}

// The third button of the question opens the preview; the question comes again
// after it, and only its "Da" would send.
TEST_F(PreviewTest, ConfirmationOffersThePreviewAndAsksAgainAfterIt)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    int previews = 0;
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        ++previews;
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    MessageBox::SetNextAnswer(MessageBox::Answer::Other);
    Click("Poslji");

    EXPECT_EQ(previews, 1);
    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Potrditev pošiljanja"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Ali res želite poslati sporočila?\n\n"
                                                   "Število sporočil: 3 (SMS-ov: 3)\n"
                                                   "Število prejemnikov: 3\n"
                                                   "Brez sporočila zaradi številke: 1");
    EXPECT_EQ(MessageBox::ShownBoxes().at(1).text, MessageBox::ShownBoxes().at(0).text);
    EXPECT_EQ(SentRowCount(), 0);
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

// A preview, then a change of the recipients: "Pošlji!" asks about the run as it
// now stands, and the run sends what it asked about.
TEST_F(PreviewTest, PlanIsMadeAgainAtPoslji)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");
    Click("CBBase");
    Click("CBStudent");
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Sprejeto"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Ali res želite poslati sporočila?\n\n"
                                                   "Število sporočil: 2 (SMS-ov: 2)\n"
                                                   "Število prejemnikov: 2\n"
                                                   "Brez sporočila zaradi številke: 1");
    QStringList numbers;
    for (const StoredMessage& message : gateway.ReceivedMessages()) numbers << message.number;
    EXPECT_EQ(numbers, QStringList({"+38630234567", "+38630234567"}));
}

// Nothing to send: no question, no connection, and a box that says who gets
// nothing and why. A plain listener stands where the gateway would be.
TEST_F(PreviewTest, RunWithoutAnyMessageConnectsNowhereAndSaysWhy)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    GatewaySettings settings;
    settings.gatewayAddress = GatewayProcess::Address();
    settings.gatewayPort = listener.serverPort();
    settings.accountIdentifier = GatewayProcess::kAccount;
    settings.handshakeKey = GatewayProcess::kKey;
    settings.Save(SettingsPath());
    db.Exec("UPDATE Student SET CountryCode = 5, AreaCode = 6, PhoneNum = '' WHERE Name = 'Luka'");
    db.Exec("UPDATE Student SET PhoneNum = '23456' WHERE Name = 'Nejc'");
    Start();
    PrepareMessage();
    Click("CBBase");
    Click("CBStudent");
    ASSERT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Ni česa poslati"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).kind, MessageBox::Kind::Warning);
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Nobenemu na seznamu ne bo poslano nobeno sporočilo:\n"
                                                   "Eva Kos (učenec): napačna oblika številke\n"
                                                   "Luka Novak (učenec): ni številke\n"
                                                   "Nejc Zupan (učenec): napačna oblika številke\n"
                                                   "Janez Kos (oče): ta vrsta prejemnika ni izbrana\n"
                                                   "Janez Novak (oče): ta vrsta prejemnika ni izbrana\n"
                                                   "… in še 4");
    EXPECT_FALSE(listener.waitForNewConnection(200));
    EXPECT_EQ(SentRowCount(), 0);
}

// The chosen message's text goes to the typed number only, through the gateway,
// logged as any message and marked as a test in the overview.
TEST_F(PreviewTest, TestSendReachesOnlyTheTypedNumber)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        auto& messages = *RequireChild<QTableView>(preview, "Sporocila");
        ClickRow(messages, 1);
        auto* number = RequireChild<QLineEdit>(preview, "PreizkusnaStevilka");
        QTest::mouseClick(number, Qt::LeftButton);
        QTest::keyClicks(number, "041 234 567");
        QTest::mouseClick(RequireChild<QPushButton>(preview, "PosljiPreizkusno"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    ASSERT_EQ(BoxTitles(), QStringList({"Predogled pošiljanja"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text,
              "Preizkusno sporočilo je bilo predano strežniku za številko +38641234567.");
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].number, "+38641234567");
    EXPECT_EQ(received[0].text, "Jutri ni pouka, gospod Janez Novak.");
    ASSERT_EQ(SentRowCount(), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestSMS"), 1);
    EXPECT_EQ(received[0].id, std::optional<qint32>(qint32(db.ScalarInteger("SELECT ID FROM TestSMS"))));

    SentMessagesModel overview(db.Podatki());
    overview.Reload({});
    ASSERT_EQ(overview.rowCount(), 1);
    EXPECT_TRUE(overview.index(0).data().toString().endsWith("   +38641234567   preizkusno"))
        << overview.index(0).data().toString().toStdString();
}

TEST_F(PreviewTest, TestSendToANumberOfTheWrongFormSendsNothing)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        auto* number = RequireChild<QLineEdit>(preview, "PreizkusnaStevilka");
        QTest::mouseClick(number, Qt::LeftButton);
        QTest::keyClicks(number, "041 023 456");
        QTest::mouseClick(RequireChild<QPushButton>(preview, "PosljiPreizkusno"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    ASSERT_EQ(BoxTitles(), QStringList({"Napaka"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text,
              "Preizkusnega sporočila ni mogoče poslati: številka »041 023 456« nima pravilne oblike.");
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
    EXPECT_EQ(SentRowCount(), 0);
}

} // namespace
