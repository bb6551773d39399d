// A class of many pupils with long names in the main window: each name that does
// not fit its box ends in "…", and the whole name is there to read in the box's
// tooltip and for a screen reader. A class whose columns reach past the group
// box is scrolled to its last pupil.
#include "MainWindowDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <map>

namespace {

struct NameCase {
    const char* name;
    const char* surname;
    const char* caption; // what the box shows; nullptr: the name cut, with "…"
};

const NameCase kNames[] = {
    {"Ana-Marija", "Šuštaršič Kovačević Zupančič", nullptr},
    {"Đurđa", "Ćirić-Žnidaršič Hrovatin", nullptr},
    {"Miha", "Zorman", "Miha Zorman"},
    {"Iza", "Ćosić", "Iza Ćosić"},
};

class LongNamesTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("9", "a", "Ana Kos");
        for (const NameCase& pupil : kNames)
            AddStudent({QString::fromUtf8(pupil.name), QString::fromUtf8(pupil.surname), classId});
        // Enough long names to fill every column.
        for (int k = 1; k <= 35; ++k)
            AddStudent({QStringLiteral("Aleksandra-Valentina"), QStringLiteral("Zupančič Hrovatin %1").arg(k), classId});
        Start();
    }

    std::map<QString, QCheckBox*> BoxesByWholeName()
    {
        std::map<QString, QCheckBox*> boxes;
        for (QCheckBox* box : StudentBoxes()) boxes[box->toolTip()] = box;
        return boxes;
    }
};

TEST_F(LongNamesTest, ALongNameEndsInAnEllipsisAndIsWholeInItsTooltip)
{
    std::map<QString, QCheckBox*> boxes = BoxesByWholeName();
    ASSERT_EQ(boxes.size(), 39u);
    for (const NameCase& pupil : kNames) {
        const QString whole = QString::fromUtf8(pupil.name) + ' ' + QString::fromUtf8(pupil.surname);
        SCOPED_TRACE(whole.toStdString());
        ASSERT_EQ(boxes.count(whole), 1u);
        QCheckBox* box = boxes[whole];
        if (pupil.caption) {
            EXPECT_EQ(box->text().toStdString(), pupil.caption);
        } else {
            EXPECT_TRUE(box->text().endsWith(QChar(0x2026))) << box->text().toStdString();
            EXPECT_TRUE(whole.startsWith(box->text().chopped(1))) << box->text().toStdString();
            EXPECT_LT(box->text().size(), whole.size());
        }
        // What a screen reader says for the box.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), whole);
    }
}

TEST_F(LongNamesTest, EveryBoxShowsItsCaptionWholeInsideTheGroupBox)
{
    auto* group = Find<QGroupBox>(QStringLiteral("UcenciGroupBox"));
    for (QCheckBox* box : StudentBoxes()) {
        SCOPED_TRACE(box->toolTip().toStdString());
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(group->rect().contains(box->geometry()));
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
    }
    // Three columns hold them all.
    EXPECT_FALSE(Find<QScrollBar>(QStringLiteral("UcenciScrollBar"))->isVisible());
}

// The pointer resting on a box shows the whole name.
TEST_F(LongNamesTest, TheTooltipOfACutNameShowsTheWholeName)
{
    const QString whole = QStringLiteral("Ana-Marija Šuštaršič Kovačević Zupančič");
    QCheckBox* box = BoxesByWholeName()[whole];
    ASSERT_NE(box, nullptr);
    const QPoint inside = box->rect().center();
    QTest::mouseMove(box, inside);
    QHelpEvent rest(QEvent::ToolTip, inside, box->mapToGlobal(inside));
    QCoreApplication::sendEvent(box, &rest);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();
}

class BigClassTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("9", "b", "Ana Kos");
        for (int k = 1; k <= 60; ++k)
            AddStudent({QStringLiteral("Ime"), QStringLiteral("Priimek%1").arg(k, 2, 10, QLatin1Char('0')), classId});
        Start();
    }
};

