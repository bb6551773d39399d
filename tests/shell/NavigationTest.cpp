/*
 * Opens windows through the main window's menu entries and tool buttons and checks which modal
 * window comes up, where its frame comes to rest, and that it returns to the main window. An
 * opened modal window holds up the call that opened it, so LeaveModalWindowWhenShown has to be
 * armed before Activate; the handler fills an OpenedWindow that the test reads once Activate has
 * returned. Further tests compare captions, menu order and tool button layout, and run the event
 * loop to see that the ways of ending the program stop it.
 */
#include "ShownDialog.h"
#include "ShellFixture.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <QToolButton>

namespace {

// What the test saw of the window that an entry opened.
struct OpenedWindow {
    // Stays empty when no window came up, so the comparison with the expected name fails by
    // itself.
    QString name;
    bool modal = false;
    QPoint position;
    // The size that position was measured with; the expected centre has to be worked out from the
    // same one.
    QSize frame;
};

// Where a window's frame of size frame stands centred over the main window's frame.
QPoint CentredOver(const QWidget& mainWindow, QSize frame)
{
    const QRect main = mainWindow.frameGeometry();
    // With the main frame at left 100 and 800 wide, a frame 500 wide goes to 100 + 300 / 2 = 250.
    // A frame 1000 wide gives 100 - 200 / 2 = 0, left of the main window.
    const QPoint centred(main.left() + (main.width() - frame.width()) / 2,
                         main.top() + (main.height() - frame.height()) / 2);
    // A window larger than the main window stays inside the screen, its top left corner first.
    const QRect area = mainWindow.screen()->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a frame 500
    // wide may start at 1420 at most. The max is outermost, so the left and top edges win when the
    // frame is larger than the screen.
    return {std::max(area.left(), std::min(centred.x(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(centred.y(), area.bottom() + 1 - frame.height()))};
}

// Once the modal window is up, note it and leave it by its own button. Any other
// window that is up is closed too, so a fault never leaves the test waiting.
// overMainWindow: the window is to come to rest centred over the main window.
void LeaveModalWindowWhenShown(QWidget& mainWindow, OpenedWindow& seen, bool overMainWindow = false)
{
    // No window name is given here: the callers compare seen.name afterwards, so a wrong window
    // shows up as a failed comparison. The handler keeps a reference to seen, which therefore has
    // to outlive the call that opens the window.
    WhenModalShown(
        nullptr,
        [&seen, &mainWindow, overMainWindow](QDialog& modal) {
            // A busy window manager tells the frame late, and the window is placed
            // again then: noted once it is framed and has come to rest. A frame still
            // smaller than the window after 3 s was never told; the window stands
            // by its own rectangle then.
            const auto outer = [&modal] {
                const QRect frame = modal.frameGeometry();
                return frame.width() >= modal.width() ? frame : modal.geometry();
            };
            // The wait keeps handling events, which is how the news of the frame gets in. Its
            // result is dropped on purpose: after a timeout the window is noted as it stands, and
            // the caller's comparison reports a wrong place.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    // The place is asked for once the frame is known. Size and corner both come
                    // from outer(), so a frame told between two polls cannot mix old and new
                    // values.
                    return modal.frameGeometry().width() >= modal.width()
                           && (!overMainWindow || outer().topLeft() == CentredOver(mainWindow, outer().size()));
                },
                3000));
            // Noted before the click below, because that click closes the window.
            seen = {modal.objectName(), modal.isModal(), outer().topLeft(), outer().size()};
            if (auto* back = modal.findChild<QPushButton*>("BackToMain")) QTest::mouseClick(back, Qt::LeftButton);
            RejectShownDialogs();
        },
        &mainWindow);
}

// Menu entries are actions and the rest are buttons, so both kinds are looked up by the same
// object name. An unknown entry is recorded as a failure without stopping the test.
void Activate(TMainForm& main, const QString& entry)
{
    if (auto* action = main.findChild<QAction*>(entry)) {
        action->trigger();
    } else if (auto* button = main.findChild<QAbstractButton*>(entry)) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
}

struct NavigationCase {
    const char* entry;
    const char* window;
    // Whether opening the window and coming back emits LoadingClassList exactly once, or not at
    // all.
    bool reloadsClassList;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NavigationCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NavigationCase& navigation, std::ostream* out)
{
    *out << navigation.entry;
}

class NavigationTest : public ShellFixture, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationTest, OpensItsWindowModallyOverTheMainWindowAndReturns)
{
    // Has to be connected before the entry is activated, or the signal would be missed.
    QSignalSpy classListLoads(&Main(), &TMainForm::LoadingClassList);
    const bool overMainWindow = QString(GetParam().window) != "OProgramu";
    OpenedWindow seen;
    LeaveModalWindowWhenShown(Main(), seen, overMainWindow);
    Activate(Main(), GetParam().entry);

