// The main window's help marks and panel, and its step guide driven tick by tick.
#include "HelpChecks.h"
#include "MainWindowDriver.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <string>

namespace {

// The rows serve two tests: one hands the whole table to ExpectHelpOf, the other uses helpLabel
// and title to check the panel under a real pointer. The last column starts with the panel's left
// and top: UcenciLabelHelp has 448, the result of 288 + 476 - 300 - 16 in kPlaces, and 56.
const std::vector<ExpectedHelp> kMainHelp = {
    {"RazredGroupBox",
     "RazredHelp",
     "RazredLabelHelp",
     "Izbira razreda",
     "V seznamu izberite razred, katerih učence boste dodajali v seznam prejemnikov SMS "
     "sporočila. Učence lahko izberete v desnem polju.",
     {281, 56, 300, 115}},
    {"UcenciGroupBox",
     "UcenciHelp",
     "UcenciLabelHelp",
     "Izbira učencev",
     "Tukaj vidite seznam učencev izbranega razreda. Izberite želene prejemnike in jih s "
     "klikom na gumb \"Dodaj v seznam\" dodajte v seznam.",
     {448, 56, 300, 115}},
    {"ClassGroupBox",
     "ClassHelp",
     "ClassLabelHelp",
     "Seznam prejemnikov",
     "V seznamu so našteti prejemniki sporočila, ki ga boste poslali. Prejemnike lahko sproti "
     "dodajate in odstranjujete z uporabo spodnjih gumbov.",
     {281, 112, 300, 115}},
    {"SporociloGroupBox",
     "SporociloHelp",
     "SporociloLabelHelp",
     "Upravljanje s sporočilom",
     "Izbirate lahko med mnogimi vnaprej pripravljenimi predlogami sporočil. Če vem nobena ne "
     "ustreza, lahko seveda napišete svoje lastno sporočilo.",
     {0, 315, 300, 115}},
    {"SendMSGGroupBox",
     "SendMSGHelp",
     "SendMSGLabelHelp",
     "Izbira prejemnikov",
     "V tem oknu izberite, kdo bo prejel sporočilo -- učenec, oče ali mati. Izbran mora biti "
     "vsaj en prejemnik.",
     {213, 408, 300, 115}},
    {"PosljiGroupBox",
     "SendHelp",
     "SendLabelHelp",
     "Statistika in pošiljanje",
     "V statistiki imate prikazane stroške pošiljanja sporočila izbranim prejemnikom. S "
     "klikom na gumb \"Pošlji\" boste aktivirali pošiljanje sporočila.",
     {325, 408, 300, 115}},
};

class MainHelpTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        // The base set-up runs first and Start() last, so the window finds the class, the students
        // and the template when it first fills its lists. Both students have their own send flag
        // set, which lets "Pošlji!" become enabled without a click on a recipient kind.
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        AddStudent({"Ana", "Arh", classId, true});
        AddStudent({"Bor", "Bizjak", classId, true});
        AddTemplate("Pozdrav", "Lep pozdrav, -ucenec-.");
        Start();
    }

    void Enter(const char* label)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(Find<QLabel>(label), &enter);
    }

    // Ticks of the guide's timer, without waiting for them.
    void Tick(int ticks)
    {
        auto* timer = Main().findChild<QTimer*>("BlinkTimer");
        ASSERT_NE(timer, nullptr);
        // Invoking the signal by name emits it, and slots in the same thread have run when the
        // call returns. Looks() can therefore be read straight after Tick(n).
        for (int i = 0; i < ticks; ++i) QMetaObject::invokeMethod(timer, "timeout");
    }

    // B when the picture is the blue holder's, G when the green one's.
    char LookOf(const QImage& shown, const char* blue, const char* green)
    {
        const QPixmap blueLook = Find<QLabel>(blue)->pixmap();
        const QPixmap greenLook = Find<QLabel>(green)->pixmap();
        // The holder's picture is cut from its top left corner to the size of the shown one,
        // because images of different sizes do not compare equal. An icon may come back smaller
        // than the size asked for, so the size is taken from the result.
        const QSize size = shown.size();
        if (shown == blueLook.copy(QRect(QPoint(), size)).toImage()) return 'B';
        if (shown == greenLook.copy(QRect(QPoint(), size)).toImage()) return 'G';
        return '?';
    }

    // The four guide targets: UcenciHelp, "Dodaj v seznam", SporociloHelp, "Pošlji!".
    std::string Looks()
    {
        // The letters stand in the order of the steps, so "GBBB" means that the mark of the
        // student choice alone is green. A '?' shows which target matches neither picture.
        std::string looks;
        looks += LookOf(Find<QLabel>("UcenciHelp")->pixmap().toImage(), "BlueHelp", "GreenHelp");
        looks += LookOf(Find<QPushButton>("FillTheListBox")->icon().pixmap(16).toImage(), "BlueLeft", "GreenLeft");
        looks += LookOf(Find<QLabel>("SporociloHelp")->pixmap().toImage(), "BlueHelp", "GreenHelp");
        looks += LookOf(Find<QPushButton>("Poslji")->icon().pixmap(24).toImage(), "BlueRight", "GreenRight");
        return looks;
    }
};

