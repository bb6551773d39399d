// The sent messages overview as the staff use it.
#include "CaseName.h"
#include "RequireChild.h"
#include "GatewayProcess.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "StoreRecord.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "windows/reports/SMSStatMgmnt.h"
#include "text/CsvReader.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"

#include <QLabel>
#include <QTimer>

#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Short waits, so that a test in which the gateway never answers ends quickly. Tests whose
// scripted replies are slow on purpose set longer ones.
constexpr GatewayTimings kShort{300, 300, 5000};

class SentMessagesWindowTest : public ::testing::Test {
protected:
    // The shown boxes are kept outside the window and outlive a test, so they are cleared here;
    // otherwise the counts of boxes checked below would include those of earlier tests.
    SentMessagesWindowTest()
    {
        MessageBox::ClearShownBoxes();
        mainWindow.setGeometry(100, 100, 800, 600);
        window.SetGatewayTimings(kShort);
    }
    // Hides the window while the database and the parent window still exist, as members are
    // destroyed after this body has run.
    ~SentMessagesWindowTest() override { window.hide(); }

    QListView* List() { return RequireChild<QListView>(window, "SMSListBox"); }
    // Counts the lines fetched so far, not the messages in the log: with 450 messages it is 200
    // right after showing.
    int LineCount() { return List()->model()->rowCount(); }
    QPlainTextEdit* Memo() { return RequireChild<QPlainTextEdit>(window, "SMSMemo"); }
    // Reads what the list holds at the moment and, unlike a user scrolling down, fetches no
    // further page.
    QStringList Lines()
    {
        QStringList lines;
        for (int row = 0; row < LineCount(); ++row) lines.append(List()->model()->index(row, 0).data().toString());
        return lines;
    }
    // Clicks a line as the mouse would. Qt::ControlModifier adds the line to those already chosen
    // instead of replacing them.
    void ClickLine(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex line = List()->model()->index(row, 0);
        // The line must be scrolled into view first, or its rectangle may lie outside the viewport
        // and the click would miss it.
        List()->scrollTo(line);
        // Item views take their mouse events on the viewport, and visualRect() is given in its
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, List()->visualRect(line).center());
    }
    // The click returns when the refresh is over, so a test can check the list in its next
    // statement. Whatever must happen during the refresh has to be set up before.
    void PressOsvezi() { QTest::mouseClick(RequireChild<QPushButton>(window, "Osvezi"), Qt::LeftButton); }
    // A failed assertion here leaves just this helper: it is recorded as a failure, but the
    // calling test goes on.
    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Takes the state and the time before the text, unlike the row it fills. It returns the new
    // ID, which is also the number under which the gateway is asked about the message. Each test
    // has a new database, so the first message stored gets ID 1, and the scripted replies count on
    // that.
    qint64 Message(const QString& number, qint64 state, const QDateTime& when, const QString& text)
    {
        return InsertSentMessage(db, {number, text, state, when});
    }
    // The window looks for the gateway's settings in the folder of the database, so a test that
    // needs a gateway writes them here before pressing a button.
    QString SettingsPath() const { return db.Folder() + QStringLiteral("/veltrano.ini"); }

    // The order of these three members matters. The window uses the database and has mainWindow as
    // its parent, so it is declared last and destroyed first. A QWidget deletes the children it
    // still has, and the window is a member that must not be deleted that way.
    TempDatabase db;
    QWidget mainWindow;
    TGetSMSStatus window{db.Podatki(), &mainWindow};
};

const QDateTime kMorning(QDate(2004, 3, 5), QTime(8, 15));

