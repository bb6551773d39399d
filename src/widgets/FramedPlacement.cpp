/*
 * Filters the window's events: a Show sets a flag, and the next WindowActivate clears it and
 * places the window, so later activations do not move it again.
 */
#include "widgets/FramedPlacement.h"

#include "widgets/WindowPlacement.h"

#include <QEvent>
#include <QWidget>

FramedPlacement::FramedPlacement(QWidget* window, std::function<void()> place)
    : QObject(window), m_window(window), m_place(std::move(place))
{
    window->installEventFilter(this);
}

bool FramedPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) return false;
    if (event->type() == QEvent::Show) m_waitingForActivation = true;
    if (event->type() == QEvent::WindowActivate && m_waitingForActivation) {
        // Cleared first, so an activation caused by placing does not place again.
        m_waitingForActivation = false;
        m_place();
        PlaceAgainOnceFramed(m_window, m_place);
    }
    return false;
}
