#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

QPoint CentredTopLeft(QSize outer, const QRect& over)
{
    return {over.left() + (over.width() - outer.width()) / 2, over.top() + (over.height() - outer.height()) / 2};
}

// The frame as it will stand. While a busy window manager frames a window, the
// frame can be reported smaller than the window (1 by 1 has been seen): the
// window's own size stands then, and the frame is taken to add nothing yet.
QRect OuterFrame(const QWidget* window)
{
    return FrameIsKnown(window) ? window->frameGeometry() : window->geometry();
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

bool FrameIsKnown(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return frame.width() >= client.width() && frame.height() >= client.height();
}

void PlaceAgainOnceFramed(QWidget* window, std::function<void()> place)
{
    if (FrameIsKnown(window)) return;
    constexpr int kLookEveryMs = 50;
    constexpr int kLooks = 40;
    auto* look = new QTimer(window);
    look->setInterval(kLookEveryMs);
    QObject::connect(look, &QTimer::timeout, window, [look, window, place = std::move(place), looks = 0]() mutable {
        const bool framed = window->isVisible() && FrameIsKnown(window);
        if (framed) place();
        if (!framed && window->isVisible() && ++looks < kLooks) return;
        look->stop();
        look->deleteLater();
    });
    look->start();
}