TEST_F(SentMessagesWindowTest, HasItsCaptionSizeAndControls)
{
    // The controls are looked up by object name, here and in the tests below, so renaming one in
    // the window breaks these lookups though nothing changes on screen.
    Show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pregled poslanih sporočil"));
    EXPECT_EQ(window.geometry().size(), QSize(780, 520));
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_EQ(window.findChild<QPushButton*>("Osvezi")->text(), QStringLiteral("Osveži"));
    EXPECT_NE(window.findChild<QWidget*>("PorociloGroupBox"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("GroupBox1"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("SMSPanel"), nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>("BackToMain")->text(), QStringLiteral("Nazaj v program"));
}

TEST_F(SentMessagesWindowTest, ChoosingTheThirdLineShowsTheTextOfTheThirdRow)
{
    // Sorted by state, time and number, the list reads "prva", "druga", "tretja", "četrta", while
    // "četrta" was stored first. Row 2 and the row below it therefore tell a right lookup from one
    // by position in the table.
    Message("+38641000001", 1, kMorning, "četrta");
    Message("+38641000002", 0, kMorning.addDays(1), "prva");
    Message("+38641000003", 0, kMorning, "tretja: šola odpade");
    Message("+38641000002", 0, kMorning, "druga");
    Show();
    ASSERT_EQ(LineCount(), 4);
    EXPECT_EQ(Lines()[2], QStringLiteral("Pošiljam: 05.03.2004, 08:15   +38641000003"));
    ClickLine(2);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("tretja: šola odpade"));
    // The keyboard chooses as well.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("četrta"));
}

// Every showing lists the log anew; the text shown stays until another line is chosen.
TEST_F(SentMessagesWindowTest, ShowingAgainListsTheNewestMessageFirstAndKeepsTheText)
{
    // The new message is a minute later, so it takes row 0 and pushes the chosen one to row 1. The
    // text must still be "prvo": it follows the message, not the row number.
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

// Created at start-up, the window reads nothing: a log that cannot be read is
// only an error once the window is shown.
TEST_F(SentMessagesWindowTest, CreationReadsNothingFromTheLog)
{
    // With a message in the log, a line count of 0 means that nothing was read; an empty log would
    // give 0 in either case.
    Message("+38641000001", 0, kMorning, "prvo");
    db.Exec(QStringLiteral("DROP TABLE Student"));
    EXPECT_NO_THROW(window.FormCreate());
    EXPECT_EQ(LineCount(), 0);
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

// Each line names who has its number today; the state, the period and the search
// narrow the list as they are changed.
TEST_F(SentMessagesWindowTest, LinesNameTheRecipientsAndTheFiltersNarrowThem)
{
    const qint64 classId = InsertClass(db, "5", "a", "Razrednik");
    StudentRow kos{"Jan", "Kos", classId, {1, 1, "234001"}};
    // The father's name is not set here. The "Janez" expected below is not the pupil's "Jan" but
    // comes from the default of StudentRow.
    kos.mothersName = "Ana";
    kos.motherPhone.number = "234003";
    // Both parents get the same number, so one line must name both, the father first.
    kos.fatherPhone.number = "234003";
    InsertStudent(db, kos);
    // Taken from the clock, because the period filter counts back from the current day and fixed
    // dates would drop out of it as time passes. The second message is a minute earlier, at 07:29,
    // and the third 400 days old, well outside a month.
    const QDateTime today(QDate::currentDate(), QTime(7, 30));
    Message("+38630234001", 1, today, "danes");
    Message("+38630234003", 2, today.addSecs(-60), "mami in oče");
    Message("+38630999999", 1, today.addDays(-400), "staro");
    Show();
    EXPECT_EQ(Lines(), (QStringList{"Poslano: " + today.toString("dd.MM.yyyy") + ", 07:30   +38630234001   Jan Kos",
                                    "Poslano: " + today.addDays(-400).toString("dd.MM.yyyy") + ", 07:30   +38630999999",
                                    "Neodposlano: " + today.toString("dd.MM.yyyy")
                                        + ", 07:29   +38630234003   Janez Kos (oče), Ana Kos (mati)"}));

    auto* states = window.findChild<QComboBox*>("StanjeFilter");
    EXPECT_EQ(states->currentText(), QStringLiteral("Vsa"));
    states->setFocus();
    // Three steps down from "Vsa" reach "Neodposlano". The keys go through the box as a user's
    // would, so the list is filtered by the change itself, with no button to press.
    for (int step = 0; step < 3; ++step) QTest::keyClick(states, Qt::Key_Down);
    EXPECT_EQ(states->currentText(), QStringLiteral("Neodposlano"));
    EXPECT_EQ(LineCount(), 1);
    // Back to the first entry, "Vsa", so that the next checks are not narrowed by the state as
    // well.
    QTest::keyClick(states, Qt::Key_Home);

    // The period is the last month unless changed: last year's message goes.
    auto* period = window.findChild<QCheckBox*>("Obdobje");
    // The click is aimed at the left edge, where the check mark is. A check box reacts just over
    // its mark and label, and the middle of a wide one can lie beyond them.
    QTest::mouseClick(period, Qt::LeftButton, {}, QPoint(4, period->height() / 2));
    ASSERT_TRUE(period->isChecked());
    EXPECT_EQ(LineCount(), 2);

    auto* search = window.findChild<QLineEdit*>("Iskanje");
    // The letters are typed one at a time, and the period is still on. "ana" is in the mother's
    // name, so the line of the shared number stays; "Jan Kos" does not contain it.
    QTest::keyClicks(search, "ana");
    EXPECT_EQ(Lines(), (QStringList{"Neodposlano: " + today.toString("dd.MM.yyyy")
                                    + ", 07:29   +38630234003   Janez Kos (oče), Ana Kos (mati)"}));
    ClickLine(0);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("mami in oče"));
    // keyClicks() adds to what is in the field, so it has to be emptied before the next search.
    search->clear();
    // The number as written at home, with a leading 0 and blanks, must find the stored
    // +38630234001.
    QTest::keyClicks(search, "030 234 001");
    EXPECT_EQ(LineCount(), 1);
    search->clear();
    QTest::keyClicks(search, "Zofka");
    EXPECT_EQ(LineCount(), 0);
}

// The list reads a page at a time: the keys that go to the end bring the rest.
TEST_F(SentMessagesWindowTest, GoingToTheEndOfTheListBringsTheNextPages)
{
    db.Exec(QStringLiteral("BEGIN"));
    // The times rise with i, so with the newest first the message "0" is the very last line, at
    // 08:15.
    for (int i = 0; i < 450; ++i) Message("+38641000001", 1, kMorning.addSecs(60 * i), QStringLiteral("%1").arg(i));
    db.Exec(QStringLiteral("COMMIT"));
    Show();
    EXPECT_EQ(LineCount(), 200);
    List()->setFocus();
    // Each press goes to the end of what is loaded, which brings the next page: 200 lines, then
    // 400, then 450. One more press reaches the last line, so five are more than enough; the spare
    // ones must change nothing.
    for (int press = 0; press < 5; ++press) QTest::keyClick(List(), Qt::Key_End);
    ASSERT_EQ(LineCount(), 450);
    EXPECT_EQ(Lines().last(), QStringLiteral("Poslano: 05.03.2004, 08:15   +38641000001"));
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("0"));
}

TEST_F(SentMessagesWindowTest, LogThatCannotBeReadIsShownAsAnErrorWithAnEmptyList)
{
    Message("+38641000001", 0, kMorning, "prvo");
    Show();
    // The list was filled once before the table is dropped, so the 0 lines checked below mean that
    // the failed reading emptied it. The single box shows that the first showing raised no error.
    window.hide();
    db.Exec(QStringLiteral("DROP TABLE SentSMS"));
    Show();
    EXPECT_EQ(LineCount(), 0);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
}

TEST_F(SentMessagesWindowTest, OsveziStoresTheGatewaysStatesAndListsThemAnew)
{
    // After the refresh each of the three has another state: the first goes from 0 to 1, the
    // second from 0 to 2 and the third from 2 to 0. The third shows that a message stored as
    // undelivered is asked about too.
    const qint64 delivered = Message("+38641000001", 0, kMorning.addSecs(120), "a");
    const qint64 undelivered = Message("+38641000002", 0, kMorning.addSecs(60), "b");
    const qint64 stillSending = Message("+38641000003", 2, kMorning, "c");
    QTemporaryDir folder;
    const QString store = folder.filePath("store.txt");
    QFile file(store);
    file.open(QIODevice::WriteOnly);
    qint64 serial = 0;
    // The records share one number and text, which do not fit the second and third message. The
    // states still reach the right rows, so the ID alone ties a record to its message.
    for (const auto& [id, state] : QList<std::pair<qint64, int>>{{delivered, 1}, {undelivered, 2}, {stillSending, 0}})
        file.write(FormatStoreRecord({++serial, GatewayProcess::kAccount, qint32(id), state,
                                      QDateTime::currentDateTime(), "+38641000001", "a"}));
    // Closed before the gateway starts, so that the records are written out of the buffer when the
    // other process reads the file.
    file.close();
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});
    gateway.WriteSettings(SettingsPath());
    Show();
    EXPECT_EQ(Lines(),
              (QStringList{"Pošiljam: 05.03.2004, 08:17   +38641000001", "Pošiljam: 05.03.2004, 08:16   +38641000002",
                           "Neodposlano: 05.03.2004, 08:15   +38641000003"}));

    PressOsvezi();

    // The order changes along with the states: the message that came last is now the one still
    // being sent and stands first.
    EXPECT_EQ(Lines(),
              (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000003", "Poslano: 05.03.2004, 08:17   +38641000001",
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
    // Stored after the list was shown. Had the refused refresh listed the log anew, the count
    // below would be 2 instead of 1.
    Message("+38641000002", 0, kMorning, "b");

    PressOsvezi();

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
    EXPECT_EQ(LineCount(), 1);
}

// States stored before the gateway fell silent are listed; the error says which message.
TEST_F(SentMessagesWindowTest, SilentGatewayEndsTheRefreshWithAnErrorAndListsWhatWasStored)
{
    // Message 1 is also the newer one, so it is asked about first whether the refresh goes by ID
    // or by the order of the list.
    Message("+38641000001", 0, kMorning.addSecs(60), "a");
    Message("+38641000002", 0, kMorning, "b");
    ScriptedPeer peer;
    // One reply is scripted, "1 1": message 1 has state 1. The question about message 2 gets no
    // answer, so the refresh ends when the wait set in the fixture runs out.
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n");
    peer.Start();
    GatewaySettings settings = peer.Settings();
    settings.Save(SettingsPath());
    Show();

    PressOsvezi();

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text,
              QStringLiteral("Strežnik ni odgovoril na poizvedbo o stanju sporočila 2."));
    // The state of message 1 was stored before the silence, so the list is read anew although the
    // refresh failed, and the message moves down to "Poslano".
    EXPECT_EQ(Lines(),
              (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000002", "Poslano: 05.03.2004, 08:16   +38641000001"}));
}

TEST_F(SentMessagesWindowTest, MissingSettingsFileIsShownAndNothingIsAsked)
{
    // No settings are written to the folder of the database, which is all this test needs to leave
    // the window without a gateway.
    Message("+38641000001", 0, kMorning, "a");
    Show();
    PressOsvezi();
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_TRUE(MessageBox::ShownBoxes()[0].text.contains(QStringLiteral("veltrano.ini")))
        << MessageBox::ShownBoxes()[0].text.toStdString();
    // The stored state is read directly, since the list was not necessarily read anew after the
    // error.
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
    // The scripted answers are held back so that the progress can be watched, the second one
    // longest: it has to leave time for the click on "Ustavi". The third would be used just if the
    // stop failed.
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\n1 1\r\nEND\r\n", 100)
        .Reply(9, "BEGIN\r\n2 2\r\nEND\r\n", 400)
        .Reply(12, "BEGIN\r\n3 1\r\nEND\r\n", 100);
    peer.Start();
    peer.Settings().Save(SettingsPath());
    // The second reply is held back by more than the fixture's short waits allow, and the refresh
    // would end with an error instead of being stopped.
    window.SetGatewayTimings({5000, 5000, 5000});
    Show();
    QStringList seen;
    QString title;
    // PressOsvezi() does not return until the refresh is over, so the dialog can be watched from a
    // timer alone, which fires while the refresh runs its event loop.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<SendingProgressDialog*>();
        // The timer starts before the refresh, so the first ticks may find no dialog or one not
        // yet visible.
        if (!dialog || !dialog->isVisible()) return;
        title = dialog->windowTitle();
        const QString text = RequireChild<QLabel>(*dialog, "Stanje")->text();
        // The timer ticks much more often than the text changes, so a text is noted just when it
        // differs from the last one.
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
    // Message 2 has its new state, so the answer being waited for was still used after the stop,
    // while message 3 stays as it was.
    EXPECT_EQ(Lines(),
              (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000003", "Poslano: 05.03.2004, 08:17   +38641000001",
                           "Neodposlano: 05.03.2004, 08:16   +38641000002"}));
    // The last question was about message 2, followed by a proper "exit": message 3 was never
    // asked about, and the connection was not simply dropped.
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("smsstat\r2\r2\rexit\r"));
}

