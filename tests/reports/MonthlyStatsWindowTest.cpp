// The monthly statistics window as the staff use it.
#include "RequireChild.h"
#include "GatewayProcess.h"
#include "ScriptedPeer.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "windows/reports/MonStatMgmnt.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "CaseName.h"

#include <QTimer>
#include <tuple>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The fixture's constructor hands these to each window. The pauses scripted in the peers below,
// 150 and 200, are smaller than each of the three values, so keep that distance when changing
// either side.
constexpr GatewayTimings kShort{300, 300, 5000};

// Takes the backend as a constructor argument instead of reading a test parameter itself, since
// the derived fixtures have different parameter types: a plain Backend, or a tuple of Backend and
// case.
class MonthlyStatsWindowBase : public ::testing::Test {
protected:
    // The list of shown boxes is static and outlives a test, so it is emptied first. The fixed
    // date in June 2005 keeps the year list at 2003 to 2005 whatever day the tests run.
    explicit MonthlyStatsWindowBase(Backend backend) : db(backend)
    {
        MessageBox::ClearShownBoxes();
        window.SetGatewayTimings(kShort);
        window.SetReportFilePath(ReportPath());
        window.FillYearList(QDate(2005, 6, 15));
    }
    // Runs before the members are destroyed, so the window is hidden while its database and its
    // parent still exist.
    ~MonthlyStatsWindowBase() override { window.hide(); }

