#pragma once

#include "gateway/GatewaySettings.h"
#include "gateway/LoginPurpose.h"

#include <QByteArray>

// The gateway protocol on a plain POSIX socket with nothing else done: the
// reference that benchmarks put beside the program's own link. Per line it makes
// one write, one poll and one read (a reply that comes cut takes another poll and
// read). It logs in when made and says "exit" when it goes; it throws
// std::runtime_error when the gateway does not answer or refuses the login.
class BareGatewayClient {
public:
    BareGatewayClient(const GatewaySettings& settings, LoginPurpose purpose);
    ~BareGatewayClient();
    BareGatewayClient(const BareGatewayClient&) = delete;
    BareGatewayClient& operator=(const BareGatewayClient&) = delete;

    // Sends line with its CR and returns the reply up to and with its first line end.
    QByteArray RoundTrip(const QByteArray& line);
    // Sends the bytes as they are, then reads until they hold end.
    QByteArray WriteAndReadUntil(const QByteArray& bytes, const QByteArray& end);

private:
    void Write(const QByteArray& bytes);
    // Waits up to 5 s for bytes and appends what one read brings.
    void ReadSome(QByteArray& reply);

    int m_socket = -1;
};