TEST_F(SentMessagesWindowTest, OsveziNamesTheMessagesWhoseRepliesCouldNotBeUsedAndWhatToDo)
{
    Message("+38641000001", 0, kMorning.addSecs(120), "a");
    Message("+38641000002", 0, kMorning.addSecs(60), "b");
    const qint64 third = Message("+38641000003", 0, kMorning, "c");
    ScriptedPeer peer;
    // Three answers to the questions about 1, 2 and 3. The first has a state that is not known, 7.
    // The second speaks of message 3 when 2 was asked about. The third has the same text as the
    // second and is accepted, because now it answers the right question.
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\n1 7\r\nEND\r\n")
        .Reply(9, "BEGIN\r\n3 1\r\nEND\r\n")
        .Reply(12, "BEGIN\r\n3 1\r\nEND\r\n");
    peer.Start();
    peer.Settings().Save(SettingsPath());
    window.SetGatewayTimings({5000, 5000, 5000});
    Show();

    PressOsvezi();

    // The two bad replies are gathered into one box at the end instead of one box each, and they
    // do not stop the refresh.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Osveževanje stanj sporočil"));
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text,
              QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: 2\n"
                             "– 05.03.2004, 08:17, +38641000001: »1 7« (stanje 7 ni znano)\n"
                             "– 05.03.2004, 08:16, +38641000002: »3 1« (odgovor je o sporočilu 3)\n"
                             "Ta sporočila so ostala v dosedanjem stanju. Pozneje znova kliknite »Osveži«; če strežnik "
                             "še vedno tako odgovarja, te vrstice pokažite njegovemu upravljavcu."));
    // The usable reply after the two bad ones was still stored.
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT State FROM SentSMS WHERE ID = %1").arg(third)), 1);
}

