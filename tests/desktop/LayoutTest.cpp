// Every window of the program opened as staff open it, and every control in it
// looked at: whole inside its parent and its window's client area, its caption
// whole, each help text whole in its panel, the window whole on the screen. Run
// on a desktop with a window manager (real frames, fonts that stand in for missing
// ones) and offscreen.
#include "ShownDialog.h"
#include "TempDatabase.h"

#include "shell/FirstStartBox.h"
#include "shell/MainUnit.h"
#include "shell/PasswordBox.h"
#include "shell/ServerConnectionBox.h"
#include "shell/VeltranoApplication.h"
#include "widgets/MessageBox.h"
#include "CaseName.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct WindowCase {
    const char* name;
    const char* menuItem;         // opens the window; nullptr: the main window itself
    const char* window;           // its objectName
    QSize clientSize;             // empty: any size, inside the screen
    const char* button = nullptr; // a button of that window that opens the one looked at
    const char* inner = nullptr;  // the objectName of the window it opens
};

using CaseTable::PrintTo;

const WindowCase kWindows[] = {
    {"MainWindow", nullptr, "MainForm", {780, 565}},
    {"Classes", "ClassMgmntMenuItem", "ClassManageForm", {585, 325}},
    {"Students", "Upravljanjezuenci1", "StudentManageForm", {585, 515}},
    {"Templates", "UpravljanjesSMSsporoili1", "MessageManageForm", {585, 445}},
    {"School", "Podatkiooli1", "SchoolManageForm", {450, 245}},
    {"Promotion", "Letnoprestavljanjerazredov1", "PrestaviManageForm", {450, 387}},
    {"MonthlyStats", "Prikaistatistikopomesecih1", "MonthlyStatsForm", {585, 515}},
    {"SentMessages", "Pregledposlanihsporoil1", "GetSMSStatus", {780, 520}},
    {"GatewaySettings", "GatewaySettingsMenuItem", "GatewaySettingsForm", {470, 280}},
    {"About", "Oprogramu1", "OProgramu", {410, 300}},
    {"StudentExport", "IzvozUcencev1", "StudentExportForm", {520, 230}},
    // The import opens as large as the screen allows: its size is the screen's business.
    {"StudentImport", "Upravljanjezuenci1", "StudentManageForm", {}, "UvozUcencev", "StudentImportForm"},
    {"Help", "Pomo2", "HelpViewer", {}},
};

QString NameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Qt's own parts of a control (a combo box's field, a scroll bar) and what
// scrolls inside a view are the control's business, not the window's layout.
bool IsOwnControl(const QWidget* widget, const QWidget* window)
{
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) return false;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up)) return false;
    return true;
}

bool CaptionCut(const QWidget* widget)
{
    if (auto* tool = qobject_cast<const QToolButton*>(widget)) return tool->sizeHint().width() > tool->width();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty() && button->sizeHint().width() > button->width();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || label->objectName() == QLatin1String("HelpText")) return false;
        if (label->wordWrap()) return label->heightForWidth(label->width()) > label->height();
        return label->sizeHint().width() > label->width();
    }
    return false;
}

// The width the style gives a closed list's text, as the list paints it.
int ClosedTextWidth(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.currentText = list.currentText();
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
}

// The open list of entries, as wide as the popup makes it.
int OpenListWidth(QComboBox& list)
{
    list.showPopup();
    QAbstractItemView* view = list.view();
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
        << list.objectName().toStdString() << ": its list did not open, so its width is not the open list's";
    const int width = view->viewport()->width();
    list.hidePopup();
    return width;
}

// What an entry of the open list takes beside its text: the item view's text
// margin on either side.
int EntryInset(const QComboBox& list)
{
    return 2 * (list.view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list.view()) + 1);
}

// A list cuts its chosen text when closed, or an entry when open.
QStringList ListFaults(QComboBox& list)
{
    QStringList faults;
    // Any entry, once chosen, is the closed list's text.
    QStringList closedTexts{list.currentText()};
    for (int row = 0; row < list.count(); ++row) closedTexts << list.itemText(row);
    const int closedWidth = ClosedTextWidth(list);
    for (const QString& text : closedTexts)
        if (list.fontMetrics().horizontalAdvance(text) > closedWidth) {
            faults << NameOf(&list) + " closed text cut: " + text;
            break;
        }
    if (list.count() == 0) return faults;
    const int room = OpenListWidth(list) - EntryInset(list);
    for (int row = 0; row < list.count(); ++row)
        if (list.view()->fontMetrics().horizontalAdvance(list.itemText(row)) > room) {
            faults << NameOf(&list) + " entry cut: " + list.itemText(row);
            break;
        }
    return faults;
}

