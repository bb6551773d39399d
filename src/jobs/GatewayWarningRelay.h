#pragma once

#include "gateway/GatewayNotifier.h"

#include <condition_variable>
#include <mutex>

class QObject;

// The link's notifier on a worker thread: each warning is shown by the window
// thread's notifier, and the worker waits until the user has seen it, as the link
// would on the window thread. Once cancelled (the job is going), warnings are
// dropped and a waiting worker goes on.
class GatewayWarningRelay : public GatewayNotifier {
public:
    // windowSide lives on the window thread and outlives every worker that uses the
    // relay; target is used only on the window thread.
    GatewayWarningRelay(QObject* windowSide, GatewayNotifier& target);

    void ShowWarning(const QString& title, const QString& text) override;
    void Cancel();

private:
    void ShowOnWindowThread(const QString& title, const QString& text, quint64 ticket);

    QObject* m_windowSide;
    GatewayNotifier& m_target;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    quint64 m_lastAsked = 0;
    quint64 m_lastAnswered = 0;
    bool m_cancelled = false;
};
