#include "CommitCut.h"

#include "PostgresCluster.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The COMMIT's Parse message as libpq's pipeline sends it: unnamed, with its text.
const QByteArray kCommitText("\0COMMIT\0", 8);
// The server's CommandComplete of a COMMIT, and any ReadyForQuery.
const QByteArray kCommitDone("C\0\0\0\x0b"
                             "COMMIT\0",
                             12);
const QByteArray kReady("Z\0\0\0\x05", 5);
// The program's Sync: each is answered by one ReadyForQuery.
const QByteArray kSync("S\0\0\0\x04", 5);
// A transaction committed at a sync without a COMMIT: its id's question, then a
// Flush, then the Sync that commits it. The server answers the question with "SELECT 1".
const QByteArray kIdQuestion("pg_current_xact_id_if_assigned()");
const QByteArray kFlush("H\0\0\0\x04", 5);
const QByteArray kIdAnswered("SELECT 1\0", 9);

int Listen(quint16& port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("commit cut: no port to listen on");
    port = ntohs(address.sin_port);
    return listener;
}

int ConnectToCluster()
{
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(PostgresCluster::Shared().Port());
    if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) close(server);
        return -1;
    }
    return server;
}

bool WriteAll(int socket, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

// One connection of the program and its own to the server.
struct CommitCut::Relay {
    int program = -1;
    int server = -1;
    bool armed = false; // the cut COMMIT went by; the server's bytes are held
    qsizetype unanswered = 0; // syncs passed to the server and not yet answered to the program
    bool atTheSync = false;   // the cut transaction commits at its sync, with no COMMIT
    QByteArray held;    // what the server sent since
    void Close()
    {
        if (program >= 0) close(program);
        if (server >= 0) close(server);
        program = server = -1;
    }
};

CommitCut::CommitCut(const QString& database, const QByteArray& marker, When when, Afterwards afterwards)
    : m_database(database), m_marker(marker), m_when(when), m_afterwards(afterwards)
{
    m_listener = Listen(m_port);
    if (pipe(m_wake) != 0) throw std::runtime_error("commit cut: no pipe");
    m_thread = std::thread([this] { Serve(); });
}

CommitCut::~CommitCut()
{
    const char stop = 's';
    if (write(m_wake[1], &stop, 1) != 1) {
        // The thread then ends with the pipe's closing below.
    }
    m_thread.join();
    close(m_wake[0]);
    close(m_wake[1]);
    if (m_listener >= 0) close(m_listener);
}

QString CommitCut::Location() const
{
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 password=%4 sslmode=disable gssencmode=disable")
        .arg(m_port)
        .arg(m_database, QString::fromLatin1(PostgresCluster::kAdmin),
             QString::fromLatin1(PostgresCluster::kAdminPassword));
}

void CommitCut::Serve()
{
    std::vector<std::unique_ptr<Relay>> relays;
    bool markerSeen = m_marker.isEmpty();
    for (;;) {
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}};
        if (m_listener >= 0) watched.push_back({m_listener, POLLIN, 0});
        for (const auto& relay : relays) {
            watched.push_back({relay->program, POLLIN, 0});
            watched.push_back({relay->server, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents) break;
        if (m_listener >= 0 && watched[1].revents & POLLIN) {
            auto relay = std::make_unique<Relay>();
            relay->program = accept(m_listener, nullptr, nullptr);
            // A server out of reach: the port stays taken, so that no other program gets it,
            // and every new connection ends at once.
            if (!(m_cut && m_afterwards == Afterwards::ServerGone)) relay->server = ConnectToCluster();
            if (relay->program >= 0 && relay->server >= 0) relays.push_back(std::move(relay));
            else relay->Close();
            continue;
        }
        char buffer[65536];
        for (size_t i = 0; i < relays.size(); ++i) {
            Relay& relay = *relays[i];
            bool ended = false;
            const pollfd& fromProgram = watched[watched.size() - 2 * (relays.size() - i)];
            const pollfd& fromServer = watched[watched.size() - 2 * (relays.size() - i) + 1];
            if (fromProgram.revents) {
                const ssize_t got = recv(relay.program, buffer, sizeof buffer, 0);
                QByteArray data(buffer, got > 0 ? got : 0);
                if (got <= 0) ended = true;
                if (data.contains(m_marker)) markerSeen = true;
                const qsizetype commit = data.indexOf(kCommitText);
                const qsizetype question = data.indexOf(kIdQuestion);
                const qsizetype flush = question >= 0 ? data.indexOf(kFlush, question) : -1;
                if (markerSeen && !m_cut && commit >= 0) {
                    m_cut = true;
                    relay.armed = true;
                    // Before: the Parse of the COMMIT, its type byte and length ahead of the text, stays here.
                    if (m_when == When::BeforeTheCommit) data.truncate(std::max<qsizetype>(commit - 5, 0));
                } else if (markerSeen && !m_cut && flush >= 0) {
                    m_cut = true;
                    relay.armed = true;
                    relay.atTheSync = true;
                    // Before: the Sync that would commit stays here; the id's answer still comes.
                    if (m_when == When::BeforeTheCommit) data.truncate(flush + kFlush.size());
                }
                relay.unanswered += data.count(kSync);
                if (!ended && !WriteAll(relay.server, data.constData(), data.size())) ended = true;
                // Everything before the dropped COMMIT is answered already: nothing more will come.
                if (relay.armed && !relay.atTheSync && m_when == When::BeforeTheCommit && relay.unanswered == 0)
                    ended = true;
            }
            if (!ended && fromServer.revents) {
                const ssize_t got = recv(relay.server, buffer, sizeof buffer, 0);
                if (got <= 0) ended = true;
                const QByteArray data(buffer, got > 0 ? got : 0);
                if (!relay.armed) {
                    // The login and simple queries are answered without a Sync of their own.
                    relay.unanswered = std::max<qsizetype>(0, relay.unanswered - data.count(kReady));
                    if (!ended && !WriteAll(relay.program, data.constData(), data.size())) ended = true;
                } else {
                    // The program hears what came before the cut and nothing of what came after.
                    relay.held += data;
                    // After: up to the COMMIT's completion, or the sync's answer that marks the
                    // commit. Before: up to what the server answers without the commit.
                    const QByteArray& end = m_when == When::AfterTheCommit ? (relay.atTheSync ? kReady : kCommitDone)
                                                                           : (relay.atTheSync ? kIdAnswered : kReady);
                    const qsizetype cutAt = relay.held.indexOf(end);
                    if (cutAt >= 0) {
                        const qsizetype kept = m_when == When::AfterTheCommit ? cutAt
                                               : relay.atTheSync          ? cutAt + end.size()
                                                                           : cutAt + kReady.size() + 1;
                        WriteAll(relay.program, relay.held.constData(), kept);
                        ended = true;
                    }
                }
            }
            if (ended) relay.Close();
        }
        std::erase_if(relays, [](const auto& relay) { return relay->program < 0; });
    }
    for (const auto& relay : relays) relay->Close();
}
