// "Pošlji!" from the real main window against vt-gateway: what reaches the gateway,
// what SentSMS records, and the boxes the staff see.
#include "GatewayProcess.h"
#include "MainWindowDriver.h"

#include "data/Query.h"
#include "gateway/GatewayLine.h"
#include "widgets/SendingProgressDialog.h"
#include "CaseName.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct SentRow {
    qint32 id;
    QString number;
    QString text;
    int state;
};

QString DateText(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList BoxTitles()
{
    QStringList titles;
    for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes()) titles << box.title;
    return titles;
}

// One class: Luka's own and his father's flags are on, Eva's mother's flag is on
// and Eva's own number does not qualify, Nejc has no flag.
class SendingTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        TestStudent luka{"Luka", "Novak", classId, true, true, false};
        AddStudent(luka);
        TestStudent eva{"Eva", "Kos", classId, true, false, true};
        eva.studentPhone.number = "12345";
        eva.motherPhone = {1, 2, "456789"};
        eva.mothersName = "Marija";
        AddStudent(eva);
        AddStudent({"Nejc", "Zupan", classId});
        AddTemplate("Odsotnost", "Spoštovani -prejemnik-, -ucenec- -danes- ni bil pri pouku.");
    }

    QString SettingsPath() const { return QDir(db.Folder()).filePath("veltrano.ini"); }

    // Every student added, the template chosen and edited.
    void PrepareMessage()
    {
        Click("CheckAll");
        Click("FillTheListBox");
        ChooseEntry("TipSporocila", 0);
        auto* memo = Find<QPlainTextEdit>("TipSporocilaMemo");
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        // The dash is no letter to transliterate: it goes out as Windows-1250 byte 0x96.
        QTest::keyClicks(memo, " Hvala ");
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QStringLiteral("–"), Qt::NoModifier);
        QTest::keyClicks(memo, " razrednik.");
        ASSERT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
        MessageBox::ClearShownBoxes();
    }

    std::vector<SentRow> SentRows()
    {
        Query query(db.Podatki());
        query.SetSql("SELECT ID, RecepientNumber, SMSText, State FROM SentSMS ORDER BY ID");
        query.Open();
        std::vector<SentRow> rows;
        for (; !query.AtEnd(); query.Next())
            rows.push_back({query.ReadInteger("ID"), query.ReadText("RecepientNumber"), query.ReadText("SMSText"),
                            query.ReadInteger("State")});
        return rows;
    }
};

TEST_F(SendingTest, SendsEveryQualifyingPersonsMessageAndRecordsIt)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    const QStringList listBefore = ListRows();
    const QString textBefore = Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText();

    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Sprejeto"}));
    const QString question = MessageBox::ShownBoxes().at(0).text;
    EXPECT_TRUE(question.contains("Število sporočil: 3")) << question.toStdString();
    EXPECT_TRUE(question.contains("Število prejemnikov: 3")) << question.toStdString();
    const MessageBox::ShownBox& done = MessageBox::ShownBoxes().at(1);
    EXPECT_EQ(done.kind, MessageBox::Kind::Warning);
    EXPECT_EQ(done.text, "Sporočila so bila poslana!");

    // Students first, then fathers, then mothers.
    const std::vector<SentRow> rows = SentRows();
    const QStringList numbers = {"+38630234567", "+38630345678", "+38631456789"};
    ASSERT_EQ(rows.size(), 3u);
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].state, 0);
        EXPECT_EQ(rows[i].number, numbers[i]);
        EXPECT_EQ(received[i].number, rows[i].number);
        EXPECT_EQ(received[i].text, rows[i].text);
        EXPECT_EQ(received[i].id, rows[i].id);
    }
    // The gateway reads every line as Windows-1250: the dash arrived as the one byte 0x96.
    EXPECT_EQ(received[1].text, "Spostovani gospod Janez Novak, Luka Novak danes, " + DateText(0)
                                    + ", ni bil pri pouku. Hvala – razrednik.");
    EXPECT_EQ(rows[2].text,
              "Spostovani gospa Marija Kos, Eva Kos danes, " + DateText(0) + ", ni bil pri pouku. Hvala – razrednik.");

    // Nothing else in the window changes.
    EXPECT_EQ(ListRows(), listBefore);
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), textBefore);
    EXPECT_TRUE(Find<QCheckBox>("CBBase")->isChecked());
    EXPECT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
}

