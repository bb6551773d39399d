#pragma once

#include "gateway/LoginPurpose.h"

#include <QByteArray>
#include <QTcpSocket>

// A bare client of vt-gateway on 127.0.0.1 for what the link never does: raw
// bytes, floods, several connections at once, resets.
class RawClient {
public:
    explicit RawClient(quint16 port);
    bool IsConnected() const { return m_connected; }

    // Writes the bytes and waits (up to 5 s) until they have gone out.
    void Send(const QByteArray& bytes);
    // Writes as much as the server takes while it stays connected; how much went out.
    qint64 Flood(const QByteArray& bytes, qint64 totalBytes);
    // Everything that arrives until a line end has come (or the server closed).
    QByteArray ReadLine();
    // Everything that arrives until the server closes or waitMs passes without bytes.
    QByteArray ReadUntilQuiet(int waitMs);
    bool ClosedByServer(int waitMs = 5000);
    // Ends the connection with a reset instead of a close.
    void Reset();

    bool LogIn(LoginPurpose purpose);
    // The identifier and the answer, once the greeting has come.
    bool FinishLogin(LoginPurpose purpose);

private:
    QTcpSocket m_socket;
    bool m_connected = false;
};
