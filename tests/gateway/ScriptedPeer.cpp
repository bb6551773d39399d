/*
 * Plays the gateway's side of one connection in a thread of its own. The script must be complete
 * before Start, because Serve reads it from the thread without a lock; m_received and m_done pass
 * between the threads under m_mutex. Serve records what arrives, counts the CRs in it and carries
 * out the actions kept for each line number. The destructor sets m_stop, which the waiting loops
 * look at, and then joins the thread.
 */
#include "ScriptedPeer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <future>

ScriptedPeer::ScriptedPeer() = default;

ScriptedPeer::~ScriptedPeer()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void ScriptedPeer::PauseUnlessStopped(int pauseMs) const
{
    // A peer that holds an answer for long must not hold up the end of its test.
    QElapsedTimer clock;
    clock.start();
    while (!m_stop && clock.elapsed() < pauseMs) QThread::msleep(std::min<qint64>(10, pauseMs - clock.elapsed()));
}

ScriptedPeer& ScriptedPeer::Reply(int lineNumber, const QByteArray& bytes, int pauseMs)
{
    // A multimap keeps entries with the same key in the order of insertion, so several replies to
    // one line go out in the order they were scripted.
    m_script.insert({lineNumber, Action{bytes, pauseMs, false}});
    return *this;
}

ScriptedPeer& ScriptedPeer::CloseOn(int lineNumber)
{
    m_script.insert({lineNumber, Action{{}, 0, true}});
    return *this;
}

ScriptedPeer& ScriptedPeer::AcceptLogin()
{
    return Reply(1, "VT ready\r\n").Reply(2, QByteArray(kChallenge) + "\r\n").Reply(3, "true\r\n");
}

void ScriptedPeer::Start()
{
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    m_thread = std::thread([this, &listening] { Serve(listening); });
    // Blocks until Serve has its port, so Port() and Settings() give the real one as soon as Start
    // returns.
    m_port = port.get();
}

GatewaySettings ScriptedPeer::Settings() const
{
    GatewaySettings settings;
    settings.gatewayAddress = QStringLiteral("127.0.0.1");
    settings.gatewayPort = m_port;
    settings.accountIdentifier = kAccount;
    settings.handshakeKey = QLatin1String(kKey);
    return settings;
}

QByteArray ScriptedPeer::ReceivedSoFar() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

QByteArray ScriptedPeer::ReceivedWhenClosed(int waitMs)
{
    std::unique_lock lock(m_mutex);
    // The condition is checked before waiting too, so a close that came before this call is not
    // missed.
    m_closed.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_done; });
    return m_received;
}

void ScriptedPeer::Serve(std::promise<quint16>& listening)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    listening.set_value(server.serverPort());
    while (!m_stop && !server.hasPendingConnections()) server.waitForNewConnection(20);
    QTcpSocket* socket = server.nextPendingConnection();
    // Each scripted piece leaves as a segment of its own instead of waiting for an ACK.
    if (socket) socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    int lines = 0;
    while (socket && !m_stop && socket->state() == QAbstractSocket::ConnectedState) {
        // Waiting to write may already have taken in bytes that no later readyRead announces.
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(20)) continue;
        const QByteArray arrived = socket->readAll();
        {
            std::lock_guard lock(m_mutex);
            m_received += arrived;
        }
        for (char c : arrived) {
            if (c != '\r') continue;
            auto [first, last] = m_script.equal_range(++lines);
            for (auto action = first; action != last; ++action) {
                PauseUnlessStopped(action->second.pauseMs);
                if (!action->second.bytes.isEmpty()) {
                    socket->write(action->second.bytes);
                    socket->waitForBytesWritten(1000);
                }
                if (action->second.close) socket->disconnectFromHost();
            }
        }
    }
    if (socket) {
        // Whatever came just before the close counts too.
        const QByteArray rest = socket->readAll();
        std::lock_guard lock(m_mutex);
        m_received += rest;
    }
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_closed.notify_all();
    delete socket;
}
