// The main window without a mouse: Tab in reading order, the arrow keys among the
// pupils, Enter on a button, F1 for help.
#include "MainWindowDriver.h"
#include "CaseName.h"
#include "ShownDialog.h"
#include "WaitUntil.h"

#include "shell/HelpViewer.h"
#include "widgets/MessageBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// The text "(none)" tells a missing focus from a focused widget that has no object name.
QString FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The focus is looked up anew for each key, so a run of presses follows it from control to
// control. Without a focus the ASSERT ends this helper, and the caller goes on.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// A class of fifteen pupils: thirteen in the first column, two in the second.
class KeyboardWaysTest : public MainWindowDriver {
protected:
    // Class, pupils and template are stored before Start(), so the main window finds them when it
    // comes up.
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        // The letters A to O give 15 pupils, "Aek" to "Oek". With 13 to a column, boxes 1 to 13
        // fill the first and 14 and 15 the second.
        for (char letter = 'A'; letter <= 'O'; ++letter)
            AddStudent({QStringLiteral("Učenec"), QString(QChar(letter)) + QStringLiteral("ek"), classId, true});
        AddTemplate("Pozdrav", "Lep pozdrav.");
        Start();
        Main().activateWindow();
        // Activation is up to the window system and takes time; until then the application has no
        // focus widget and Press would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }

    // Tab from the class list until name has the focus.
    void TabTo(const QString& name)
    {
        Find<QComboBox>("ListRazredov")->setFocus(Qt::TabFocusReason);
        // The limit of 40 is two full rounds of the 20 stops, so a control that Tab cannot reach
        // ends in a failed check and not in an endless loop.
        for (int press = 0; press < 40 && FocusName() != name; ++press) Press(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), name);
    }
};

TEST_F(KeyboardWaysTest, TabGoesInReadingOrderWithThePupilsAsOneStop)
{
    Find<QComboBox>("ListRazredov")->setFocus(Qt::TabFocusReason);
    QStringList order;
    // Twenty presses make one full round: the last one is back at ListRazredov, where it began.
    // The fifteen pupils take up a single stop.
    for (int press = 0; press < 20; ++press) {
        Press(Qt::Key_Tab);
        order << FocusName();
    }
    // "Pošlji!" and the three recipient boxes are disabled while nothing is listed.
    EXPECT_EQ(order,
              QStringList({"CheckAll",     "StudentCheckBox1", "FillTheListBox",   "SeznamIzbranih", "OdstraniIzbrane",
                           "OdstraniVse",  "TipSporocila",     "TipSporocilaMemo", "CBBase",         "BitBtn1",
                           "SpeedButton6", "SpeedButton8",     "SpeedButton10",    "SpeedButton1",   "SpeedButton2",
                           "SpeedButton3", "SpeedButton4",     "SpeedButton5",     "SpeedButton9",   "ListRazredov"}));
}

// The keys are pressed in order, starting from the first pupil's box.
struct ArrowCase {
    const char* name;
    std::vector<Qt::Key> keys;
    const char* focusAfter;
};

using CaseTable::PrintTo;

// Thirteen times Down goes from 1 to 14, over the end of the first column. Right adds a column's
// 13 boxes: 1 becomes 14, but from 3 it would be 16, which does not exist, so the focus stays.
// Sixteen times Down would reach 17 and stops at 15.
const ArrowCase kArrowCases[] = {
    {"DownToTheNext", {Qt::Key_Down}, "StudentCheckBox2"},
    {"DownPastTheColumnsEnd", std::vector<Qt::Key>(13, Qt::Key_Down), "StudentCheckBox14"},
    {"RightToTheSameRowOfTheNextColumn", {Qt::Key_Right}, "StudentCheckBox14"},
    {"RightAndLeftBack", {Qt::Key_Right, Qt::Key_Left}, "StudentCheckBox1"},
    {"UpAtTheFirstStays", {Qt::Key_Up}, "StudentCheckBox1"},
    {"RightWhereTheNextColumnIsShort", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}, "StudentCheckBox3"},
    {"DownAtTheLastStays", std::vector<Qt::Key>(16, Qt::Key_Down), "StudentCheckBox15"},
};

class ArrowKeysTest : public KeyboardWaysTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeysTest, MoveAmongThePupilsInTheColumnsOrder)
{
    TabTo("StudentCheckBox1");
    for (Qt::Key key : GetParam().keys) Press(key);
    EXPECT_EQ(FocusName(), GetParam().focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeysTest, ::testing::ValuesIn(kArrowCases), CaseName());

TEST_F(KeyboardWaysTest, TabLeavesThePupilsAndShiftTabComesBackToTheLastOne)
{
    TabTo("StudentCheckBox1");
    // Two steps down put the focus on box 3, so coming back to it can be told from coming back to
    // the first box.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Space);
    EXPECT_TRUE(StudentBox(3)->isChecked());
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "FillTheListBox");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "StudentCheckBox3");
    // From box 3 this leaves the pupils altogether and does not go to box 2, since they are one
    // stop backwards too.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "CheckAll");
}