// Every fault of the window's controls, one line each; empty when all are whole.
QStringList LayoutFaults(QWidget& window)
{
    QStringList faults;
    const QRect client(QPoint(), window.size());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow() || !IsOwnControl(widget, &window)) continue;
        const QRect inParent(QPoint(), widget->parentWidget()->size());
        const QRect inWindow(widget->mapTo(&window, QPoint()), widget->size());
        if (!inParent.contains(widget->geometry()))
            faults << NameOf(widget) + " cut by " + NameOf(widget->parentWidget());
        if (!client.contains(inWindow)) faults << NameOf(widget) + " outside the client area";
        if (CaptionCut(widget)) faults << NameOf(widget) + " caption cut";
        if (auto* list = qobject_cast<QComboBox*>(widget)) faults << ListFaults(*list);
    }
    return faults;
}

// Enters every help label of the window: each panel shows its text whole, inside the window.
QStringList HelpFaults(QWidget& window)
{
    QStringList faults;
    auto* panel = window.findChild<QWidget*>(QStringLiteral("HelpPanel"));
    if (!panel) return faults;
    QWidget* area = panel->parentWidget();
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->size() != QSize(15, 17) || !label->pixmap().isNull() || !label->text().isEmpty()) continue;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(label, &enter);
        if (!panel->isVisible()) continue;
        auto* title = panel->findChild<QLabel*>(QStringLiteral("HelpTitle"));
        auto* text = panel->findChild<QLabel*>(QStringLiteral("HelpText"));
        if (text->heightForWidth(text->width()) > text->height()) faults << NameOf(label) + ": help text cut";
        if (title->sizeHint().width() > title->width()) faults << NameOf(label) + ": help title cut";
        if (!QRect(QPoint(), area->size()).contains(panel->geometry()))
            faults << NameOf(label) + ": help panel outside the window";
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
    }
    return faults;
}

// Waits until the window is shown, active and framed as the window system has it.
void WaitUntilUp(QWidget& window)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Best effort: what follows checks places and sizes, which need no focus.
    static_cast<void>(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 5000));
    QApplication::processEvents();
}

void ExpectWholeOnScreen(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    // The window manager frames and places a window a moment after it is mapped.
    static_cast<void>(
        QTest::qWaitFor([&window, &available] { return available.contains(window.frameGeometry()); }, 3000));
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
        << available.width() << "x" << available.height();
}

class LayoutTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QFile::copy(VT_SOURCE_DIR "/src/shell/help/veltrano.HLP", folder.filePath("veltrano.HLP")));
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        veltrano = std::make_unique<VeltranoApplication>(db.Path());
        veltrano->ShowMainWindow();
        WaitUntilUp(veltrano->MainForm());
    }
    void TearDown() override
    {
        veltrano.reset();
        QDir::setCurrent(previousFolder);
    }

    // Runs look on the window that the menu item opens, then closes every window it left up.
    void InOpenedWindow(const WindowCase& test, const std::function<void(QWidget&)>& look)
    {
        bool looked = false;
        const auto lookAndClose = [&](QWidget& window) {
            looked = true;
            WaitUntilUp(window);
            look(window);
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
                else if (top != &veltrano->MainForm() && top->isVisible()) top->close();
            }
        };
        WhenModalShown(test.window, lookAndClose, &veltrano->MainForm());
        auto* action = veltrano->MainForm().findChild<QAction*>(QString::fromLatin1(test.menuItem));
        ASSERT_NE(action, nullptr) << test.menuItem;
        action->trigger();
        // A window that is not modal (the help) is up once the action returns.
        auto* window = veltrano->MainForm().findChild<QWidget*>(QString::fromLatin1(test.window));
        if (!looked && window && window->isVisible()) lookAndClose(*window);
        EXPECT_TRUE(looked) << test.window;
    }

    TempDatabase db{TempDatabase::Content::DemoSchool};
    QTemporaryDir folder;
    QString previousFolder;
    std::unique_ptr<VeltranoApplication> veltrano;
};