TEST_F(SendingTest, ExplicitFathersGetTheMessageWhateverTheirFlags)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    Click("CBBase");
    Click("CBFather");
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Sprejeto"}));
    QStringList numbers;
    for (const StoredMessage& message : gateway.ReceivedMessages()) numbers << message.number;
    EXPECT_EQ(numbers, QStringList({"+38630345678", "+38630345678", "+38630345678"}));
    EXPECT_EQ(SentRows().size(), 3u);
}

TEST_F(SendingTest, BrokenConnectionStopsTheRunAndTheBoxSaysHowFarItGot)
{
    // The login takes three lines and a message four: the gateway closes when the
    // second message begins.
    GatewayProcess gateway({"--close-after", "7"});
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Napaka"}));
    const QString text = MessageBox::ShownBoxes().last().text;
    EXPECT_TRUE(text.startsWith("Pošiljanje je bilo prekinjeno")) << text.toStdString();
    EXPECT_TRUE(text.contains("Strežniku predanih sporočil: 1 od 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Neposlanih: 2")) << text.toStdString();
    ASSERT_EQ(SentRows().size(), 1u);
    EXPECT_EQ(gateway.ReceivedMessages().size(), 1);
}

// The run waits on the job's thread: a timer of the window thread goes on firing
// while a gateway that fell silent after the login leaves "smssend" unanswered.
TEST_F(SendingTest, WindowThreadStaysResponsiveWhileTheRunWaitsOnASilentGateway)
{
    GatewayProcess gateway({"--silent-after", "3"});
    gateway.Settings().Save(SettingsPath());
    Start();
    PrepareMessage();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");
    timer.stop();

    // The reply wait alone is a second.
    EXPECT_GE(ticks, 20);
    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Napaka"}));
    const QString text = MessageBox::ShownBoxes().last().text;
    EXPECT_TRUE(text.contains("Strežnik ne odgovarja.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Strežniku predanih sporočil: 0 od 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Neposlanih: 3")) << text.toStdString();
    EXPECT_TRUE(SentRows().empty());
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

// The editor takes no text the gateway would have to refuse.
TEST_F(SendingTest, EditorRefusesATextBeyondTheGatewayLineLimit)
{
    Start();
    MessageBox::ClearShownBoxes();
    QApplication::clipboard()->setText(QString(kGatewayLineLimit + 1, u'a'));
    Find<QPlainTextEdit>("TipSporocilaMemo")->paste();
    EXPECT_TRUE(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText().isEmpty());
    ASSERT_EQ(BoxTitles(), QStringList({"Napaka"}));
    EXPECT_TRUE(MessageBox::ShownBoxes().at(0).text.contains(QString::number(kGatewayLineLimit)));

    QApplication::clipboard()->setText(QString(kGatewayLineLimit, u'a'));
    Find<QPlainTextEdit>("TipSporocilaMemo")->paste();
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText().size(), kGatewayLineLimit);
}

TEST_F(SendingTest, SettingsOthersMayReadWarnOnceAtStartAndAreStillUsed)
{
    GatewayProcess gateway;
    gateway.Settings().Save(SettingsPath());
    ASSERT_TRUE(QFile::setPermissions(SettingsPath(),
                                      QFile::permissions(SettingsPath()) | QFile::ReadGroup | QFile::ReadOther));
    Start();
    ASSERT_EQ(BoxTitles(), QStringList({"Opozorilo"}));
    const QString warning = MessageBox::ShownBoxes().at(0).text;
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(SettingsPath()))) << warning.toStdString();
    EXPECT_TRUE(warning.contains("chmod 600")) << warning.toStdString();
    EXPECT_FALSE(warning.contains(GatewayProcess::kKey)) << warning.toStdString();

    PrepareMessage();
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");
    EXPECT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Sprejeto"}));
    EXPECT_EQ(gateway.ReceivedMessages().size(), 3);
}

// Runs that send nothing: no SentSMS row, nothing at the gateway, no success box.
struct NothingSentCase {
    const char* name;
    QStringList gatewayOptions;
    enum class Settings { Good, Missing, BadPort } settings;
    MessageBox::Answer answer;
    QStringList titles;
    const char* lastText; // part of the last box's text
};

using CaseTable::PrintTo;

const NothingSentCase kNothingSentCases[] = {
    {"AnsweredNo", {}, NothingSentCase::Settings::Good, MessageBox::Answer::No, {"Potrditev pošiljanja"}, "3"},
    {"RefusedLogin",
     {"--refuse-logins"},
     NothingSentCase::Settings::Good,
     MessageBox::Answer::Yes,
     {"Potrditev pošiljanja", "Napaka"},
     ""},
    {"MissingSettings", {}, NothingSentCase::Settings::Missing, MessageBox::Answer::Yes, {"Napaka"}, "veltrano.ini"},
    {"BadPortInSettings", {}, NothingSentCase::Settings::BadPort, MessageBox::Answer::Yes, {"Napaka"}, "GatewayPort"},
};

