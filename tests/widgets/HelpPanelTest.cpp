/*
 * Attaches a HelpPanel to a small window and checks the marks it puts on the group boxes and the
 * panel that opens when the pointer enters a label. The fixture builds the group boxes under the
 * object names listed in kHelp, then attaches the panel and shows the window. Tests send enter and
 * leave events straight to the labels and read back geometry, texts, colours and fonts.
 */
#include "widgets/HelpPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The first two numbers return in the checks below as the panel's height, 150, and as its margin
// of 15 from the right side of GroupB. GroupC has a null label name, so it gets a mark but nothing
// to enter.
const WindowHelp kHelp{150,
                       15,
                       {
                           {"GroupA", "AHelp", "ALabelHelp", "Naslov A",
                            "Besedilo A, ki se prelomi v več vrstic, če je dolgo.", HelpPlacement::Beside},
                           {"GroupB", "BHelp", "BLabelHelp", "Naslov B", "Besedilo B", HelpPlacement::InsideRight},
                           {"GroupC", "CHelp", nullptr, "", "", HelpPlacement::Beside},
                       }};

// A window with two group boxes of help, one of them inside a panel of its own,
// and one with a mark that shows no help.
class HelpPanelTest : public ::testing::Test {
protected:
    // The group boxes need their object names before Attach, which is given nothing but the window
    // and the names in kHelp. GroupB sits in a holder, so its position in the window differs from
    // its position in its parent.
    void SetUp() override
    {
        window.resize(700, 400);
        auto* groupA = new QGroupBox(QStringLiteral("A"), &window);
        groupA->setObjectName(QStringLiteral("GroupA"));
        groupA->setGeometry(10, 10, 200, 100);
        auto* holder = new QWidget(&window);
        holder->setGeometry(250, 10, 400, 300);
        auto* groupB = new QGroupBox(QStringLiteral("B"), holder);
        groupB->setObjectName(QStringLiteral("GroupB"));
        groupB->setGeometry(0, 20, 380, 100);
        auto* groupC = new QGroupBox(QStringLiteral("C"), &window);
        groupC->setObjectName(QStringLiteral("GroupC"));
        groupC->setGeometry(10, 200, 200, 100);
        panel = HelpPanel::Attach(&window, kHelp);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A gtest ASSERT cannot be used in a function that returns a value, so a missing control is
    // recorded with EXPECT and the null pointer is still returned.
    template <typename Control>
    Control* Find(const char* name)
    {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // sendEvent delivers the event before it returns, so the panel's new state can be checked on
    // the next line and the real pointer need not move.
    void Enter(const char* label)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(Find<QLabel>(label), &enter);
    }
    void Leave(const char* label)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Find<QLabel>(label), &leave);
    }

    QWidget window;
    // Not owned here: the panel is a child of the window, which destroys it.
    HelpPanel* panel = nullptr;
};

TEST_F(HelpPanelTest, MarksStandAtTheTopRightWithTheLabelOverThem)
{
    for (const char* group : {"GroupA", "GroupB", "GroupC"}) {
        SCOPED_TRACE(group);
        auto* box = Find<QGroupBox>(group);
        const QString letter = QString::fromLatin1(group).right(1);
        auto* mark = box->findChild<QLabel*>(letter + "Help");
        ASSERT_NE(mark, nullptr);
        // For GroupA, 200 wide, the mark starts at 184 and the label at 185. The label is 17 high,
        // one pixel more than the mark.
        EXPECT_EQ(mark->geometry(), QRect(box->width() - 16, 0, 16, 16));
        EXPECT_FALSE(mark->pixmap().isNull());
        auto* label = box->findChild<QLabel*>(letter + "LabelHelp");
        if (letter == "C") {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), QRect(box->width() - 15, 0, 15, 17));
        // The label carries neither picture, text nor background, so the mark beneath it stays
        // visible.
        EXPECT_TRUE(label->pixmap().isNull());
        EXPECT_TRUE(label->text().isEmpty());
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_FALSE(panel->isVisible());
}