// The text shown belongs to a line of the list: it goes when the line leaves the
// list, and stays with the line while the list is read anew around it.
TEST_F(SentMessagesWindowTest, TheTextGoesWhenItsLineLeavesTheList)
{
    Message("+38641000001", 0, kMorning.addSecs(60), "prvo");
    Message("+38641000002", 1, kMorning, "drugo");
    Show();
    ClickLine(0);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("prvo"));
    auto* search = window.findChild<QLineEdit*>("Iskanje");
    // Both numbers contain these digits, so the list is read anew with each key but keeps both
    // lines, and the chosen line must stay chosen.
    QTest::keyClicks(search, "4100000");
    EXPECT_EQ(LineCount(), 2);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("prvo"));
    EXPECT_EQ(List()->selectionModel()->selectedIndexes().size(), 1);
    // The search is now "41000002", which the chosen line's number does not contain. The line
    // leaves the list and its text must go with it.
    QTest::keyClicks(search, "2");
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("Poslano: 05.03.2004, 08:15   +38641000002")});
    EXPECT_EQ(Memo()->toPlainText(), QString());
    // Back in the list, the line is not chosen again by itself.
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(LineCount(), 2);
    EXPECT_EQ(Memo()->toPlainText(), QString());
    ClickLine(1);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("drugo"));
}