class NothingSentTest : public SendingTest, public ::testing::WithParamInterface<NothingSentCase> {};

constexpr const char* kSecretKey = "skrivni-kljuc-42";

TEST_P(NothingSentTest, RecordsNothingAndShowsNoSuccessBox)
{
    const NothingSentCase& test = GetParam();
    GatewayProcess gateway(test.gatewayOptions);
    if (test.settings != NothingSentCase::Settings::Missing) {
        GatewaySettings settings = gateway.Settings();
        if (test.settings == NothingSentCase::Settings::BadPort) settings.handshakeKey = kSecretKey;
        settings.Save(SettingsPath());
        if (test.settings == NothingSentCase::Settings::BadPort) {
            QFile ini(SettingsPath());
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
            QByteArray content = ini.readAll();
            ini.close();
            content.replace(QByteArray("GatewayPort=") + QByteArray::number(gateway.Port()), "GatewayPort=port");
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(content);
        }
    }
    Start();
    PrepareMessage();
    MessageBox::SetNextAnswer(test.answer);
    Click("Poslji");

    EXPECT_EQ(BoxTitles(), test.titles);
    const QString lastText = MessageBox::ShownBoxes().last().text;
    EXPECT_TRUE(lastText.contains(QString::fromUtf8(test.lastText))) << lastText.toStdString();
    EXPECT_FALSE(lastText.contains(kSecretKey));
    EXPECT_TRUE(SentRows().empty());
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
    EXPECT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Runs, NothingSentTest, ::testing::ValuesIn(kNothingSentCases), CaseName());

// Six students' own messages against a gateway slow enough to press "Ustavi" in time.
class StopTest : public SendingTest {
protected:
    void SetUp() override
    {
        SendingTest::SetUp();
        const qint64 classId = AddClass("2", "a", "Bojan Černe");
        for (const char* surname : {"Arh", "Bizjak", "Cerar", "Dolenc", "Erjavec", "Fink"})
            AddStudent({"Ana", surname, classId, true});
    }
};

TEST_F(StopTest, UstaviEndsTheRunAfterTheMessageInHand)
{
    // Slow enough that a busy machine still sees every count before the next.
    GatewayProcess gateway({"--delay-ms", "100"});
    gateway.Settings().Save(SettingsPath());
    Start();
    ChooseEntry("ListRazredov", 1);
    Click("CheckAll");
    Click("FillTheListBox");
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), "Pozdravljeni");

    // While the run is on, the progress dialog is modal and takes its button. It is
    // gone once the run ends: only what it showed is kept, never the dialog itself.
    QString modalDuringRun;
    QString progressShown;
    int handedOverAtStop = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QPointer<SendingProgressDialog> dialog = Main().findChild<SendingProgressDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        // Any count from the first message on, short of the last: a poll may miss one.
        const QString shown = RequireChild<QLabel>(*dialog, "Stanje")->text();
        const int handedOver = shown.section(QStringLiteral(" od 6"), 0, 0).toInt();
        if (!shown.contains(QStringLiteral(" od 6")) || handedOver < 1 || handedOver > 5) return;
        watcher.stop();
        if (QWidget* modal = QApplication::activeModalWidget()) modalDuringRun = modal->objectName();
        progressShown = shown;
        handedOverAtStop = handedOver;
        QTest::mouseClick(RequireChild<QPushButton>(*dialog, "Ustavi"), Qt::LeftButton);
    });
    watcher.start();
    MessageBox::ClearShownBoxes();
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("Poslji");

    ASSERT_GE(handedOverAtStop, 1) << "the run ended before the progress showed a count: "
                                   << progressShown.toStdString();
    EXPECT_EQ(progressShown, QStringLiteral("%1 od 6").arg(handedOverAtStop));
    EXPECT_EQ(modalDuringRun, "SendingProgressDialog");
    ASSERT_EQ(BoxTitles(), QStringList({"Potrditev pošiljanja", "Pošiljanje ustavljeno"}));
    // The stop came after that message or during the next; the message in hand went
    // out whole, with its record and its ID line, and no other followed.
    const std::vector<SentRow> rows = SentRows();
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_GE(rows.size(), size_t(handedOverAtStop));
    ASSERT_LE(rows.size(), size_t(handedOverAtStop + 1));
    ASSERT_EQ(received.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(received[qsizetype(i)].id, rows[i].id);
    EXPECT_EQ(Main().findChild<SendingProgressDialog*>(), nullptr);
}

} // namespace
