#pragma once

#include <atomic>
#include <functional>
#include <utility>

class GatewayLink;
class TPodatki;

// What a gateway job's work is given on the job's worker thread: the link (not yet
// connected), the job's own connection to the database file, a way to report
// progress to the window thread and the user's stop request.
class GatewayJobContext {
public:
    using ProgressReporter = std::function<void(int done, int total)>;

    GatewayJobContext(GatewayLink& link, TPodatki& database, ProgressReporter progress,
                      const std::atomic<bool>& stopRequested)
        : m_link(link), m_database(database), m_progress(std::move(progress)), m_stopRequested(stopRequested)
    {
    }

    GatewayLink& Link() const { return m_link; }
    TPodatki& Database() const { return m_database; }
    // Reaches the window thread as the job's ProgressChanged, in order.
    void ReportProgress(int done, int total) const
    {
        if (m_progress) m_progress(done, total);
    }
    // The work looks at it between its units (between messages, between queries).
    bool StopRequested() const { return m_stopRequested.load(); }

private:
    GatewayLink& m_link;
    TPodatki& m_database;
    ProgressReporter m_progress;
    const std::atomic<bool>& m_stopRequested;
};
