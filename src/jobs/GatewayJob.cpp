#include "jobs/GatewayJob.h"

#include "data/DataModuleUnit.h"
#include "gateway/GatewayLink.h"

#include <QEventLoop>
#include <QThread>
#include <stdexcept>

GatewayJob::GatewayJob(GatewayJobSetup setup, GatewayNotifier& notifier, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_relay(this, notifier)
{
}

GatewayJob::~GatewayJob()
{
    m_relay.Cancel();
    m_stopRequested = true;
    if (m_thread) m_thread->wait();
}

void GatewayJob::Start(Work work)
{
    if (m_running) throw std::logic_error("GatewayJob::Start while a work runs");
    if (m_thread) m_thread->wait();
    m_stopRequested = false;
    m_failure = nullptr;
    m_running = true;
    m_thread.reset(QThread::create([this, work = std::move(work)] { RunOnWorker(work); }));
    m_thread->start();
}

void GatewayJob::RequestStop()
{
    m_stopRequested = true;
}

void GatewayJob::WaitForFinished()
{
    if (!m_running) return;
    // Finished is queued to this thread, so it cannot come before the loop runs.
    QEventLoop loop;
    connect(this, &GatewayJob::Finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void GatewayJob::RethrowFailure() const
{
    if (m_failure) std::rethrow_exception(m_failure);
}

void GatewayJob::RunOnWorker(const Work& work)
{
    try {
        // Destroyed in reverse: the link says "exit" before the database closes.
        TPodatki database(m_setup.databasePath, m_setup.busyWaitMs);
        if (!m_setup.userName.isEmpty()) database.SetUserName(m_setup.userName);
        GatewayLink link(m_setup.settings, m_relay, m_setup.timings);
        GatewayJobContext context(
            link, database, [this](int done, int total) { PostProgress(done, total); }, m_stopRequested);
        work(context);
    } catch (...) {
        m_failure = std::current_exception();
    }
    QMetaObject::invokeMethod(this, &GatewayJob::EndOnWindowThread, Qt::QueuedConnection);
}

void GatewayJob::PostProgress(int done, int total)
{
    QMetaObject::invokeMethod(
        this, [this, done, total] { emit ProgressChanged(done, total); }, Qt::QueuedConnection);
}

void GatewayJob::EndOnWindowThread()
{
    // The worker has nothing left to do but end; after this wait all it wrote is visible here.
    m_thread->wait();
    m_running = false;
    emit Finished();
}