// "Pošlji znova" is offered for chosen lines that did not arrive; it asks first
// (default "Ne"), then sends again only what the gateway does not hold. The gateway
// does not know the undelivered one, and its text may have reached it: that is asked
// apart (default "Ne"). A line sent again shows its mark and is offered no more.
TEST_F(SentMessagesWindowTest, PosljiZnovaAsksAndSendsAgainWhatTheGatewayDoesNotHold)
{
    // The gateway's file will hold this message and the third one, both as delivered, but not the
    // second. The three stand for the cases that matter: already delivered, unknown to the
    // gateway, and delivered without the window knowing it yet.
    const qint64 delivered = Message("+38641000001", 1, kMorning.addSecs(120), "prišlo");
    Message("+38641000002", 2, kMorning.addSecs(60), "ni prišlo");
    const qint64 arrivedMeanwhile = Message("+38641000003", 0, kMorning, "prišlo medtem");
    // The message sent again is recorded as hers; the old one named nobody.
    db.Podatki().SetUserName("tajnica");
    QTemporaryDir folder;
    const QString store = folder.filePath("store.txt");
    QFile file(store);
    file.open(QIODevice::WriteOnly);
    file.write(
        FormatStoreRecord({1, GatewayProcess::kAccount, qint32(delivered), 1, kMorning, "+38641000001", "prišlo"}));
    file.write(FormatStoreRecord(
        {2, GatewayProcess::kAccount, qint32(arrivedMeanwhile), 1, kMorning, "+38641000003", "prišlo medtem"}));
    file.close();
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});
    gateway.WriteSettings(SettingsPath());
    Show();
    ASSERT_EQ(Lines(),
              (QStringList{"Pošiljam: 05.03.2004, 08:15   +38641000003", "Poslano: 05.03.2004, 08:17   +38641000001",
                           "Neodposlano: 05.03.2004, 08:16   +38641000002"}));
    auto* resend = window.findChild<QPushButton*>("PosljiZnova");
    EXPECT_EQ(resend->text(), QStringLiteral("Pošlji znova"));
    // Nothing is chosen yet, so there is nothing to send again. The delivered line clicked next
    // must not enable the button either.
    EXPECT_FALSE(resend->isEnabled());
    ClickLine(1);
    EXPECT_FALSE(resend->isEnabled());
    ClickLine(0);
    // Adds row 2 to row 0, so both lines that did not arrive are chosen. The text shown is that of
    // the line clicked last.
    ClickLine(2, Qt::ControlModifier);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("ni prišlo"));
    ASSERT_TRUE(resend->isEnabled());

    // No answer has been set, so the question gets its default, "Ne": one box appears and the
    // gateway still has its two messages.
    QTest::mouseClick(resend, Qt::LeftButton);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].kind, MessageBox::Kind::Question);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text, QStringLiteral("Ponovno poslati 2 sporočili?"));
    EXPECT_EQ(gateway.ReceivedMessages().size(), 2);
    EXPECT_EQ(LineCount(), 3);

    // One answer is set for two questions. It goes to the first, and the question about the
    // message that may have arrived falls back to "Ne".
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    QTest::mouseClick(resend, Qt::LeftButton);

    // The boxes add up over the test: the question refused before, the same one now answered with
    // "Da", the question asked apart, and the result.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 4);
    EXPECT_EQ(MessageBox::ShownBoxes()[2].kind, MessageBox::Kind::Question);
    EXPECT_EQ(MessageBox::ShownBoxes()[2].text,
              QStringLiteral("Strežnik je morda že prejel nekaj teh sporočil (število: 1), ker se je pošiljanje "
                             "prekinilo po besedilu. Jih pošljem še enkrat?"));
    EXPECT_EQ(MessageBox::ShownBoxes()[3].text,
              QStringLiteral("Poslanih znova: 0 od 2\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): "
                             "1\nIzpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: 1"));
    EXPECT_EQ(gateway.ReceivedMessages().size(), 2);
    // The third message has meanwhile become "Poslano", which puts two lines above the undelivered
    // one, so that one is still at row 2.
    ClickLine(2);
    ASSERT_TRUE(resend->isEnabled());

    MessageBox::SetNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    QTest::mouseClick(resend, Qt::LeftButton);

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 7);
    EXPECT_EQ(MessageBox::ShownBoxes()[6].title, QStringLiteral("Ponovno pošiljanje"));
    EXPECT_EQ(MessageBox::ShownBoxes()[6].text, QStringLiteral("Poslanih znova: 1 od 1"));
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    // Stops the test if nothing was sent, because received[2] would then be past the end.
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[2].number, QStringLiteral("+38641000002"));
    EXPECT_EQ(received[2].text, QStringLiteral("ni prišlo"));
    // The states the gateway gave are stored, and the new message stands first.
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4);
    // The new message has the time of this run, so just the start and the end of its line can be
    // compared.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Pošiljam: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("   +38641000002   Pošiljatelj: tajnica"))) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1),
              (QStringList{"Poslano: 05.03.2004, 08:17   +38641000001", "Poslano: 05.03.2004, 08:15   +38641000003",
                           "Neodposlano: 05.03.2004, 08:16   +38641000002   (poslano znova kot sporočilo 4)"}));
    // The old line is now the last of four. It is still "Neodposlano", and the mark of having been
    // sent again is what keeps the button off.
    ClickLine(3);
    EXPECT_FALSE(resend->isEnabled());
}