    QComboBox* Years() { return RequireChild<QComboBox>(window, "LetoGB"); }
    QComboBox* Months() { return RequireChild<QComboBox>(window, "MesecGB"); }
    QPushButton* Query() { return RequireChild<QPushButton>(window, "UrediSMS"); }
    QTextBrowser* Browser() { return RequireChild<QTextBrowser>(window, "MonthlyStatsBrowser"); }
    // The fixture never creates the cache subfolder, so a test that finds a report there also
    // shows that the folder was made during the fetch.
    QString ReportPath() const { return folder.filePath("cache/monthly-report.htm"); }
    // Where the window looks for the gateway's settings: beside a file, in the home for a server.
    QString SettingsPath() { return GatewaySettings::PathIn(db.Podatki().SettingsFolder()); }
    // A file that does not exist reads as empty bytes here, so a test that means "no file" asks
    // QFile::exists instead.
    QByteArray ReportFile() const
    {
        QFile file(ReportPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Opens the drop-down list and clicks the entry, as the staff choose.
    void Choose(QComboBox* list, const QString& item)
    {
        // An ASSERT returns only from the function it stands in, and that function must return
        // void. After a failure here the calling test still goes on with its next line.
        ASSERT_NE(list, nullptr);
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        // The popup and the mouse click need a window that is really on the screen. A second
        // choice in the same test finds it visible and skips this.
        if (!window.isVisible()) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // Scrolls before measuring: visualRect is relative to the viewport, and for an entry
        // outside the visible part the click would land beside the list.
        view->scrollTo(view->model()->index(index, list->modelColumn()));
        const QRect entry = view->visualRect(view->model()->index(index, list->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        // Shows that the click took effect, so a missed entry fails here and not later as a
        // puzzling report.
        ASSERT_EQ(list->currentText(), item);
    }
    // Gives the period 200409, which the recorded line is later compared with.
    void ChooseSeptember2004()
    {
        Choose(Years(), "2004");
        Choose(Months(), "September");
    }
    // A peer that accepts the login and answers the period with page.
    void PeerWithReport(ScriptedPeer& peer, const QByteArray& page, int periodLine = 5)
    {
        peer.AcceptLogin().Reply(periodLine - 1, "OK\r\n").Reply(periodLine, page);
        peer.Start();
        // Overwrites the settings of an earlier peer, which is how a test points the same window
        // at another gateway between two clicks.
        peer.Settings().Save(SettingsPath());
    }

    QTemporaryDir folder;
    TempDatabase db;
    QWidget mainWindow;
    // Declared last because it is built from db and mainWindow, and so that it is destroyed first.
    // The window is a member, not a heap object: if mainWindow went first, it would delete its
    // child and the member would then be destroyed a second time.
    TMonthlyStatsForm window{db.Podatki(), &mainWindow};
};

class MonthlyStatsWindowTest : public MonthlyStatsWindowBase, public ::testing::WithParamInterface<Backend> {
protected:
    MonthlyStatsWindowTest() : MonthlyStatsWindowBase(GetParam()) {}
};

TEST_P(MonthlyStatsWindowTest, HasItsCaptionSizeControlsAndAnEmptyView)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statistika po mesecih"));
    EXPECT_EQ(window.geometry().size(), QSize(585, 515));
    EXPECT_EQ(Years()->lineEdit()->placeholderText(), QStringLiteral("Izberite leto:"));
    EXPECT_EQ(Months()->lineEdit()->placeholderText(), QStringLiteral("Izberite mesec"));
    EXPECT_EQ(Query()->text(), QStringLiteral("Pošlji poizvedbo"));
    // Nothing has been chosen yet, so there is no period to send.
    EXPECT_FALSE(Query()->isEnabled());
    EXPECT_TRUE(Browser()->toPlainText().isEmpty());
    // With openLinks off, QTextBrowser only emits anchorClicked and does not load the target;
    // openExternalLinks would hand it to the desktop.
    EXPECT_FALSE(Browser()->openLinks());
    EXPECT_FALSE(Browser()->openExternalLinks());
    for (const char* name : {"TemplateGB", "LetoLabel", "MesecLabel", "SMSPanel", "PorociloGroupBox", "BackGroupBox"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
}

TEST_P(MonthlyStatsWindowTest, YearListFor2005HoldsThreeYearsAndTheMonthListTwelve)
{
    QStringList years;
    for (int i = 0; i < Years()->count(); ++i) years.append(Years()->itemText(i));
    EXPECT_EQ(years, (QStringList{"2003", "2004", "2005"}));
    // An index of -1 means no entry is current, which lets the placeholder text show instead of a
    // preselected year.
    EXPECT_EQ(Years()->currentIndex(), -1);
    ASSERT_EQ(Months()->count(), 12);
    EXPECT_EQ(Months()->itemText(0), QStringLiteral("Januar"));
    EXPECT_EQ(Months()->itemText(11), QStringLiteral("December"));
    EXPECT_EQ(Months()->currentIndex(), -1);
}

TEST_P(MonthlyStatsWindowTest, QueryIsEnabledOnlyWithBothAYearAndAMonthChosen)
{
    Choose(Years(), "2004");
    EXPECT_FALSE(Query()->isEnabled());
    Choose(Months(), "Marec");
    EXPECT_TRUE(Query()->isEnabled());
    // Text typed over a choice is no choice.
    Years()->setEditText("2004x");
    // setEditText changes the text but leaves the current index on 2004, so an index check alone
    // would still enable the button. The text has to match an entry too.
    EXPECT_FALSE(Query()->isEnabled());
    Choose(Years(), "2005");
    EXPECT_TRUE(Query()->isEnabled());
    // The index still points at March here; the empty text is what has to disable the button.
    Months()->setEditText("");
    EXPECT_FALSE(Query()->isEnabled());
}

TEST_P(MonthlyStatsWindowTest, OnlyAMonthChosenCannotBeSent)
{
    // The other order of choosing: a month without a year is no more a period than a year without
    // a month.
    Choose(Months(), "Oktober");
    EXPECT_FALSE(Query()->isEnabled());
}

struct PeriodCase {
    const char* name; // the month
    const char* month;
    // The six digits expected on the wire: the year, then the month padded to two digits, so
    // September 2004 is 200409.
    QByteArray periodLine;
};

class ChosenPeriodTest : public MonthlyStatsWindowBase,
                         public ::testing::WithParamInterface<std::tuple<Backend, PeriodCase>> {
protected:
    ChosenPeriodTest() : MonthlyStatsWindowBase(std::get<0>(GetParam())) {}
    const PeriodCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ChosenPeriodTest, GoesToTheGatewayAsYearAndTwoDigitMonth)
{
    ScriptedPeer peer;
    // The page's content does not matter here; only the lines the peer received are compared.
    PeerWithReport(peer, "<html><body>x</body></html>");
    Choose(Years(), "2004");
    Choose(Months(), Case().month);
    QTest::mouseClick(Query(), Qt::LeftButton);
    // Compares the whole conversation, so an extra, missing or reordered line fails as well. The
    // window's lines end in a lone "\r", while the peer's replies end in "\r\n".
    EXPECT_EQ(peer.ReceivedWhenClosed(), "login\r1001\r1475192778\rreport\r" + Case().periodLine + "\rexit\r");
}

// September needs the leading zero, October is the first month without one, and December is the
// last entry in the list.
INSTANTIATE_TEST_SUITE_P(Months, ChosenPeriodTest,
                         ::testing::Combine(BothBackends(), ::testing::Values(PeriodCase{"September", "September", "200409"},
                                                                               PeriodCase{"Oktober", "Oktober", "200410"},
                                                                               PeriodCase{"December", "December", "200412"})),
                         BackendAndCaseName());

TEST_P(MonthlyStatsWindowTest, ReportInTwoPiecesIsWrittenWholeAndShown)
{
    ScriptedPeer peer;
    peer.AcceptLogin()
        .Reply(4, "OK\r\n")
        .Reply(5, "<html><body><p>Poslanih: 12, ")
        .Reply(5, "dostavljenih: 11</p></body></html>", 150);
    peer.Start();
    peer.Settings().Save(SettingsPath());
    ChooseSeptember2004();
    // The click returns only when the fetch has ended, so the results can be checked on the next
    // line without waiting.
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    // The scripted page has no line end after the closing tag, yet the file is expected to have
    // one.
    EXPECT_EQ(ReportFile(), "<html><body><p>Poslanih: 12, dostavljenih: 11</p></body></html>\r\n");
    EXPECT_EQ(Browser()->toPlainText().trimmed(), QStringLiteral("Poslanih: 12, dostavljenih: 11"));
    // A fetch is itself recorded, as action 7 with the period as its detail, and one click gives
    // exactly one line.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM ProcessingRecord WHERE Action = 7 AND Detail = '200409'"), 1);
}

// The same window asks twice: the file and the view hold the second report; the view
// keeps it while the window is away.
TEST_P(MonthlyStatsWindowTest, SecondFetchReplacesTheFileAndTheView)
{
    // One gateway serves both fetches, and its page names the month asked for, which is how the
    // two reports are told apart.
    GatewayProcess gateway;
    gateway.WriteSettings(SettingsPath());
    ChooseSeptember2004();
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("september 2004")))
        << Browser()->toPlainText().toStdString();
    Choose(Months(), "Oktober");
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_TRUE(ReportFile().contains("oktober 2004"));
    // The file must be replaced, not appended to.
    EXPECT_FALSE(ReportFile().contains("september 2004"));
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Statistika poslanih sporočil")));
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("oktober 2004")));
    // Hiding and showing must not fetch again, clear the view or reset the chosen month.
    window.show();
    window.hide();
    window.show();
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("oktober 2004")));
    EXPECT_EQ(Months()->currentText(), QStringLiteral("Oktober"));
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

