/*
 * Listens for clients, wraps each accepted socket in a session and carries messages from state 0
 * to their final state. A session hands a message to AcceptMessage, which stores it and sets a
 * timer; the timer finds it again by serial and writes the final state. The list of sessions
 * serves the connection cap: sessions are children of the server and leave the list when destroyed
 * or evicted.
 */
#include "GatewayServer.h"

#include "GatewaySession.h"
#include "MessageStore.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

bool GivesWayBefore(const GatewaySession& one, const GatewaySession& other)
{
    // The ranks of the two groups measure different times, so the group is compared first: a
    // stranger idle for 300 ms gives way before a login that has lasted 20 s.
    if (one.LoginUnderWay() != other.LoginUnderWay()) return !one.LoginUnderWay();
    return one.EvictionRank() > other.EvictionRank();
}

} // namespace

GatewayServer::GatewayServer(const ServerOptions& options, const AccountBook& accounts, MessageStore& store)
    : m_options(options), m_accounts(accounts), m_store(store)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &GatewayServer::AcceptConnections);
    // Messages still in state 0 from an earlier run get the rest of their delay.
    const QDateTime now = QDateTime::currentDateTime();
    // With a delay of 5000 ms, a message received 2000 ms ago waits 3000 more; one received 8000
    // ms ago comes to -3000, which ScheduleDelivery raises to 0.
    for (const StoredMessage& message : m_store.Messages())
        if (message.state == 0)
            ScheduleDelivery(message.serial, m_options.stateDelayMs - message.received.msecsTo(now));
}

bool GatewayServer::Listen(QString* error)
{
    if (m_listener.listen(m_options.listenAddress, m_options.listenPort)) return true;
    *error = QStringLiteral("na %1:%2 ni mogoče poslušati: %3")
                 .arg(m_options.listenAddress.toString())
                 .arg(m_options.listenPort)
                 .arg(m_listener.errorString());
    return false;
}

QString GatewayServer::ListeningOn() const
{
    const QHostAddress address = m_listener.serverAddress();
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(m_listener.serverPort());
}

qint64 GatewayServer::AcceptMessage(qint32 account, const QString& number, const QString& text)
{
    // Without a delay the message is stored in its final state at once, which takes one record
    // instead of two and no timer.
    if (m_options.stateDelayMs == 0) return m_store.Add(account, number, text, FinalState(number));
    const qint64 serial = m_store.Add(account, number, text, 0);
    ScheduleDelivery(serial, m_options.stateDelayMs);
    return serial;
}

void GatewayServer::AcceptConnections()
{
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) Accept(socket);
}

void GatewayServer::Accept(QTcpSocket* socket)
{
    if (m_sessions.size() >= m_options.maxConnections) {
        GatewaySession* stranger = TakeIdleStranger();
        if (!stranger) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // The session is already off the list, so the newcomer's place is free although the object
        // itself is deleted later.
        stranger->CloseNow();
    }
    auto* session = new GatewaySession(socket, *this);
    m_sessions.append(session);
    // The pointer is only compared, not followed, as the session is being destroyed. For an
    // evicted session removeOne finds nothing and does no harm.
    connect(session, &QObject::destroyed, this, [this, session] { m_sessions.removeOne(session); });
}

GatewaySession* GatewayServer::TakeIdleStranger()
{
    GatewaySession* idlest = nullptr;
    for (GatewaySession* session : std::as_const(m_sessions))
        if (session->MayBeEvicted() && (!idlest || GivesWayBefore(*session, *idlest))) idlest = session;
    // When no session may be evicted this looks for a null pointer, which the list does not hold,
    // and null is returned.
    m_sessions.removeOne(idlest);
    return idlest;
}

void GatewayServer::ScheduleDelivery(qint64 serial, qint64 afterMs)
{
    // The clamp keeps the value within int and bounds the wait to a day, even if a stored time
    // lies ahead of the clock. With this as context, the timer does nothing once the server is
    // gone.
    QTimer::singleShot(int(std::clamp<qint64>(afterMs, 0, 24 * 3600 * 1000)), this,
                       [this, serial] { Deliver(serial); });
}

void GatewayServer::Deliver(qint64 serial)
{
    // The final state is worked out now and not when the message came, so after a restart the
    // current list of unreachable numbers decides.
    if (const StoredMessage* message = m_store.Find(serial)) m_store.SetState(serial, FinalState(message->number));
}

int GatewayServer::FinalState(const QString& number) const
{
    return m_options.unreachableNumbers.contains(number) ? 2 : 1;
}