TEST_F(KeyboardWaysTest, EnterPressesTheFocusedButton)
{
    TabTo("StudentCheckBox1");
    Press(Qt::Key_Space);
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "FillTheListBox");
    // Return on the main keyboard and Enter on the number pad are different keys in Qt; the two
    // halves of this test cover one each.
    Press(Qt::Key_Return);
    EXPECT_EQ(ListRows(), QStringList({"1.a, Učenec Aek"}));
    TabTo("OdstraniVse");
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ListRows(), QStringList());
}

// In the overview Enter in the search field once closed the window (its first button).
TEST_F(KeyboardWaysTest, EnterInAOneLineFieldPressesNothing)
{
    // Starts as false, so the test also fails if the window never opens.
    bool stays = false;
    QString typed;
    WhenModalShown(
        "GetSMSStatus",
        [&](QDialog& window) {
            auto* search = window.findChild<QLineEdit*>("Iskanje");
            ASSERT_NE(search, nullptr);
            QTest::mouseClick(search, Qt::LeftButton);
            QTest::keyClicks(search, "Ana");
            QTest::keyClick(search, Qt::Key_Return);
            // Text and visibility are read before the dialogs are rejected, as the window would be
            // closed afterwards in any case.
            typed = search->text();
            stays = window.isVisible();
            RejectShownDialogs();
        },
        &Main());
    Find<QAction>("Pregledposlanihsporoil1")->trigger();
    EXPECT_TRUE(stays);
    EXPECT_EQ(typed, "Ana");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

// With a null menuItem the test uses the main window and does not read windowName.
struct HelpKeyCase {
    const char* name;
    const char* menuItem; // nullptr: the main window
    const char* windowName;
    const char* sectionHeading;
};

const HelpKeyCase kHelpKeyCases[] = {
    {"MainWindow", nullptr, "MainForm", "Glavno okno: Veltrano"},
    {"ClassWindow", "ClassMgmntMenuItem", "ClassManageForm", "Upravljanje z razredi"},
    {"StudentWindow", "Upravljanjezuenci1", "StudentManageForm", "Upravljanje z učenci"},
    {"SettingsWindow", "GatewaySettingsMenuItem", "GatewaySettingsForm", "Nastavitve povezave s strežnikom"},
};

class HelpKeyTest : public KeyboardWaysTest, public ::testing::WithParamInterface<HelpKeyCase> {
protected:
    void SetUp() override
    {
        KeyboardWaysTest::SetUp();
        // The help file is copied to a temporary folder, which then becomes the current one, so
        // the help is found there and not wherever the tests were started.
        ASSERT_TRUE(QFile::copy(VT_SOURCE_DIR "/src/shell/help/veltrano.HLP", folder.filePath("veltrano.HLP")));
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    // Runs before the temporary folder is destroyed with the fixture, so the process is no longer
    // inside the folder when it is removed.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QTemporaryDir folder;
    QString previousFolder;
};

// The headings in view in the help window, and whether the window took the keys.
struct HelpShown {
    QStringList headingsInView;
    bool active = false;
};

// Each early return gives back an empty result, which the test reports as no heading in view.
HelpShown PressF1(QWidget& window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return {};
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F1);
    HelpViewer* viewer = nullptr;
    // The help is a window of its own, so it is searched for among the top-level widgets and not
    // below window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<HelpViewer*>(top)) viewer = found;
    // Positions in the text mean something only once the window is shown and laid out.
    if (!viewer || !QTest::qWaitForWindowExposed(viewer)) return {};
    auto* browser = viewer->findChild<QTextBrowser*>("HelpBrowser");
    HelpShown shown;
    const QRect view = browser->viewport()->rect();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2) continue;
        // cursorRect is in the viewport's coordinates, so a heading counts as in view when its
        // middle lies inside the viewport's rectangle.
        if (view.contains(browser->cursorRect(QTextCursor(block)).center())) shown.headingsInView << block.text();
    }
    // Over a modal window the help must still take the keys.
    shown.active = QTest::qWaitForWindowActive(viewer);
    viewer->close();
    return shown;
}

TEST_P(HelpKeyTest, F1OpensTheHelpAtTheWindowsSection)
{
    const HelpKeyCase& test = GetParam();
    HelpShown shown;
    if (!test.menuItem) {
        shown = PressF1(Main());
    } else {
        WhenModalShown(
            test.windowName,
            [&shown](QDialog& window) {
                shown = PressF1(window);
                RejectShownDialogs();
            },
            &Main());
        Find<QAction>(test.menuItem)->trigger();
    }
    // Its own section in view, and neither the contents nor any section before it.
    ASSERT_FALSE(shown.headingsInView.isEmpty());
    // The headings are collected from the top of the text down. Had the help opened too far up,
    // the heading of an earlier section would come first.
    EXPECT_EQ(shown.headingsInView.first(), QString::fromUtf8(test.sectionHeading));
    EXPECT_TRUE(shown.active);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpKeyTest, ::testing::ValuesIn(kHelpKeyCases), CaseName());

} // namespace