struct KeptReportCase {
    const char* name;
    QByteArray afterPeriod; // null: silent
    bool refuseLogin;
};

class KeptReportTest : public MonthlyStatsWindowBase,
                       public ::testing::WithParamInterface<std::tuple<Backend, KeptReportCase>> {
protected:
    KeptReportTest() : MonthlyStatsWindowBase(std::get<0>(GetParam())) {}
    const KeptReportCase& Case() const { return std::get<1>(GetParam()); }
};

// Anything short of a whole report leaves the last one in the file and the view.
TEST_P(KeptReportTest, LeavesFileAndViewAsTheyWere)
{
    {
        // The inner scope ends the first peer before the second one starts. Its report is the one
        // that has to survive.
        ScriptedPeer first;
        // The byte E8 is "č" in Windows-1250, so the view is expected to show "Prvo poročilo".
        PeerWithReport(first, "<html><body>Prvo poro\xe8ilo</body></html>");
        ChooseSeptember2004();
        QTest::mouseClick(Query(), Qt::LeftButton);
    }
    // Empties the list so that the single box expected below can only come from the second fetch.
    MessageBox::ClearShownBoxes();
    const QByteArray kept = ReportFile();
    ScriptedPeer second;
    // AcceptLogin cannot be used for a refusal, so the three login replies are written out, with
    // "false" as the last.
    if (Case().refuseLogin) {
        second.Reply(1, "VT\r\n").Reply(2, QByteArray(ScriptedPeer::kChallenge) + "\r\n").Reply(3, "false\r\n");
    } else {
        second.AcceptLogin().Reply(4, "OK\r\n");
        // Sends the beginning of a page and then closes the connection, so the report is cut off,
        // not merely late.
        if (!Case().afterPeriod.isNull()) second.Reply(5, Case().afterPeriod).CloseOn(5);
    }
    second.Start();
    second.Settings().Save(SettingsPath());

    // September 2004 is still chosen from the first fetch, so the click alone sends the second
    // query.
    QTest::mouseClick(Query(), Qt::LeftButton);

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].title, QStringLiteral("Napaka"));
    EXPECT_EQ(ReportFile(), kept);
    EXPECT_EQ(Browser()->toPlainText().trimmed(), QStringLiteral("Prvo poročilo"));
}

