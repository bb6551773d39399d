#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

QPoint CentredTopLeft(QSize outer, const QRect& over)
{
    return {over.left() + (over.width() - outer.width()) / 2, over.top() + (over.height() - outer.height()) / 2};
}

} // namespace

void SetOuterSize(QWidget* window, QSize outerSize)
{
    const QSize client = outerSize - FrameExtra(window);
    if (window->minimumSize() != client || window->maximumSize() != client) window->setFixedSize(client);
}

void CentreOnWindow(QWidget* window, const QWidget* owner)
{
    if (!owner) return;
    window->move(CentredTopLeft(window->frameGeometry().size(), owner->frameGeometry()));
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(CentredTopLeft(window->frameGeometry().size(), screen->availableGeometry()));
}