// Clicks button of window and runs look on the modal window it opens.
void InInnerWindow(QWidget& window, const char* button, const char* inner, const std::function<void(QWidget&)>& look)
{
    auto* opener = window.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(opener, nullptr) << button;
    bool looked = false;
    WhenModalShown(
        inner,
        [&](QDialog& modal) {
            looked = true;
            WaitUntilUp(modal);
            look(modal);
            modal.reject();
        },
        &window);
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_TRUE(looked) << inner;
}

TEST_P(LayoutTest, EveryControlIsWholeInsideItsWindow)
{
    const WindowCase& test = GetParam();
    const auto lookAtWindow = [&test](QWidget& window) {
        if (!test.clientSize.isEmpty()) {
            EXPECT_EQ(window.size(), test.clientSize);
        }
        ExpectWholeOnScreen(window);
        EXPECT_EQ(LayoutFaults(window).join("; ").toStdString(), "");
        EXPECT_EQ(HelpFaults(window).join("; ").toStdString(), "");
    };
    const auto look = [&](QWidget& window) {
        if (test.button) InInnerWindow(window, test.button, test.inner, lookAtWindow);
        else lookAtWindow(window);
    };
    if (!test.menuItem) look(veltrano->MainForm());
    else InOpenedWindow(test, look);
}

// The boxes of a start before the main window: the first start's, its server's
// box and the password box, asking again after a refusal.
TEST(StartBoxesLayoutTest, EveryControlIsWholeInsideItsBox)
{
    QTemporaryDir folder;
    FirstStartBox first(DatabasePlaces(folder.filePath("work"), folder.filePath("data/Veltrano"),
                                       folder.filePath("config/Veltrano/veltrano.conf")));
    ServerConnectionBox server;
    PasswordBox password(QStringLiteral("»veltrano« na strežniku »streznik.sola.si:5432«"), QStringLiteral("tajnistvo"),
                         QStringLiteral("Strežnik gesla ni sprejel: napačno geslo ali uporabnik. Vpišite ga znova."));
    for (QDialog* box : std::initializer_list<QDialog*>{&first, &server, &password}) {
        box->show();
        WaitUntilUp(*box);
        ExpectWholeOnScreen(*box);
        EXPECT_EQ(LayoutFaults(*box).join("; ").toStdString(), "") << box->objectName().toStdString();
        box->hide();
    }
}

// Centred over a main window pushed to the screen's corner, a window would hang
// past the edge: it is kept on the screen instead.
TEST_F(LayoutTest, AWindowOverAMainWindowInTheCornerStaysOnTheScreen)
{
    TMainForm& main = veltrano->MainForm();
    const QRect available = main.screen()->availableGeometry();
    // Once the user works in the main window, where it stands is theirs, past the edge too.
    QTest::mouseClick(main.findChild<QWidget*>(QStringLiteral("RazredGroupBox")), Qt::LeftButton, {}, QPoint(4, 4));
    main.move(available.right() - 300, available.bottom() - 200);
    ASSERT_TRUE(QTest::qWaitFor(
        [&main, &available] {
            return main.frameGeometry().left() > available.left() + 100 && !available.contains(main.frameGeometry());
        },
        2000))
        << "the main window did not go to the corner";
    InOpenedWindow({"Students", "Upravljanjezuenci1", "StudentManageForm", {585, 515}},
                   [](QWidget& window) { ExpectWholeOnScreen(window); });
}

// A window manager that places a window after the program did, partly past the
// screen's edge (seen on a busy desktop: 973,272 on 1366x768), does not leave it there.
TEST_F(LayoutTest, AWindowMovedPastTheEdgeAfterItIsUpComesBackOnTheScreen)
{
    InOpenedWindow({"Students", "Upravljanjezuenci1", "StudentManageForm", {585, 515}}, [](QWidget& window) {
        const QRect available = window.screen()->availableGeometry();
        window.move(available.right() - 200, available.top() + 100);
        ExpectWholeOnScreen(window);
    });
}

