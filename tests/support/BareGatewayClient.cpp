#include "BareGatewayClient.h"

#include "gateway/HandshakeAnswer.h"

#include <stdexcept>

BareGatewayClient::BareGatewayClient(const GatewaySettings& settings, LoginPurpose purpose)
{
    m_socket.connectToHost(settings.gatewayAddress, settings.gatewayPort);
    if (!m_socket.waitForConnected(5000)) throw std::runtime_error("no gateway");
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    RoundTrip("login");
    const QByteArray challenge = RoundTrip(QByteArray::number(settings.accountIdentifier)).trimmed();
    const qint32 answer = HandshakeAnswer(purpose, settings.accountIdentifier, challenge.toLongLong(), settings.handshakeKey);
    if (RoundTrip(QByteArray::number(answer)).trimmed() != "true") throw std::runtime_error("login refused");
}

BareGatewayClient::~BareGatewayClient()
{
    m_socket.write("exit\r");
    m_socket.waitForBytesWritten(1000);
    m_socket.disconnectFromHost();
}

QByteArray BareGatewayClient::RoundTrip(const QByteArray& line)
{
    m_socket.write(line + '\r');
    m_socket.waitForBytesWritten(1000);
    if (!m_socket.waitForReadyRead(1000)) throw std::runtime_error("gateway silent");
    return m_socket.readAll();
}

QByteArray BareGatewayClient::WriteAndReadUntil(const QByteArray& bytes, const QByteArray& end)
{
    m_socket.write(bytes);
    QByteArray reply;
    while (!reply.contains(end)) {
        if (!m_socket.waitForReadyRead(5000)) throw std::runtime_error("gateway silent");
        reply += m_socket.readAll();
    }
    return reply;
}
