// "Predogled" from the real main window: the preview, the question before a run
// with its third button, the run that would send nothing, and the test send.
#include "GatewayProcess.h"
#include "MainWindowDriver.h"
#include "ShownDialog.h"

#include "data/Query.h"
#include "CaseName.h"
#include "reports/SentMessagesModel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>

namespace {

// The tests compare the whole list, so a box that nobody expected fails them as much as a missing
// one.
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
    // Read from the model and not from the screen, so rows scrolled out of view are included.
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
    // visualRect() is in the viewport's coordinates, and the viewport is what takes the mouse. The
    // row has to be in view for the click to land on it.
    const QRect cell = table.visualRect(table.model()->index(row, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
}

// One class: Luka's own and his father's flags are on; Eva's own flag is on but
// her number does not qualify, her mother's flag is on; Nejc has no flag.
class PreviewTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        // Comes first, as the fixture's database is needed for the rows added below. The tests
        // call Start() themselves, so they can still change data or settings before the main
        // window is used.
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        // The three flags are the student's, the father's and the mother's, in this order.
        AddStudent({"Luka", "Novak", classId, true, true, false});
        TestStudent eva{"Eva", "Kos", classId, true, false, true};
        // Five digits, one too few, so Eva turns up among the skipped persons although her flag is
        // on.
        eva.studentPhone.number = "12345";
        // Shown in the preview as +38631456789, which tells her number from the ones the other
        // persons have.
        eva.motherPhone = {1, 2, "456789"};
        eva.mothersName = "Marija";
        AddStudent(eva);
        AddStudent({"Nejc", "Zupan", classId});
    }

    // Lies beside the test's own database. Tests that need a gateway save its settings here before
    // Start().
    QString SettingsPath() const { return QDir(db.Folder()).filePath("veltrano.ini"); }

    // Brings the main window to the point where a preview or a run can start. The -prejemnik- in
    // the text is replaced for each recipient, with "Luka Novak" for the student and "gospod Janez
    // Novak" for his father.
    void PrepareMessage(const QString& text = "Jutri ni pouka, -prejemnik-.")
    {
        Click("CheckAll");
        Click("FillTheListBox");
        QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), text);
        ASSERT_TRUE(Find<QPushButton>("Predogled")->isEnabled());
        // Boxes shown up to here are forgotten, so the titles a test compares are those of its own
        // steps.
        MessageBox::ClearShownBoxes();
    }

    int SentRowCount() { return int(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS")); }
};

TEST_F(PreviewTest, PreviewListsTheRunsMessagesSkippedPersonsAndTotals)
{
    Start();
    // Nobody is listed and no text is typed yet; PrepareMessage() checks that the button is
    // enabled afterwards.
    EXPECT_FALSE(Find<QPushButton>("Predogled")->isEnabled());
    PrepareMessage();
    // Filled by the handler while the preview is open and compared after it has closed, so they
    // have to live outside the handler.
    QStringList messages, skipped;
    QString excluded, totals;
    // Armed before the click on "Predogled", which does not return until the preview is left. The
    // handler therefore has to end with the click on BackToMain.
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        messages = TableRows(*RequireChild<QTableView>(preview, "Sporocila"));
        skipped = TableRows(*RequireChild<QTableView>(preview, "Preskoceni"));
        excluded = RequireChild<QLabel>(preview, "Izpusceni")->text();
        totals = RequireChild<QLabel>(preview, "Skupaj")->text();
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    // Luka and his father have their flags on, and so does Eva's mother. The last column is the
    // number of SMS a text takes, which the totals below add up.
    EXPECT_EQ(messages, QStringList({"Luka Novak | učenec | +38630234567 | Jutri ni pouka, Luka Novak. | 1",
                                     "Janez Novak | oče | +38630345678 | Jutri ni pouka, gospod Janez Novak. | 1",
                                     "Marija Kos | mati | +38631456789 | Jutri ni pouka, gospa Marija Kos. | 1"}));
    EXPECT_EQ(skipped, QStringList({"Eva Kos | učenec | napačna oblika številke"}));
    // Three students with two parents each make 9 persons: 3 get a message, 1 is skipped for the
    // number, and the flags of the other 5 are off.
    EXPECT_EQ(excluded, "»Pošiljam sporočila« ni izbrano: 5");
    EXPECT_EQ(totals, "Število sporočil: 3 (SMS-ov: 3)   Brez sporočila zaradi številke: 1");
    // A preview alone asks nothing and logs nothing.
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
    // Answers the first question with its third button. The second question gets no "Da", so the
    // run ends there.
    MessageBox::SetNextAnswer(MessageBox::Answer::Other);
    Click("Poslji");

    EXPECT_EQ(previews, 1);
    // Stops the test when a box is missing, since at(1) below would be out of range.
    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Potrditev pošiljanja"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Ali res želite poslati sporočila?\n\n"
                                                   "Število sporočil: 3 (SMS-ov: 3)\n"
                                                   "Število prejemnikov: 3\n"
                                                   "Brez sporočila zaradi številke: 1");
    // Looking at the preview must not change the run: the second question gives the same numbers
    // as the first.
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
    // These two clicks turn the run from the flagged persons to the students alone, whatever their
    // flags. Luka and Nejc then get a message and Eva is still skipped, so the 3 messages of the
    // preview become 2.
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
    // Luka and Nejc have the same number in the test data. Both messages arrive, so equal numbers
    // are not merged into one.
    EXPECT_EQ(numbers, QStringList({"+38630234567", "+38630234567"}));
}