// The same at start for the main window, before the user has clicked or typed in it.
TEST_F(LayoutTest, AMainWindowMovedPastTheEdgeAtStartComesBackOnTheScreen)
{
    TMainForm& main = veltrano->MainForm();
    const QRect available = main.screen()->availableGeometry();
    main.move(available.right() - 200, available.top() + 100);
    ExpectWholeOnScreen(main);
}

// The father's phone group in edit mode, with country chosen by the arrow keys.
void ChooseFathersCountry(QWidget& window, const QString& country)
{
    auto* classes = window.findChild<QComboBox*>(QStringLiteral("ListRazredov"));
    ASSERT_NE(classes, nullptr);
    QTest::keyClick(classes, Qt::Key_Down);
    auto* students = window.findChild<QListWidget*>(QStringLiteral("StudentGBListBox"));
    ASSERT_NE(students, nullptr);
    ASSERT_GT(students->count(), 0);
    QTest::mouseClick(students->viewport(), Qt::LeftButton, {}, students->visualItemRect(students->item(0)).center());
    auto* edit = window.findChild<QPushButton*>(QStringLiteral("UrediUcenca"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    auto* countries = window.findChild<QComboBox*>(QStringLiteral("FatherCountryCode"));
    ASSERT_NE(countries, nullptr);
    const int row = countries->findText(country);
    ASSERT_GE(row, 0) << country.toStdString();
    while (countries->currentIndex() < row) QTest::keyClick(countries, Qt::Key_Down);
    while (countries->currentIndex() > row) QTest::keyClick(countries, Qt::Key_Up);
}

// A window manager that insists on its place past the edge wins in the end: the
// two never move the window back and forth forever.
TEST_F(LayoutTest, AWindowManagerThatInsistsIsNotFoughtForever)
{
    TMainForm& main = veltrano->MainForm();
    const QRect available = main.screen()->availableGeometry();
    const QPoint pastTheEdge(available.right() - 200, available.top() + 100);
    for (int time = 0; time < 20; ++time) {
        main.move(pastTheEdge);
        QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&main, &pastTheEdge] { return main.pos() == pastTheEdge; }, 3000))
        << main.pos().x() << "," << main.pos().y();
    EXPECT_FALSE(available.contains(main.frameGeometry()));
}

// A person without a number shows "Brez številke" as country and as area code:
// both lists show it whole, closed and open.
TEST_F(LayoutTest, APersonWithoutANumberShowsBothCodesWhole)
{
    InOpenedWindow({"Students", "Upravljanjezuenci1", "StudentManageForm", {585, 515}}, [](QWidget& window) {
        ChooseFathersCountry(window, QStringLiteral("Brez številke"));
        auto* areaCode = window.findChild<QComboBox*>(QStringLiteral("FatherAreaCode"));
        ASSERT_NE(areaCode, nullptr);
        EXPECT_EQ(areaCode->currentText().toStdString(), "Brez številke");
        EXPECT_EQ(LayoutFaults(window).join("; ").toStdString(), "");
    });
}

