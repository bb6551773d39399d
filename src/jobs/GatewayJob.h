#pragma once

#include "jobs/GatewayJobContext.h"
#include "jobs/GatewayJobSetup.h"
#include "jobs/GatewayWarningRelay.h"

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class GatewayNotifier;
class QThread;

// Gateway work off the window thread. Start() runs a work function on a worker
// thread with a GatewayLink and a database connection of its own; the window thread
// keeps handling its events (a progress dialog, timers) meanwhile.
//
//     GatewayJob job(setup, notifier);
//     connect(&job, &GatewayJob::ProgressChanged, dialog, &Dialog::ShowProgress);
//     job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
//     job.WaitForFinished();   // or a modal dialog closed on Finished
//     job.RethrowFailure();
//
// Progress and the end arrive as queued signals on the thread that made the job.
// The link's warnings are shown by notifier on that thread while the worker waits.
// What the work writes into captured variables may be read once Finished has come.
// The link is closed (with "exit") and the database connection closed before it.
class GatewayJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(GatewayJobContext&)>;

    GatewayJob(GatewayJobSetup setup, GatewayNotifier& notifier, QObject* parent = nullptr);
    // Asks a running work to stop and waits for it; its warnings are no longer shown.
    ~GatewayJob() override;
    GatewayJob(const GatewayJob&) = delete;
    GatewayJob& operator=(const GatewayJob&) = delete;

    // One work at a time; throws std::logic_error while one runs.
    void Start(Work work);
    // The work sees it through GatewayJobContext::StopRequested.
    void RequestStop();
    bool IsRunning() const { return m_running; }
    // Handles the calling thread's events until the work has ended.
    void WaitForFinished();
    // The exception that ended the last work, thrown again here; nothing when the
    // work returned.
    void RethrowFailure() const;

signals:
    void ProgressChanged(int done, int total);
    void Finished();

private:
    void RunOnWorker(const Work& work);
    void PostProgress(int done, int total);
    void EndOnWindowThread();

    GatewayJobSetup m_setup;
    GatewayWarningRelay m_relay;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stopRequested{false};
    std::exception_ptr m_failure;
    bool m_running = false;
};