    EXPECT_EQ(seen.name, GetParam().window);
    EXPECT_TRUE(seen.modal);
    // The window is still a child of the main window after it was left: it is hidden, not
    // destroyed, and the next opening can use it again.
    auto* window = Main().findChild<QDialog*>(GetParam().window);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(classListLoads.count(), GetParam().reloadsClassList ? 1 : 0);
    if (overMainWindow) {
        EXPECT_EQ(seen.position, CentredOver(Main(), seen.frame));
    }
}

// Rows up to SpeedButton9 come in pairs, a menu entry and the tool button that opens the same
// window; the later windows have one entry each.
const NavigationCase kNavigation[] = {
    {"ClassMgmntMenuItem", "ClassManageForm", true},
    {"SpeedButton1", "ClassManageForm", true},
    {"Upravljanjezuenci1", "StudentManageForm", true},
    {"SpeedButton2", "StudentManageForm", true},
    {"UpravljanjesSMSsporoili1", "MessageManageForm", true},
    {"SpeedButton3", "MessageManageForm", true},
    {"Podatkiooli1", "SchoolManageForm", true},
    {"SpeedButton4", "SchoolManageForm", true},
    {"Letnoprestavljanjerazredov1", "PrestaviManageForm", true},
    {"SpeedButton5", "PrestaviManageForm", true},
    {"Prikaistatistikopomesecih1", "MonthlyStatsForm", true},
    {"SpeedButton8", "MonthlyStatsForm", true},
    {"Pregledposlanihsporoil1", "GetSMSStatus", false},
    {"SpeedButton10", "GetSMSStatus", false},
    {"Oprogramu1", "OProgramu", false},
    {"SpeedButton9", "OProgramu", false},
    {"GatewaySettingsMenuItem", "GatewaySettingsForm", false},
    {"UvozUcencev1", "StudentImportForm", true},
    {"IzvozUcencev1", "StudentExportForm", false},
    {"DnevnikObdelave1", "ProcessingRecordForm", false},
    {"HrambaPodatkov1", "RetentionForm", false},
};

INSTANTIATE_TEST_SUITE_P(Entries, NavigationTest, ::testing::ValuesIn(kNavigation),
                         [](const ::testing::TestParamInfo<NavigationCase>& row) {
                             // Becomes part of the test's name, so an entry has to be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(row.param.entry);
                         });

TEST_F(ShellFixture, WindowsKeepTheirStateBetweenOpenings)
{
    auto* window = Main().findChild<QDialog*>("ClassManageForm");
    ASSERT_NE(window, nullptr);
    // Marks this very object: a window built anew would lack the property and give 0 below.
    window->setProperty("seen", 1);
    for (int opening = 0; opening < 2; ++opening) {
        OpenedWindow seen;
        LeaveModalWindowWhenShown(Main(), seen);
        Find<QToolButton>("SpeedButton1")->click();
        EXPECT_EQ(seen.name, "ClassManageForm");
    }
    // The pointer alone would not do, since a new window could be placed at the address of a
    // deleted one; the property settles it.
    EXPECT_EQ(Main().findChild<QDialog*>("ClassManageForm"), window);
    EXPECT_EQ(window->property("seen").toInt(), 1);
}

// Every caption, mnemonic and hint of the menu and the tool buttons.
struct TextCase {
    const char* control;
    const char* text;
};

// An & stands before the mnemonic letter of a menu text. The SpeedButton rows hold hints, which
// have none.
const TextCase kTexts[] = {
    {"Glavnimeni1", "&Glavni meni"},
    {"Izhod1", "I&zhod"},
    {"Statistika1", "&Statistika"},
    {"Prikaistatistikopomesecih1", "Statistika po &mesecih"},
    {"Pregledposlanihsporoil1", "Pregle&d poslanih sporočil"},
    {"Nastavitve1", "&Nastavitve"},
    {"ClassMgmntMenuItem", "Upravljanje z &razredi"},
    {"Upravljanjezuenci1", "Upravljanje z &učenci"},
    {"UpravljanjesSMSsporoili1", "Upravljanje s SMS-s&poročili"},
    {"Podatkiooli1", "Upravljanje s podatki o šo&li"},
    {"Letnoprestavljanjerazredov1", "Letno prestavljanje r&azredov"},
    {"GatewaySettingsMenuItem", "Nastavitve po&vezave s strežnikom"},
    {"DnevnikObdelave1", "Dnevnik o&bdelave"},
    {"HrambaPodatkov1", "&Hramba podatkov"},
    {"Pomo1", "P&omoč"},
    {"Pomo2", "Sploš&na pomoč"},
    {"Oprogramu1", "O programu"},
    {"SpeedButton1", "Upravljanje z razredi"},
    {"SpeedButton2", "Upravljanje z učenci"},
    {"SpeedButton3", "Upravljanje s SMS-sporočili"},
    {"SpeedButton4", "Upravljanje s podatki o šoli"},
    {"SpeedButton5", "Letno prestavljanje razredov"},
    {"SpeedButton6", "Izhod iz programa"},
    {"SpeedButton8", "Statistika po mesecih"},
    {"SpeedButton9", "O programu"},
    {"SpeedButton10", "Pregled poslanih sporočil"},
};

