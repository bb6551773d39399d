#include "HelpChecks.h"

#include "help/HelpEntries.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QWidget* HelpPanelOf(QWidget& window)
{
    return window.findChild<QWidget*>(QStringLiteral("HelpPanel"));
}

QString TextOf(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

QPoint HelpPanelOpensAt(QWidget& window, const QString& helpLabel)
{
    auto* label = window.findChild<QLabel*>(helpLabel);
    QWidget* panel = HelpPanelOf(window);
    if (!label || !panel) return {-1, -1};
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(label, &enter);
    const QPoint place = panel->isVisible() ? panel->pos() : QPoint(-1, -1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(panel->isVisible()) << helpLabel.toStdString();
    return place;
}

void ExpectHelpOf(QWidget& window, const WindowHelp& help)
{
    QWidget* panel = HelpPanelOf(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    for (const HelpEntry& entry : help.entries) {
        SCOPED_TRACE(entry.groupBox);
        auto* groupBox = window.findChild<QWidget*>(QString::fromLatin1(entry.groupBox));
        ASSERT_NE(groupBox, nullptr);
        auto* mark = groupBox->findChild<QLabel*>(QString::fromLatin1(entry.helpMark));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->geometry(), QRect(groupBox->width() - 16, 0, 16, 16));
        if (!entry.helpLabel) continue;
        auto* label = groupBox->findChild<QLabel*>(QString::fromLatin1(entry.helpLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->size(), QSize(15, 17));

        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(label, &enter);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->size(), QSize(300, help.panelHeight));
        const QRect place(groupBox->mapTo(&window, QPoint(0, 0)), groupBox->size());
        EXPECT_EQ(panel->pos(), HelpPanelPosition(entry.placement, place, panel->size(), help.margin,
                                                  window.window()->frameGeometry().width()));
        EXPECT_EQ(TextOf(window, "HelpTitle"), QString::fromUtf8(entry.title));
        EXPECT_EQ(TextOf(window, "HelpText"), QString::fromUtf8(entry.text));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        EXPECT_FALSE(panel->isVisible());
    }
}