// A database that can no longer be written (made read-only after the list was shown)
// stops "Pošlji znova" with a Slovenian error before anything reaches the gateway.
struct ReadOnlyResendCase {
    const char* name;
    bool gatewayKnowsIt; // it holds the message as undelivered, so its state is stored first
    // The full text of the last box. It is compared as std::string, which a failing test prints as
    // readable text.
    const char* shown;
};

using CaseTable::PrintTo;

// Takes over the whole window fixture and adds the parameter, so the same helpers work for both
// cases.
class ReadOnlyResendTest : public SentMessagesWindowTest, public ::testing::WithParamInterface<ReadOnlyResendCase> {};

TEST_P(ReadOnlyResendTest, SendsNothingAndSaysWhy)
{
    const qint64 lost = Message("+38641000002", 2, kMorning, "ni prišlo");
    QTemporaryDir folder;
    const QString store = folder.filePath("store.txt");
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In the other case the file is still created but stays empty, so the gateway starts with a
    // store that holds nothing.
    if (GetParam().gatewayKnowsIt)
        file.write(
            FormatStoreRecord({1, GatewayProcess::kAccount, qint32(lost), 2, kMorning, "+38641000002", "ni prišlo"}));
    file.close();
    GatewayProcess gateway({"--store", store});
    gateway.WriteSettings(SettingsPath());
    // Holds 1 or 0 according to the case, so the check at the end compares with the start and not
    // with a fixed number.
    const int before = int(gateway.ReceivedMessages().size());
    Show();
    ClickLine(0);
    auto* resend = RequireChild<QPushButton>(window, "PosljiZnova");
    ASSERT_TRUE(resend->isEnabled());

    // Taken away after the settings were written to this folder and the list was shown, as both
    // need the database as it was. The folder is made read-only along with the file because a
    // database file may need further files beside it for a write. The two objects last to the end
    // of the test, so the checks below run in the same state.
    const WithoutWriteAccess readOnlyFile(db.Path());
    const WithoutWriteAccess readOnlyFolder(db.Folder());
    // A message the gateway does not know may be out: "Da" to that question too.
    MessageBox::SetNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
    QTest::mouseClick(resend, Qt::LeftButton);

    // If the gateway knows the message, there is one question and then the error. If it does not,
    // the question whether to send a text that may have arrived comes in between.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), GetParam().gatewayKnowsIt ? 2 : 3);
    EXPECT_EQ(MessageBox::ShownBoxes().last().title, QStringLiteral("Napaka"));
    EXPECT_EQ(MessageBox::ShownBoxes().last().text.toStdString(), GetParam().shown);
    EXPECT_EQ(gateway.ReceivedMessages().size(), before);
    // No row was added. The new message has to be recorded before it is sent, which is why a
    // failed write leaves the gateway untouched.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 1);
}

