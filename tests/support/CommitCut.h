#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

// A relay over TCP between the program and a database of the test cluster that
// ends the connection around a commit, as a network that breaks does: the first
// COMMIT the program sends after its connections carried marker (a value bound
// to a statement, such as a name being saved) either never reaches the server
// (BeforeTheCommit; the program still hears the reply sent before it), or reaches
// it and is carried out while its reply never comes back (AfterTheCommit).
// Afterwards the relay takes new connections again (ServerAnswers), or ends each
// at once, as a server that stays out of reach (ServerGone).
class CommitCut {
public:
    enum class When { BeforeTheCommit, AfterTheCommit };
    enum class Afterwards { ServerAnswers, ServerGone };

    CommitCut(const QString& database, const QByteArray& marker, When when, Afterwards afterwards);
    ~CommitCut();
    CommitCut(const CommitCut&) = delete;
    CommitCut& operator=(const CommitCut&) = delete;

    // Where the program connects: through the relay, as the test cluster's superuser.
    QString Location() const;
    // Whether the connection was ended.
    bool HasCut() const { return m_cut; }

private:
    struct Relay;
    void Serve();

    QString m_database;
    QByteArray m_marker;
    When m_when;
    Afterwards m_afterwards;
    int m_listener = -1;
    quint16 m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_cut = false;
    std::thread m_thread;
};
