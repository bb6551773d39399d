#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QPoint CentredTopLeft(QSize outer, const QRect& over)
{
    return {over.left() + (over.width() - outer.width()) / 2, over.top() + (over.height() - outer.height()) / 2};
}

// The frame as it will stand. A busy window manager can report a passing size
// while it frames a window (1 by 1 has been seen); a window of fixed size keeps
// its own size then, with the frame's margins as last known.
QRect OuterFrame(const QWidget* window)
{
    const QSize margins = window->frameGeometry().size() - window->geometry().size();
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize client = fixed ? window->minimumSize() : window->geometry().size();
    return {window->frameGeometry().topLeft(), client + margins};
}

QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame's top left corner moved as little as needed to bring the frame inside area.
QPoint InsideArea(QPoint topLeft, QSize outer, const QRect& area)
{
    if (area.isEmpty()) return topLeft;
    const int x = std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - outer.height()));
    return {x, y};
}

void MoveFrameTo(QWidget* window, QPoint frameTopLeft)
{
    window->move(InsideArea(frameTopLeft, OuterFrame(window).size(), AvailableArea(window)));
}

} // namespace

void FixClientSize(QWidget* window, QSize clientSize)
{
    if (window->minimumSize() != clientSize || window->maximumSize() != clientSize) window->setFixedSize(clientSize);
}

void CentreOnWindow(QWidget* window, const QWidget* owner)
{
    if (!owner) return;
    MoveFrameTo(window, CentredTopLeft(OuterFrame(window).size(), OuterFrame(owner)));
}

void CentreOnScreen(QWidget* window)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return;
    MoveFrameTo(window, CentredTopLeft(OuterFrame(window).size(), area));
}

void KeepInsideScreen(QWidget* window)
{
    MoveFrameTo(window, window->frameGeometry().topLeft());
}

bool LiesInsideScreen(const QWidget* window)
{
    const QRect area = AvailableArea(window);
    return area.isEmpty() || area.contains(OuterFrame(window));
}
