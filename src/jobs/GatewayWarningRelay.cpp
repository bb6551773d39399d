/*
 * Turns a worker's warning into a queued call on the window thread and blocks the worker on a
 * condition variable until that call answers its ticket or Cancel() releases it.
 */
#include "jobs/GatewayWarningRelay.h"

#include <QMetaObject>
#include <QObject>

GatewayWarningRelay::GatewayWarningRelay(QObject* windowSide, GatewayNotifier& target)
    : m_windowSide(windowSide), m_target(target)
{
}

void GatewayWarningRelay::ShowWarning(const QString& title, const QString& text)
{
    std::unique_lock lock(m_mutex);
    if (m_cancelled) return;
    const quint64 ticket = ++m_lastAsked;
    // Bound to the window-side object: if it goes first, the call is dropped and
    // Cancel() has woken the worker.
    QMetaObject::invokeMethod(
        m_windowSide, [this, title, text, ticket] { ShowOnWindowThread(title, text, ticket); }, Qt::QueuedConnection);
    // The wait lets go of the mutex, so the window thread can lock it to answer.
    m_answered.wait(lock, [&] { return m_cancelled || m_lastAnswered >= ticket; });
}

void GatewayWarningRelay::ShowOnWindowThread(const QString& title, const QString& text, quint64 ticket)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) return;
    }
    // Shown with the mutex free, so Cancel() gets through while the warning is open.
    m_target.ShowWarning(title, text);
    std::lock_guard lock(m_mutex);
    m_lastAnswered = ticket;
    m_answered.notify_all();
}

void GatewayWarningRelay::Cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_answered.notify_all();
}