struct PlaceCase {
    const char* helpLabel;
    QPoint panelAt;
};

const PlaceCase kPlaces[] = {
    {"RazredLabelHelp", {281, 56}},                  // beside "Izberite razred": 8 + 273
    {"SendLabelHelp", {325, 408}},                   // inside "Pošiljanje": 536 + 105 - 300 - 16
    {"UcenciLabelHelp", {288 + 476 - 300 - 16, 56}}, // inside the student choice
    {"ClassLabelHelp", {281, 112}},                  // beside the recipient list
};

TEST_F(MainHelpTest, EveryWorkingAreaExplainsItselfAtItsPlace)
{
    ExpectHelpOf(*Main().centralWidget(), kMainHelp);
    for (const PlaceCase& place : kPlaces)
        EXPECT_EQ(HelpPanelOpensAt(*Main().centralWidget(), place.helpLabel), place.panelAt) << place.helpLabel;
}

// One step of the guide every 500 ms, all the time.
// On a desktop the window system moves the pointer: its panel is still up half a
// second after the pointer came onto each mark, beside the mark, not over it.
TEST_F(MainHelpTest, RealPointerOnEachMarkKeepsItsPanelShown)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "the pointer is moved by a window system only";
    auto* panel = Find<QFrame>("HelpPanel");
    auto* title = Find<QLabel>("HelpTitle");
    // Off the window, at the screen's far corner.
    const QPoint away = Main().screen()->geometry().bottomRight() - QPoint(2, 2);
    for (const ExpectedHelp& help : kMainHelp) {
        SCOPED_TRACE(help.title);
        // The pointer leaves first and the panel must go, or a panel left from the previous mark
        // would pass the visibility check below.
        QCursor::setPos(away);
        ASSERT_EVENTUALLY(!panel->isVisible());
        auto* label = Find<QLabel>(help.helpLabel);
        QCursor::setPos(label->mapToGlobal(label->rect().center()));
        QTest::qWait(500);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(title->text(), QString::fromUtf8(help.title));
        // The panel's geometry is in its parent's coordinates, so the mark's corner is mapped to
        // that parent before the two are compared. A panel lying over the mark would take the
        // pointer from it.
        EXPECT_FALSE(panel->geometry().intersects(QRect(label->mapTo(panel->parentWidget(), QPoint()), label->size())));
    }
    QCursor::setPos(away);
}

TEST_F(MainHelpTest, TheGuidesTimerTicksEveryHalfSecond)
{
    auto* timer = Main().findChild<QTimer*>("BlinkTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
}

TEST_F(MainHelpTest, NothingBlinksAtStart)
{
    EXPECT_EQ(Looks(), "BBBB");
    // Twelve ticks are six seconds of the guide's time; with no step made by the user, none of the
    // four targets may change.
    Tick(12);
    EXPECT_EQ(Looks(), "BBBB");
}

TEST_F(MainHelpTest, EachStepPointsAtTheNextUntilOnlyPosljiIsGreen)
{
    ChooseEntry("ListRazredov", 0);
    // The new target is green on the first tick and green again after the fifth, so checks after
    // one and after five ticks both find it lit.
    Tick(1);
    EXPECT_EQ(Looks(), "GBBB");
    Tick(4);
    EXPECT_EQ(Looks(), "GBBB");

    Click(StudentBox(1));
    // By the fifth tick after a step the former target is blue again, which leaves one G in the
    // string.
    Tick(5);
    EXPECT_EQ(Looks(), "BGBB");

    Click("FillTheListBox");
    Tick(5);
    EXPECT_EQ(Looks(), "BBGB");

    ChooseEntry("TipSporocila", 0);
    Tick(2);
    // Blue again on the second tick; the last target stays green meanwhile.
    EXPECT_EQ(Looks(), "BBGB");
    Tick(3);
    EXPECT_EQ(Looks(), "BBBG");
    // "Pošlji!" is enabled and shows the green glyph.
    EXPECT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
}

TEST_F(MainHelpTest, ClosingARecordWindowPointsAtTheStudentChoiceAgain)
{
    // No student is listed, yet choosing a message type moves the guide to "Pošlji!": it follows
    // the latest step without asking for the earlier ones.
    ChooseEntry("TipSporocila", 0);
    Tick(5);
    ASSERT_EQ(Looks(), "BBBG");
    Main().findChild<QDialog*>("ClassManageForm")->done(QDialog::Accepted);
    // On the first tick the new target is already green while the former one still is; after five
    // ticks the former has gone blue.
    Tick(1);
    EXPECT_EQ(Looks(), "GBBG");
    Tick(4);
    EXPECT_EQ(Looks(), "GBBB");
}

} // namespace