// A country without area codes: the note that says why the student cannot be saved is whole.
TEST_F(LayoutTest, TheNoteOfACountryWithoutAreaCodesIsWhole)
{
    db.Exec("INSERT INTO Country (ID, Name, CountryCode) VALUES (9, 'Srbija', '381')");
    InOpenedWindow({"Students", "Upravljanjezuenci1", "StudentManageForm", {585, 515}}, [](QWidget& window) {
        ChooseFathersCountry(window, QStringLiteral("Srbija (381)"));
        auto* note = window.findChild<QLabel*>(QStringLiteral("FatherCodesNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text().toStdString(), "Država nima omrežnih skupin.");
        EXPECT_EQ(LayoutFaults(window).join("; ").toStdString(), "");
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(kWindows), CaseName());

// The checks themselves: a small window with one control of each fault.
TEST(LayoutChecks, NameEachCutControl)
{
    QWidget window;
    window.resize(200, 100);
    auto* narrow = new QPushButton(QStringLiteral("Shrani spremembe"), &window);
    narrow->setObjectName(QStringLiteral("Narrow"));
    narrow->setGeometry(10, 10, 30, 26);
    auto* past = new QCheckBox(QStringLiteral("Oče"), &window);
    past->setObjectName(QStringLiteral("Past"));
    past->setGeometry(150, 80, 80, 22);
    auto* whole = new QPushButton(QStringLiteral("Da"), &window);
    whole->setObjectName(QStringLiteral("Whole"));
    whole->setGeometry(10, 50, 80, 26);
    auto* narrowList = new QComboBox(&window);
    narrowList->setObjectName(QStringLiteral("NarrowList"));
    // Closed on its short entry: the long one is cut once chosen.
    narrowList->addItems({QStringLiteral("064"), QStringLiteral("Brez številke")});
    narrowList->setGeometry(100, 10, 50, 22);
    auto* shortPopup = new QComboBox(&window);
    shortPopup->setObjectName(QStringLiteral("ShortPopup"));
    shortPopup->addItems({QStringLiteral("064"), QStringLiteral("Brez številke")});
    shortPopup->setGeometry(60, 74, 135, 22);
    shortPopup->view()->setMaximumWidth(60);
    auto* wholeList = new QComboBox(&window);
    wholeList->setObjectName(QStringLiteral("WholeList"));
    wholeList->addItems({QStringLiteral("064"), QStringLiteral("Brez številke")});
    wholeList->setGeometry(60, 40, 135, 22);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(LayoutFaults(window).join("; ").toStdString(),
              "Narrow caption cut; Past cut by QWidget; Past outside the client area; "
              "NarrowList closed text cut: Brez številke; ShortPopup entry cut: Brez številke");
}

// A message box shown for real: its text and its button whole, the box on the screen.
TEST(MessageBoxLayout, TheBoxAndItsButtonAreWhole)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    MessageBox::SetTestMode(false);
    bool looked = false;
    WhenModalShown(
        nullptr,
        [&](QDialog& shown) {
            auto* box = qobject_cast<QMessageBox*>(&shown);
            if (box) {
                looked = true;
                WaitUntilUp(*box);
                ExpectWholeOnScreen(*box);
                EXPECT_EQ(LayoutFaults(*box).join("; ").toStdString(), "");
                for (QAbstractButton* button : box->buttons()) QTest::mouseClick(button, Qt::LeftButton);
            }
            RejectShownDialogs();
        },
        &owner);
    MessageBox::Error(&owner, QStringLiteral("Podatkovne zbirke »vt.mdb« ni mogoče odpreti: datoteka je zaklenjena "
                                             "ali pa je v njej napaka. Zaprite druge programe in poskusite znova."));
    MessageBox::SetTestMode(true);
    EXPECT_TRUE(looked);
}

} // namespace

namespace {

// The preview of a run in the demo school: a class added whole, a template chosen,
// so both of its tables have rows.
TEST_F(LayoutTest, ThePreviewIsWholeWithRowsInBothTables)
{
    TMainForm& main = veltrano->MainForm();
    auto* classes = main.findChild<QComboBox*>(QStringLiteral("ListRazredov"));
    ASSERT_NE(classes, nullptr);
    QTest::keyClick(classes, Qt::Key_Down);
    auto* everyone = main.findChild<QCheckBox*>(QStringLiteral("CheckAll"));
    ASSERT_NE(everyone, nullptr);
    QTest::mouseClick(everyone, Qt::LeftButton, {}, QPoint(8, everyone->height() / 2));
    QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("FillTheListBox")), Qt::LeftButton);
    QTest::keyClick(main.findChild<QComboBox*>(QStringLiteral("TipSporocila")), Qt::Key_Down);
    auto* preview = main.findChild<QPushButton*>(QStringLiteral("Predogled"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());
    InInnerWindow(main, "Predogled", "SendingPreviewForm", [](QWidget& window) {
        EXPECT_EQ(window.size(), QSize(780, 565));
        ExpectWholeOnScreen(window);
        EXPECT_EQ(LayoutFaults(window).join("; ").toStdString(), "");
        for (const char* table : {"Sporocila", "Preskoceni"}) {
            auto* view = window.findChild<QAbstractItemView*>(QString::fromLatin1(table));
            ASSERT_NE(view, nullptr) << table;
            EXPECT_GT(view->model()->rowCount(), 0) << table;
        }
    });
}

} // namespace