TEST_F(BigClassTest, TheScrollBarBringsTheLastPupilIntoViewToBeTicked)
{
    auto* group = Find<QGroupBox>(QStringLiteral("UcenciGroupBox"));
    auto* bar = Find<QScrollBar>(QStringLiteral("UcenciScrollBar"));
    ASSERT_EQ(StudentBoxes().size(), 60u);
    ASSERT_TRUE(bar->isVisible());
    QCheckBox* last = StudentBox(60);
    EXPECT_EQ(last->text(), "Ime Priimek60");
    EXPECT_FALSE(last->isVisible());
    // The boxes stand clear of the bar.
    for (QCheckBox* box : StudentBoxes()) EXPECT_LE(box->geometry().bottom(), bar->geometry().top()) << box->text().toStdString();

    // Clicks on the bar's track right of its handle, a page at a time.
    for (int click = 0; click < 10 && !last->isVisible(); ++click)
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 24, bar->height() / 2));
    ASSERT_TRUE(last->isVisible());
    EXPECT_TRUE(group->rect().contains(last->geometry()));
    EXPECT_FALSE(StudentBox(1)->isVisible());
    Click(last);
    EXPECT_TRUE(last->isChecked());
}

// The wheel turned over the pupils, as over any list that scrolls sideways: a box
// passes the wheel on to the group box around it.
TEST_F(BigClassTest, TheWheelOverThePupilsScrollsThem)
{
    auto* group = Find<QGroupBox>(QStringLiteral("UcenciGroupBox"));
    auto* bar = Find<QScrollBar>(QStringLiteral("UcenciScrollBar"));
    QCheckBox* last = StudentBox(60);
    const QPoint overTheBoxes = StudentBox(14)->geometry().center();
    for (int turn = 0; turn < 20 && !last->isVisible(); ++turn) {
        QWheelEvent wheel(QPointF(overTheBoxes), QPointF(group->mapToGlobal(overTheBoxes)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(group, &wheel);
    }
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Without a mouse: Tab to the scroll bar, End, and Tab again reaches a pupil of the last columns.
TEST_F(BigClassTest, TheKeysReachThePupilsPastTheEdge)
{
    auto* bar = Find<QScrollBar>(QStringLiteral("UcenciScrollBar"));
    QCheckBox* last = StudentBox(60);
    for (int press = 0; press < 80 && QApplication::focusWidget() != bar; ++press)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Main(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_TRUE(last->isVisible());
    QTest::keyClick(bar, Qt::Key_Tab);
    auto* focused = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(Find<QGroupBox>(QStringLiteral("UcenciGroupBox"))->rect().contains(focused->geometry()))
        << focused->text().toStdString();
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_TRUE(focused->isChecked());
}

// A long name past the group box's edge is cut like any other once it is scrolled into view.
class LongNamePastTheEdgeTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("9", "c", "Ana Kos");
        for (int k = 1; k <= 59; ++k)
            AddStudent({QStringLiteral("Ime"), QStringLiteral("Priimek%1").arg(k, 2, 10, QLatin1Char('0')), classId});
        AddStudent({QStringLiteral("Ana-Marija"), QStringLiteral("Zupančič Šuštaršič Kovačević Hrovatin"), classId});
        Start();
    }
};

TEST_F(LongNamePastTheEdgeTest, ScrolledIntoViewItEndsInAnEllipsis)
{
    auto* bar = Find<QScrollBar>(QStringLiteral("UcenciScrollBar"));
    QCheckBox* last = StudentBox(60);
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->isVisible());
    QTest::keyClick(bar, Qt::Key_End);
    ASSERT_TRUE(last->isVisible());
    const QString whole = QStringLiteral("Ana-Marija Zupančič Šuštaršič Kovačević Hrovatin");
    EXPECT_EQ(last->toolTip(), whole);
    EXPECT_TRUE(last->text().endsWith(QChar(0x2026))) << last->text().toStdString();
    EXPECT_TRUE(whole.startsWith(last->text().chopped(1))) << last->text().toStdString();
    EXPECT_LE(last->sizeHint().width(), last->width());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(last);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), whole);
}

} // namespace