// A layout may give the group box its width later: the marker keeps to the corner.
TEST_F(HelpPanelTest, MarksFollowTheCornerWhenTheGroupBoxIsResized)
{
    auto* box = Find<QGroupBox>("GroupA");
    // The right edge moves to 260, which puts the mark at 244 and the label at 245. The panel then
    // opens at 10 + 260 = 270, so its place must come from the current size and not from the size
    // at Attach.
    box->resize(260, 120);
    EXPECT_EQ(Find<QLabel>("AHelp")->geometry(), QRect(244, 0, 16, 16));
    EXPECT_EQ(Find<QLabel>("ALabelHelp")->geometry(), QRect(245, 0, 15, 17));
    Enter("ALabelHelp");
    EXPECT_EQ(panel->pos(), QPoint(270, 10));
}

TEST_F(HelpPanelTest, EnteringALabelLaysOutFillsAndPlacesThePanel)
{
    Enter("ALabelHelp");
    ASSERT_TRUE(panel->isVisible());
    // GroupA starts at 10 and is 200 wide, so a panel beside it begins at 210, level with the top
    // of the group box.
    EXPECT_EQ(panel->geometry(), QRect(210, 10, 300, 150));
    EXPECT_EQ(Find<QLabel>("HelpTitle")->text(), "Naslov A");
    EXPECT_EQ(Find<QLabel>("HelpText")->text(), QString::fromUtf8(kHelp.entries[0].text));
    // The text keeps 16 pixels free on both sides: 300 - 2 * 16 = 268. It ends at 32 + 108 = 140,
    // ten above the bottom of the panel.
    EXPECT_EQ(Find<QLabel>("HelpText")->geometry(), QRect(16, 32, 268, 108));
    EXPECT_TRUE(Find<QLabel>("HelpText")->wordWrap());
    EXPECT_EQ(Find<QFrame>("HelpLine")->geometry(), QRect(16, 26, 268, 2));
    EXPECT_EQ(Find<QFrame>("HelpLine")->palette().color(QPalette::Window), QColor(Qt::white));
    // The image ends at 260 + 24 = 284, in line with the right end of the text and the line.
    EXPECT_EQ(Find<QLabel>("HelpImage")->geometry(), QRect(260, 1, 24, 24));
    EXPECT_EQ(Find<QLabel>("HelpTitle")->x(), 16);
    EXPECT_EQ(Find<QLabel>("HelpTitle")->y(), 1);
    // Above every other control of the window.
    EXPECT_EQ(window.children().last(), panel);

    Leave("ALabelHelp");
    EXPECT_FALSE(panel->isVisible());
}

// Straight from one label to another: the leave hides, the enter shows the second.
TEST_F(HelpPanelTest, MovingToAnotherLabelShowsItsEntryAtItsPlace)
{
    Enter("ALabelHelp");
    Leave("ALabelHelp");
    Enter("BLabelHelp");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(Find<QLabel>("HelpTitle")->text(), "Naslov B");
    // The group box lies in a panel at 250, 10 of the window: 250 + 380 - 300 - 15, 10 + 20.
    EXPECT_EQ(panel->pos(), QPoint(315, 30));
    // A panel placed inside right ends left of the label, so it never takes the pointer.
    const QWidget* label = Find<QLabel>("BLabelHelp");
    // QRect::right() is left + width - 1, here 315 + 300 - 1 = 614, while the label starts at 250
    // + 380 - 15 = 615. mapTo is needed because the label's own position is relative to its group
    // box.
    EXPECT_LE(panel->geometry().right(), label->mapTo(&window, QPoint(0, 0)).x());
}

TEST_F(HelpPanelTest, PanelColourAndFonts)
{
    Enter("ALabelHelp");
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(187, 201, 232));
    EXPECT_TRUE(panel->autoFillBackground());
    auto* title = Find<QLabel>("HelpTitle");
    auto* text = Find<QLabel>("HelpText");
    for (QLabel* label : {title, text}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Base));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->font().family(), "Trebuchet MS");
        EXPECT_FALSE(label->font().bold());
    }
    // The title starts at 1 and the line lies at 26, so a font up to 24 high ends above the line.
    // A range is checked because the height depends on the font that the machine really supplies.
    EXPECT_LE(QFontMetrics(title->font()).height(), 24);
    EXPECT_GT(QFontMetrics(title->font()).height(), 18);
    EXPECT_EQ(text->font().pixelSize(), 13);
}

} // namespace