// The write fails at a different step in each case. An unknown message fails when its new row is
// recorded, so the result counts 0 of 1 sent and names the number. A message held as undelivered
// fails earlier, when its state is stored, so the resending does not begin and the text names
// message 1.
INSTANTIATE_TEST_SUITE_P(
    Databases, ReadOnlyResendTest,
    ::testing::Values(ReadOnlyResendCase{"GatewayDoesNotKnowIt", false,
                                         "Poslanih znova: 0 od 1\n\nPošiljanje je bilo prekinjeno: sporočila za "
                                         "+38641000002 ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                                         "baza je samo za branje (datoteke ali njene mape ni mogoče spreminjati), zato "
                                         "sprememba ni shranjena), zato od njega ni bilo poslano nič.\nNeposlanih: 1"},
                      ReadOnlyResendCase{"GatewayHoldsItUndelivered", true,
                                         "Nobeno sporočilo ni bilo poslano znova: Stanja sporočila 1 ni bilo mogoče "
                                         "shraniti: Napaka v bazi podatkov: baza je samo za branje (datoteke ali "
                                         "njene mape ni mogoče spreminjati), zato sprememba ni shranjena"}),
    CaseName());

// Opening the overview is a reading: on a read-only file it still shows the log,
// and the window says once that the reading is not in the record of processing.
TEST_F(SentMessagesWindowTest, OnAReadOnlyFileTheOverviewShowsTheLogAndSaysOnceItIsNotRecorded)
{
    Message("+38641000001", 1, kMorning, "prišlo");
    const WithoutWriteAccess readOnlyFile(db.Path());
    const WithoutWriteAccess readOnlyFolder(db.Folder());
    // The window is opened twice because the note is to appear once for the window, not once for
    // each showing. The line must be listed both times.
    for (int opening = 0; opening < 2; ++opening) {
        Show();
        EXPECT_EQ(Lines().size(), 1);
        window.hide();
    }
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title.toStdString(), "Dnevnik obdelave");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text.toStdString(),
              "Branja ni bilo mogoče zapisati v dnevnik obdelave, ker baze podatkov ni mogoče spreminjati. Podatki "
              "so prikazani, vendar to branje ni zabeleženo.");
}