TEST_F(ShellFixture, MenuAndToolButtonsCarryTheirCaptionsAndHints)
{
    for (const TextCase& expected : kTexts) {
        SCOPED_TRACE(expected.control);
        QString text;
        // The text sits in a different property for each kind of control: title, text or tool tip.
        // When none is found, text stays empty and the comparison fails too.
        if (auto* menu = Main().findChild<QMenu*>(expected.control)) text = menu->title();
        else if (auto* action = Main().findChild<QAction*>(expected.control)) text = action->text();
        else if (auto* button = Main().findChild<QToolButton*>(expected.control)) text = button->toolTip();
        else ADD_FAILURE() << "missing";
        EXPECT_EQ(text, QString::fromUtf8(expected.text));
    }
}

TEST_F(ShellFixture, MenuBarHoldsTheFourMenusInOrder)
{
    auto* menuBar = Main().findChild<QMenuBar*>("GlavniMeni");
    ASSERT_NE(menuBar, nullptr);
    QStringList titles;
    for (QAction* action : menuBar->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"&Glavni meni", "&Statistika", "&Nastavitve", "P&omoč"}));
    QStringList settings;
    // The whole list is compared, so an added, missing or moved entry fails, and so would a
    // separator, which is an action as well.
    for (QAction* action : Find<QMenu>("Nastavitve1")->actions()) settings << action->objectName();
    EXPECT_EQ(settings,
              QStringList({"ClassMgmntMenuItem", "Upravljanjezuenci1", "UpravljanjesSMSsporoili1", "Podatkiooli1",
                           "Letnoprestavljanjerazredov1", "UvozUcencev1", "IzvozUcencev1", "GatewaySettingsMenuItem",
                           "HrambaPodatkov1"}));
}

TEST_F(ShellFixture, ToolButtonsStandInFourGroupsAboveTheWhiteDelimiter)
{
    const QStringList order = {"SpeedButton6", "SpeedButton8", "SpeedButton10", "SpeedButton1", "SpeedButton2",
                               "SpeedButton3", "SpeedButton4", "SpeedButton5",  "SpeedButton9"};
    // The first button of each group after the first; SpeedButton6 opens the row and has no gap to
    // measure.
    const QSet<QString> groupStarts = {"SpeedButton8", "SpeedButton1", "SpeedButton9"};
    const QWidget* delimiter = Main().findChild<QWidget*>("Delimiter");
    ASSERT_NE(delimiter, nullptr);
    int previousRight = -1;
    for (const QString& name : order) {
        SCOPED_TRACE(name.toStdString());
        auto* button = Main().findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(32, 32));
        EXPECT_TRUE(button->autoRaise());
        EXPECT_LE(button->geometry().bottom(), delimiter->y());
        // right() is the last pixel inside the button, hence the - 1. After a button at 0 to 31,
        // one at x 32 has a gap of 0 and one at x 40 a gap of 8, the least that counts as a new
        // group.
        const int gap = button->x() - previousRight - 1;
        if (previousRight >= 0) {
            if (groupStarts.contains(name)) EXPECT_GE(gap, 8);
            else EXPECT_LT(gap, 8);
        }
        previousRight = button->geometry().right();
    }
    EXPECT_EQ(delimiter->geometry(), QRect(0, 40, Main().width(), 1));
    EXPECT_EQ(delimiter->palette().color(QPalette::Window), QColor(Qt::white));
    // A plain widget paints its palette's window colour when this is set; without it the white
    // would not show.
    EXPECT_TRUE(delimiter->autoFillBackground());
}

// Each way of ending the program ends its event loop.
class EndingTest : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndingTest, EndsTheProgram)
{
    const QString way = GetParam();
    // Fires once exec() below is running. Ended before that, there would be no event loop to
    // leave, and exec() would then wait.
    QTimer::singleShot(0, [this, way] {
        if (way == "TitleBar") Main().close();
        else Activate(Main(), way);
    });
    // Only reached when the program did not end. Bound to this test's own object:
    // left running, it would end the event loops of the tests that come after.
    QObject thisTest;
    // Exit code 1 makes the comparison below fail where the test would otherwise hang.
    QTimer::singleShot(5000, &thisTest, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest, ::testing::Values("BitBtn1", "Izhod1", "SpeedButton6", "TitleBar"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace
