/*
 * Talks to the gateway over one blocking socket in the calling thread, so each call writes or
 * reads and then waits for the socket itself, without an event loop. A login runs in two halves:
 * LogIn sends the first line and takes the greeting, then FinishLogin sends the account, reads the
 * challenge and sends back the answer worked out from it. Lines go out ended by CR alone, while a
 * reply counts as complete at its LF.
 */
#include "RawClient.h"

#include "GatewayProcess.h"
#include "gateway/HandshakeAnswer.h"

#include <sys/socket.h>

RawClient::RawClient(quint16 port)
{
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    m_connected = m_socket.waitForConnected(5000);
}

void RawClient::Send(const QByteArray& bytes)
{
    m_socket.write(bytes);
    m_socket.waitForBytesWritten(5000);
}

qint64 RawClient::Flood(const QByteArray& bytes, qint64 totalBytes)
{
    qint64 sent = 0;
    // Whatever the server answers is left unread on purpose: the socket would
    // otherwise take it in while it waits to write.
    m_socket.setReadBufferSize(64 * 1024);
    while (sent < totalBytes && m_socket.state() == QAbstractSocket::ConnectedState && m_socket.write(bytes) >= 0) {
        // Only a piece that has left the socket's buffer whole is counted, so a piece stuck at the
        // time-out is missing from the returned total.
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(5000)) return sent;
        sent += bytes.size();
    }
    return sent;
}

QByteArray RawClient::ReadLine()
{
    QByteArray reply = m_socket.readAll();
    // On a time-out or a close the result is whatever came, perhaps without a line end.
    while (!reply.contains('\n') && (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(5000)))
        reply += m_socket.readAll();
    return reply;
}

QByteArray RawClient::ReadUntilQuiet(int waitMs)
{
    QByteArray bytes = m_socket.readAll();
    while (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(waitMs)) bytes += m_socket.readAll();
    return bytes;
}

bool RawClient::ClosedByServer(int waitMs)
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState) m_socket.waitForDisconnected(waitMs);
    return m_socket.state() == QAbstractSocket::UnconnectedState;
}

void RawClient::Reset()
{
    // Lingering for no time makes the close a reset.
    const linger now{1, 0};
    ::setsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    m_socket.close();
}

bool RawClient::LogIn(LoginPurpose purpose)
{
    Send("login\r");
    ReadLine();
    return FinishLogin(purpose);
}

bool RawClient::FinishLogin(LoginPurpose purpose)
{
    Send(QByteArray::number(GatewayProcess::kAccount) + '\r');
    const qint64 challenge = ReadLine().trimmed().toLongLong();
    Send(QByteArray::number(
             HandshakeAnswer(purpose, GatewayProcess::kAccount, challenge, QLatin1String(GatewayProcess::kKey)))
         + '\r');
    return ReadLine().trimmed() == "true";
}