// "Izvozi v datoteko …" writes what the list shows under its filter.
TEST_F(SentMessagesWindowTest, IzvoziWritesTheListedLinesToTheChosenFile)
{
    Message("+38641000001", 1, kMorning, "prišlo");
    // The semicolon in the text is deliberate: the export must write it so that reading the file
    // back gives one field and not two.
    Message("+38641000002", 2, kMorning, "ni prišlo; žal");
    QTemporaryDir folder;
    const QString path = folder.filePath("izvoz.csv");
    QString suggested;
    // Stands in for the file dialog, which would wait for a user. It notes the name the window
    // offers and returns the path in the temporary folder.
    window.SetExportPathChooser([&](QWidget*, const QString& offered) {
        suggested = offered;
        return path;
    });
    Show();
    auto* states = window.findChild<QComboBox*>("StanjeFilter");
    states->setFocus();
    // Three steps down reach "Neodposlano", so one of the two messages is listed and the export
    // must leave the other out.
    for (int step = 0; step < 3; ++step) QTest::keyClick(states, Qt::Key_Down);
    auto* exportButton = window.findChild<QPushButton*>("Izvozi");
    EXPECT_EQ(exportButton->text(), QStringLiteral("Izvozi v datoteko …"));

    QTest::mouseClick(exportButton, Qt::LeftButton);

    EXPECT_TRUE(suggested.endsWith(".csv")) << suggested.toStdString();
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Izvoz"));
    EXPECT_TRUE(MessageBox::ShownBoxes()[0].text.startsWith(QStringLiteral("Izvoženih sporočil: 1\n")))
        << MessageBox::ShownBoxes()[0].text.toStdString();
    const CsvTable table = ReadCsvFile(path);
    // Two rows are the heading and the one listed message; a filter that was ignored would give
    // three.
    ASSERT_EQ(table.rows.size(), 2);
    // The number is written with 00386 and a blank instead of the plus sign. The text comes back
    // whole, with its semicolon.
    EXPECT_EQ(table.rows[1], (QStringList{"05.03.2004", "08:15", "00386 41000002", "", "Neodposlano", "ni prišlo; žal", ""}));
}

// A file that cannot be written is an error, and the window stays as it was.
TEST_F(SentMessagesWindowTest, IzvoziToAFolderThatIsNotThereShowsTheError)
{
    Message("+38641000001", 1, kMorning, "prišlo");
    QTemporaryDir folder;
    // The folder "ni" does not exist inside the temporary one, so the file cannot be created
    // there.
    window.SetExportPathChooser([&](QWidget*, const QString&) { return folder.filePath("ni/izvoz.csv"); });
    Show();
    QTest::mouseClick(window.findChild<QPushButton*>("Izvozi"), Qt::LeftButton);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
    // The box must name the file, so the user can tell which export failed.
    EXPECT_TRUE(MessageBox::ShownBoxes()[0].text.contains(QStringLiteral("izvoz.csv")))
        << MessageBox::ShownBoxes()[0].text.toStdString();
    EXPECT_EQ(LineCount(), 1);
}

} // namespace