INSTANTIATE_TEST_SUITE_P(Failures, KeptReportTest,
                         ::testing::Combine(BothBackends(),
                                            ::testing::Values(KeptReportCase{"SilentAfterThePeriod", QByteArray(), false},
                                                              KeptReportCase{"ClosedMidReport", "<html><body>Drugo poro", false},
                                                              KeptReportCase{"RefusedLogin", QByteArray(), true})),
                         BackendAndCaseName());

TEST_P(MonthlyStatsWindowTest, SilentGatewaySaysNoReportCame)
{
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(4, "OK\r\n");
    peer.Start();
    peer.Settings().Save(SettingsPath());
    ChooseSeptember2004();
    QTest::mouseClick(Query(), Qt::LeftButton);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text, QStringLiteral("Strežnik ni poslal mesečnega poročila."));
    // No earlier report exists in this test, so a failed fetch must not leave even an empty file
    // behind.
    EXPECT_FALSE(QFile::exists(ReportPath()));
    EXPECT_TRUE(Browser()->toPlainText().isEmpty());
}

// A cache folder that may not be written: the system's reason is shown, the view
// keeps its report and the gateway connection still ends with "exit".
TEST_P(MonthlyStatsWindowTest, ReportFileThatCannotBeWrittenIsShownAsAnError)
{
    ScriptedPeer peer;
    PeerWithReport(peer, "<html><body>Novo</body></html>");
    // The folder has to exist before its write access can be taken away; the fixture does not make
    // it.
    QDir().mkpath(folder.filePath("cache"));
    // Lives until the end of the test, so the folder stays read-only during the whole fetch.
    WithoutWriteAccess readOnly(folder.filePath("cache"));
    ChooseSeptember2004();
    QTest::mouseClick(Query(), Qt::LeftButton);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    // Only the beginning is compared, because what follows depends on the temporary path and the
    // system's reason.
    EXPECT_TRUE(
        MessageBox::ShownBoxes()[0].text.startsWith(QStringLiteral("Poročila ni bilo mogoče zapisati v datoteko ")))
        << MessageBox::ShownBoxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(ReportPath()));
    EXPECT_TRUE(Browser()->toPlainText().isEmpty());
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("exit\r"));
}

