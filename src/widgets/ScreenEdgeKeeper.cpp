/*
 * Watches a window's move, resize and hide events through an event filter and puts the window back
 * inside the screen while m_keeping is set. Start begins a spell with a fresh count; hiding the
 * window ends it, as does the first click or key press under Until::FirstInput.
 */
#include "widgets/ScreenEdgeKeeper.h"

#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

constexpr int kMostCorrections = 5;

} // namespace

ScreenEdgeKeeper::ScreenEdgeKeeper(QWidget* window, Until until) : QObject(window), m_window(window), m_until(until)
{
    window->installEventFilter(this);
}

void ScreenEdgeKeeper::Start()
{
    m_keeping = true;
    m_corrections = 0;
    // The user's input reaches the window's controls, not the window.
    if (m_until == Until::FirstInput) QCoreApplication::instance()->installEventFilter(this);
}

void ScreenEdgeKeeper::Stop()
{
    m_keeping = false;
    if (m_until == Until::FirstInput) QCoreApplication::instance()->removeEventFilter(this);
}

bool ScreenEdgeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_keeping) return false;
    if (watched == m_window) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) KeepWholeOnScreen();
        else if (event->type() == QEvent::Hide) Stop();
    }
    if (IsInputInWindow(watched, event)) Stop();
    // False lets the event go on to its receiver: the filter only watches.
    return false;
}

bool ScreenEdgeKeeper::IsInputInWindow(QObject* watched, const QEvent* event) const
{
    if (m_until != Until::FirstInput) return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == m_window;
}

void ScreenEdgeKeeper::KeepWholeOnScreen()
{
    // After five corrections a sixth misplacement is left alone until Start sets the count back to
    // 0.
    if (!m_window->isVisible() || m_corrections >= kMostCorrections || LiesInsideScreen(m_window)) return;
    // Counted before the move, which can bring a Move event back here before it returns.
    ++m_corrections;
    KeepInsideScreen(m_window);
}