// Nothing to send: no question, no connection, and a box that says who gets
// nothing and why. A plain listener stands where the gateway would be.
TEST_F(PreviewTest, RunWithoutAnyMessageConnectsNowhereAndSaysWhy)
{
    QTcpServer listener;
    // Without a port given, the system picks a free one, so serverPort() can be read only after
    // this.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    GatewaySettings settings;
    settings.gatewayAddress = GatewayProcess::Address();
    settings.gatewayPort = listener.serverPort();
    settings.accountIdentifier = GatewayProcess::kAccount;
    settings.handshakeKey = GatewayProcess::kKey;
    settings.Save(SettingsPath());
    // Country and area code are set but the number itself is empty, which counts as no number and
    // not as one of the wrong form.
    db.Exec("UPDATE Student SET CountryCode = 5, AreaCode = 6, PhoneNum = '' WHERE Name = 'Luka'");
    // Five digits, as Eva has. With this no student is left with a usable number.
    db.Exec("UPDATE Student SET PhoneNum = '23456' WHERE Name = 'Nejc'");
    Start();
    PrepareMessage();
    Click("CBBase");
    Click("CBStudent");
    // The button stays enabled although nothing can be sent; the click is what brings up the
    // reasons.
    ASSERT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Ni česa poslati"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).kind, MessageBox::Kind::Warning);
    // Five persons are named and the rest counted: 9 persons less the 3 students and 2 fathers
    // listed leaves 4, one father and three mothers.
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Nobenemu na seznamu ne bo poslano nobeno sporočilo:\n"
                                                   "Eva Kos (učenec): napačna oblika številke\n"
                                                   "Luka Novak (učenec): ni številke\n"
                                                   "Nejc Zupan (učenec): napačna oblika številke\n"
                                                   "Janez Kos (oče): ta vrsta prejemnika ni izbrana\n"
                                                   "Janez Novak (oče): ta vrsta prejemnika ni izbrana\n"
                                                   "… in še 4");
    // Gives a connection 200 ms to show up. A passing test waits the whole time, so it is kept
    // short.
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
        // The second row, Janez Novak: the text that arrives has to be the one made for him and
        // not the first in the table.
        ClickRow(messages, 1);
        auto* number = RequireChild<QLineEdit>(preview, "PreizkusnaStevilka");
        QTest::mouseClick(number, Qt::LeftButton);
        // Typed as people write it at home: the leading 0 is dropped and +386 put before the rest,
        // which gives +38641234567.
        QTest::keyClicks(number, "041 234 567");
        QTest::mouseClick(RequireChild<QPushButton>(preview, "PosljiPreizkusno"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    // The one box is the report at the end; a test send asks no question first.
    ASSERT_EQ(BoxTitles(), QStringList({"Predogled pošiljanja"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text,
              "Preizkusno sporočilo je bilo predano strežniku za številko +38641234567.");
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    // Stops the test when nothing arrived, before received[0] is read.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].number, "+38641234567");
    EXPECT_EQ(received[0].text, "Jutri ni pouka, gospod Janez Novak.");
    ASSERT_EQ(SentRowCount(), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestSMS"), 1);
    // The gateway got the message under the same ID that is marked as a test, which ties the mark
    // to this message and not to some other row.
    EXPECT_EQ(received[0].id, std::optional<qint32>(qint32(db.ScalarInteger("SELECT ID FROM TestSMS"))));

    SentMessagesModel overview(db.Podatki());
    overview.Reload({});
    ASSERT_EQ(overview.rowCount(), 1);
    // Sent by the program's user: the computer's on a file.
    EXPECT_TRUE(overview.index(0).data().toString().endsWith("   +38641234567   preizkusno   Pošiljatelj: "
                                                             + db.Podatki().UserName()))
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
        // After the area code 041 come the digits 02345, five where six are needed.
        QTest::keyClicks(number, "041 02 345");
        QTest::mouseClick(RequireChild<QPushButton>(preview, "PosljiPreizkusno"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    ASSERT_EQ(BoxTitles(), QStringList({"Napaka"}));
    // The number is quoted as it was typed, spaces included, so the user can find the mistake in
    // it.
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text,
              "Preizkusnega sporočila ni mogoče poslati: številka »041 02 345« v omrežni skupini 041 ima 6 "
              "števk, vpisanih je 5.");
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
    EXPECT_EQ(SentRowCount(), 0);
}

} // namespace

namespace {

// The export as staff make it: a name typed without ".csv" into the file dialog.
TEST_F(PreviewTest, ExportWritesAnOwnerOnlyCsvAndAddsItsSuffix)
{
    Start();
    PrepareMessage();
    // Has no suffix; the box and the file below are expected to have ".csv" added.
    const QString base = QDir(db.Folder()).filePath("predogled");
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        // Armed inside the outer handler and before the click on "Izvozi", because the file dialog
        // in turn holds up that click. It is tied to the preview, the window it opens over.
        WhenModalShown("FileDialog", [&](QDialog& files) {
            auto* name = RequireChild<QLineEdit>(files, "fileNameEdit");
            QTest::keyClicks(name, base);
            QTest::keyClick(name, Qt::Key_Return);
        }, &preview);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "Izvozi"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    ASSERT_EQ(BoxTitles(), QStringList({"Predogled pošiljanja"}));
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text, "Predogled je zapisan v datoteko " + base + ".csv.");
    QFile written(base + ".csv");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Qt reports the rights of the current user beside those of the owner. They are masked out, so
    // that a file of mode 0600 leaves exactly the owner's read and write bits, and a right for the
    // group or others fails the comparison.
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(written.permissions() & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    // One line stands before the messages, so Luka's is at 1. The text was split at \n, and the \r
    // left at the end shows that lines end with both characters.
    EXPECT_EQ(lines.at(1), "Luka Novak;učenec;00386 30234567;Jutri ni pouka, Luka Novak.;1\r");
}

TEST_F(PreviewTest, PrintThroughTheDialogMakesAPdf)
{
    Start();
    PrepareMessage();
    const QString pdf = QDir(db.Folder()).filePath("predogled.pdf");
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        WhenModalShown("NatisniPredogled", [&](QDialog& print) {
            auto* dialog = qobject_cast<QPrintDialog*>(&print);
            ASSERT_NE(dialog, nullptr);
            // Printing goes to a file, so the test needs no printer.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            // Where the dialog has a file name field of its own, it gets the same path, so that
            // the field and the printer agree. It is cleared first because keyClicks() adds to the
            // text already there.
            if (auto* name = print.findChild<QLineEdit*>("filename")) {
                name->clear();
                QTest::keyClicks(name, pdf);
            }
            dialog->accept();
        }, &preview);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "Natisni"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so an empty file or one of another format
    // fails.
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}

struct BadGatewayCase {
    const char* name;
    // Passed to the gateway process when it starts; they make it refuse the login or close the
    // connection early.
    QStringList options;
    qint64 loggedRows; // the test message's row, kept where its text may have reached the gateway
};

using CaseTable::PrintTo;

// Built on PreviewTest, so the rows run with the same class and students as the tests above.
class TestSendToABadGateway : public PreviewTest, public ::testing::WithParamInterface<BadGatewayCase> {};

// No success box; a row that stays is marked as the test it was, so nobody takes
// it for a message to a parent.
TEST_P(TestSendToABadGateway, SaysItFailedAndKeepsTheMarkWithItsRow)
{
    GatewayProcess gateway(GetParam().options);
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    WhenModalShown("SendingPreviewForm", [&](QDialog& preview) {
        auto* number = RequireChild<QLineEdit>(preview, "PreizkusnaStevilka");
        QTest::mouseClick(number, Qt::LeftButton);
        // The international form with spaces, which has to lead to the same number as 041 234 567.
        QTest::keyClicks(number, "+386 41 234 567");
        QTest::mouseClick(RequireChild<QPushButton>(preview, "PosljiPreizkusno"), Qt::LeftButton);
        QTest::mouseClick(RequireChild<QPushButton>(preview, "BackToMain"), Qt::LeftButton);
    }, &Main());
    Click("Predogled");

    // This is the title of the box that reports success. The failure has to be told under another
    // title, and the next line makes sure that it is told at all.
    EXPECT_FALSE(BoxTitles().contains("Predogled pošiljanja")) << BoxTitles().join(", ").toStdString();
    EXPECT_FALSE(BoxTitles().isEmpty());
    EXPECT_EQ(SentRowCount(), GetParam().loggedRows) << MessageBox::ShownBoxes().last().text.toStdString();
    // The same count as in SentSMS: a row that stays has its mark, and a row taken back leaves no
    // mark behind.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestSMS"), GetParam().loggedRows);
    // Often nothing has arrived and the loop is empty; whatever did arrive must have gone to the
    // typed number.
    for (const StoredMessage& message : gateway.ReceivedMessages()) EXPECT_EQ(message.number, "+38641234567");
}

// The two closing rows stand on either side of the text: closed after 4, no row is kept, and
// closed after 6, the row stays, as the text may already be with the gateway.
INSTANTIATE_TEST_SUITE_P(Gateways, TestSendToABadGateway,
                         ::testing::Values(BadGatewayCase{"RefusedLogin", {"--refuse-logins"}, 0},
                                           BadGatewayCase{"ClosedAfterSmssend", {"--close-after", "4"}, 0},
                                           BadGatewayCase{"ClosedAfterTheText", {"--close-after", "6"}, 1}),
                         CaseName());

} // namespace