// The view shows the page and nothing it points to: no pictures or files are read,
// and a link leads nowhere.
TEST_P(MonthlyStatsWindowTest, ViewLoadsNothingThePageNamesAndFollowsNoLink)
{
    // The file really exists and holds text, so an empty result below means the view declined to
    // read it, not that it was missing.
    QFile secret(folder.filePath("skrivnost.html"));
    secret.open(QIODevice::WriteOnly);
    secret.write("<p>skrivno</p>");
    secret.close();
    ScriptedPeer peer;
    PeerWithReport(peer, "<html><body><img src=\"" + folder.filePath("skrivnost.html").toUtf8()
                             + "\"><a href=\"skrivnost.html\">povezava</a></body></html>");
    ChooseSeptember2004();
    QTest::mouseClick(Query(), Qt::LeftButton);
    // Asks the view directly for the file, once as a picture and once as a page, so the answer
    // does not depend on what the layout happens to request.
    EXPECT_TRUE(Browser()
                    ->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret.fileName()))
                    .toByteArray()
                    .isEmpty());
    EXPECT_TRUE(Browser()
                    ->loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(secret.fileName()))
                    .toByteArray()
                    .isEmpty());
    const QString before = Browser()->toHtml();
    // Emits the signal a mouse click on the link would cause. Tab and Return then take the
    // keyboard's way to the same link.
    emit Browser()->anchorClicked(QUrl(QStringLiteral("skrivnost.html")));
    QTest::keyClick(Browser(), Qt::Key_Tab);
    QTest::keyClick(Browser(), Qt::Key_Return);
    EXPECT_EQ(Browser()->toHtml(), before);
    EXPECT_FALSE(Browser()->toPlainText().contains(QStringLiteral("skrivno")));
}

// The gateway speaks Windows-1250; a page that names its character set is read in it.
TEST_P(MonthlyStatsWindowTest, PageIsReadInWindows1250UnlessItNamesItsCharacterSet)
{
    // In Windows-1250 the byte 8A is "Š" and E8 is "č". The literal must stay split after \xe8: a
    // hex escape takes every hex digit that follows, so the "a" of "aka" would become part of it.
    ScriptedPeer peer;
    PeerWithReport(peer, "<html><body>\x8a"
                         "ola \xe8"
                         "aka</body></html>");
    ChooseSeptember2004();
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_EQ(Browser()->toPlainText().trimmed(), QStringLiteral("Šola čaka"));

    // C5 A0 is "Š" in UTF-8. Read as Windows-1250, the two bytes would show as "Ĺ" and a no-break
    // space.
    ScriptedPeer utf8;
    PeerWithReport(utf8, "<html><head><meta charset=\"utf-8\"></head><body>\xc5\xa0ola</body></html>");
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_EQ(Browser()->toPlainText().trimmed(), QStringLiteral("Šola"));
}

// One report cannot stop halfway: its dialog shows that the gateway is being asked, without a stop button.
TEST_P(MonthlyStatsWindowTest, FetchRunsBehindAProgressDialogWithoutAStopButton)
{
    ScriptedPeer peer;
    // The pause of 200 before "OK" keeps the fetch running long enough for the watcher to see the
    // dialog.
    peer.AcceptLogin().Reply(4, "OK\r\n", 200).Reply(5, "<html><body>x</body></html>");
    peer.Start();
    peer.Settings().Save(SettingsPath());
    ChooseSeptember2004();
    // Both flags start at the failing value, so a dialog that never appears fails both checks.
    bool dialogSeen = false;
    bool stopButtonShown = true;
    QTimer watcher;
    // The click below does not return until the fetch is over, so the dialog can only be observed
    // from a timer that fires in the event loop running meanwhile.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<SendingProgressDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        dialogSeen = true;
        stopButtonShown = RequireChild<QPushButton>(*dialog, "Ustavi")->isVisible();
        // Escape normally rejects a QDialog. It is sent on each tick that finds the dialog
        // visible, so the complete report file shows that the key had no effect.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    watcher.start(5);
    QTest::mouseClick(Query(), Qt::LeftButton);
    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(stopButtonShown);
    // Escape did not cut the fetch short.
    EXPECT_EQ(ReportFile(), "<html><body>x</body></html>\r\n");
}

INSTANTIATE_TEST_SUITE_P(Backends, MonthlyStatsWindowTest, BothBackends(), BackendName());

} // namespace
