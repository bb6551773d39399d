/*
 * Tests the help of a window by sending its help labels the enter and leave events a mouse would
 * cause, then looking at the shared panel "HelpPanel" with its "HelpTitle" and "HelpText".
 * ExpectHelpOf() goes through a table of group boxes, and HelpPanelOpensAt() gives just the place
 * of the panel for one label. Both send a leave after each enter, so that the panel is hidden
 * again before the next label.
 */
#include "HelpChecks.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QWidget* HelpPanelOf(QWidget& window)
{
    return window.findChild<QWidget*>(QStringLiteral("HelpPanel"));
}

QLabel* LabelOf(QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name));
}

void Enter(QWidget* label)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent() delivers at once, so the panel can be checked right after the call with no event
    // loop running.
    QApplication::sendEvent(label, &enter);
}

void Leave(QWidget* label)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
}

// The font the label is drawn in, whichever family stands in for the panel's.
void ExpectReadableFont(const QLabel* label, int largestPixelSize)
{
    // QFontInfo tells of the font really used, while QFont holds just what was asked for.
    const QFontInfo used(label->font());
    EXPECT_FALSE(used.family().isEmpty());
    EXPECT_FALSE(used.bold()) << used.family().toStdString();
    EXPECT_FALSE(used.italic()) << used.family().toStdString();
    EXPECT_LE(used.pixelSize(), largestPixelSize) << used.family().toStdString();
    EXPECT_GE(used.pixelSize(), 9) << used.family().toStdString();
}

void ExpectShownWhole(QWidget& window, const QWidget* panel)
{
    const QLabel* title = LabelOf(window, "HelpTitle");
    const QLabel* text = LabelOf(window, "HelpText");
    // A failed ASSERT leaves this function alone; ExpectHelpOf() goes on and still sends the leave
    // event.
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    ExpectReadableFont(title, 24);
    ExpectReadableFont(text, 13);
    // The title has to fit on its line by width. The text may wrap, so what counts is the height
    // it needs at its present width.
    EXPECT_LE(title->sizeHint().width(), title->width()) << title->text().toStdString();
    EXPECT_LE(text->heightForWidth(text->width()), text->height()) << text->text().toStdString();
    EXPECT_TRUE(QRect(QPoint(), window.size()).contains(panel->geometry()));
}

} // namespace

QPoint HelpPanelOpensAt(QWidget& window, const QString& helpLabel)
{
    auto* label = window.findChild<QLabel*>(helpLabel);
    QWidget* panel = HelpPanelOf(window);
    // (-1, -1) stands for no place: the label or the panel is missing or, further down, the panel
    // did not open.
    if (!label || !panel) return {-1, -1};
    Enter(label);
    // Taken before the leave event, which is expected to hide the panel.
    const QPoint place = panel->isVisible() ? panel->pos() : QPoint(-1, -1);
    Leave(label);
    EXPECT_FALSE(panel->isVisible()) << helpLabel.toStdString();
    return place;
}

void ExpectHelpOf(QWidget& window, const std::vector<ExpectedHelp>& expected)
{
    QWidget* panel = HelpPanelOf(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    for (const ExpectedHelp& entry : expected) {
        SCOPED_TRACE(entry.groupBox);
        auto* groupBox = window.findChild<QWidget*>(QString::fromLatin1(entry.groupBox));
        ASSERT_NE(groupBox, nullptr);
        auto* mark = groupBox->findChild<QLabel*>(QString::fromLatin1(entry.helpMark));
        ASSERT_NE(mark, nullptr);
        // The mark sits in the top right corner: in a group box 273 wide it begins at x 257.
        EXPECT_EQ(mark->geometry(), QRect(groupBox->width() - 16, 0, 16, 16));
        // A row without a help label checks the mark alone, and its panel, title and text are not
        // used.
        if (!entry.helpLabel) continue;
        auto* label = groupBox->findChild<QLabel*>(QString::fromLatin1(entry.helpLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->size(), QSize(15, 17));

        Enter(label);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), entry.panel);
        EXPECT_EQ(LabelOf(window, "HelpTitle")->text(), QString::fromUtf8(entry.title));
        EXPECT_EQ(LabelOf(window, "HelpText")->text(), QString::fromUtf8(entry.text));
        ExpectShownWhole(window, panel);
        Leave(label);
        EXPECT_FALSE(panel->isVisible());
    }
}
