/*
 * Saves screen pictures of a window with its frame, and picks combo box entries by key presses.
 */
#include "WindowShot.h"

#include <QComboBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

bool SaveWindowShot(QWidget* window, const QString& path)
{
    if (!QTest::qWaitForWindowExposed(window)) return false;
    // Lets the window manager finish drawing the frame.
    QTest::qWait(300);
    return SaveFrameArea(window, path);
}

bool SaveFrameArea(QWidget* window, const QString& path)
{
    const QRect area = window->frameGeometry();
    // Window 0 stands for the whole screen; grabbing from it brings in the frame, which is not
    // part of the widget.
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

void ChooseWithArrowKeys(QComboBox* list, int index)
{
    // At most count() presses, so an index the list cannot reach ends the loop.
    for (int step = 0; step < list->count() && list->currentIndex() != index; ++step)
        QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}
