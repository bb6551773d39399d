// The main window's help marks and panel, and its step guide driven tick by tick.
#include "HelpChecks.h"
#include "MainWindowDriver.h"

#include "help/HelpEntries.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

namespace {

class MainHelpTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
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
        for (int i = 0; i < ticks; ++i) QMetaObject::invokeMethod(timer, "timeout");
    }

    // B when the picture is the blue holder's, G when the green one's.
    char LookOf(const QImage& shown, const char* blue, const char* green)
    {
        const QPixmap blueLook = Find<QLabel>(blue)->pixmap();
        const QPixmap greenLook = Find<QLabel>(green)->pixmap();
        const QSize size = shown.size();
        if (shown == blueLook.copy(QRect(QPoint(), size)).toImage()) return 'B';
        if (shown == greenLook.copy(QRect(QPoint(), size)).toImage()) return 'G';
        return '?';
    }

    // The four guide targets: UcenciHelp, "Dodaj v seznam", SporociloHelp, "Pošlji!".
    std::string Looks()
    {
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
    {"RazredLabelHelp", {281, 56}},                 // beside "Izberite razred": 8 + 273
    {"SendLabelHelp", {325, 408}},                  // inside "Pošiljanje": 536 + 105 - 300 - 16
    {"UcenciLabelHelp", {288 + 476 - 300 - 16, 56}}, // inside the student choice
    {"ClassLabelHelp", {281, 112}},                 // beside the recipient list
};

TEST_F(MainHelpTest, EveryWorkingAreaExplainsItselfAtItsPlace)
{
    ExpectHelpOf(*Main().centralWidget(), MainWindowHelp());
    for (const PlaceCase& place : kPlaces)
        EXPECT_EQ(HelpPanelOpensAt(*Main().centralWidget(), place.helpLabel), place.panelAt) << place.helpLabel;
}

TEST_F(MainHelpTest, NothingBlinksAtStart)
{
    EXPECT_EQ(Looks(), "BBBB");
    Tick(12);
    EXPECT_EQ(Looks(), "BBBB");
}

TEST_F(MainHelpTest, EachStepPointsAtTheNextUntilOnlyPosljiIsGreen)
{
    ChooseEntry("ListRazredov", 0);
    Tick(1);
    EXPECT_EQ(Looks(), "GBBB");
    Tick(4);
    EXPECT_EQ(Looks(), "GBBB");

    Click(StudentBox(1));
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
    ChooseEntry("TipSporocila", 0);
    Tick(5);
    ASSERT_EQ(Looks(), "BBBG");
    Main().findChild<QDialog*>("ClassManageForm")->done(QDialog::Accepted);
    Tick(1);
    EXPECT_EQ(Looks(), "GBBG");
    Tick(4);
    EXPECT_EQ(Looks(), "GBBB");
}

} // namespace
