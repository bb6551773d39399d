#pragma once

#include "AccountBook.h"
#include "ServerOptions.h"

#include <QObject>
#include <QTcpServer>

class GatewaySession;
class MessageStore;
class QTcpSocket;

// Accepts connections, gives each its session, and moves every message it was
// handed from state 0 to its final state after the configured delay. Past the
// connection cap a newcomer takes the place of a connection that may be evicted
// (GatewaySession::MayBeEvicted), so idle strangers and logins dripped byte by
// byte never lock a school out for long, and is closed at once when there is none.
class GatewayServer : public QObject {
    Q_OBJECT
public:
    GatewayServer(const ServerOptions& options, const AccountBook& accounts, MessageStore& store);

    bool Listen(QString* error);
    QString ListeningOn() const;

    const ServerOptions& Options() const { return m_options; }
    const AccountBook& Accounts() const { return m_accounts; }
    MessageStore& Store() { return m_store; }

    // Keeps a message the client has handed over; its ID comes later.
    qint64 AcceptMessage(qint32 account, const QString& number, const QString& text);

private:
    void AcceptConnections();
    void Accept(QTcpSocket* socket);
    // The longest idle session that may be evicted, taken off the list; none when none may.
    GatewaySession* TakeIdleStranger();
    void ScheduleDelivery(qint64 serial, qint64 afterMs);
    void Deliver(qint64 serial);
    int FinalState(const QString& number) const;

    ServerOptions m_options;
    AccountBook m_accounts;
    MessageStore& m_store;
    QTcpServer m_listener;
    QList<GatewaySession*> m_sessions;
};
