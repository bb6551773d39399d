#pragma once

#include "gateway/GatewaySettings.h"
#include "gateway/LoginPurpose.h"

#include <QByteArray>
#include <QTcpSocket>

// The gateway protocol on a plain socket with nothing else done: the reference
// that benchmarks put beside the program's own link. It logs in when made and says
// "exit" when it goes; it throws std::runtime_error when the gateway does not
// answer or refuses the login.
class BareGatewayClient {
public:
    BareGatewayClient(const GatewaySettings& settings, LoginPurpose purpose);
    ~BareGatewayClient();
    BareGatewayClient(const BareGatewayClient&) = delete;
    BareGatewayClient& operator=(const BareGatewayClient&) = delete;

    // Sends line with its CR and returns whatever the first arrival brings.
    QByteArray RoundTrip(const QByteArray& line);
    // Sends the bytes as they are, then reads until they hold end.
    QByteArray WriteAndReadUntil(const QByteArray& bytes, const QByteArray& end);

private:
    QTcpSocket m_socket;
};
