/*
 * Speaks the gateway's line protocol over a blocking TCP socket. The constructor connects and logs
 * in by sending "login", then the account, then the answer worked out from the challenge; after
 * that RoundTrip() and WriteAndReadUntil() each send and read until the end they wait for.
 * Failures come out of Write() and ReadSome() as exceptions, and the object keeps no bytes between
 * calls.
 */
#include "BareGatewayClient.h"

#include "gateway/HandshakeAnswer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Counts for one wait, not for a whole reply: a reply that comes in pieces gets this time anew for
// each piece.
constexpr int kWaitMs = 5000;

bool HasLineEnd(const QByteArray& reply)
{
    return reply.contains('\r') || reply.contains('\n');
}

} // namespace

BareGatewayClient::BareGatewayClient(const GatewaySettings& settings, LoginPurpose purpose)
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(settings.gatewayPort);
    // The order counts, as each step needs the one before. inet_pton takes a dotted IPv4 address
    // and does not look up host names.
    if (m_socket < 0 || ::inet_pton(AF_INET, settings.gatewayAddress.toLatin1().constData(), &address.sin_addr) != 1
        || ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed here, and in
        // the catch below for a failed login.
        if (m_socket >= 0) ::close(m_socket);
        throw std::runtime_error("no gateway");
    }
    // Without TCP_NODELAY the kernel may hold back a small write until earlier bytes are
    // acknowledged, which would spoil measured times.
    const int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    try {
        // The reply is not looked at but has to be read, or it would be taken for the challenge.
        RoundTrip("login");
        const QByteArray challenge = RoundTrip(QByteArray::number(settings.accountIdentifier)).trimmed();
        const qint32 answer = HandshakeAnswer(purpose, settings.accountIdentifier, challenge.toLongLong(),
                                              settings.handshakeKey);
        if (RoundTrip(QByteArray::number(answer)).trimmed() != "true") throw std::runtime_error("login refused");
    } catch (...) {
        ::close(m_socket);
        throw;
    }
}

BareGatewayClient::~BareGatewayClient()
{
    try {
        Write("exit\r");
    } catch (const std::runtime_error&) {
        // Already gone.
    }
    ::close(m_socket);
}

QByteArray BareGatewayClient::RoundTrip(const QByteArray& line)
{
    Write(line + '\r');
    QByteArray reply;
    while (!HasLineEnd(reply)) ReadSome(reply);
    return reply;
}

QByteArray BareGatewayClient::WriteAndReadUntil(const QByteArray& bytes, const QByteArray& end)
{
    Write(bytes);
    QByteArray reply;
    while (!reply.contains(end)) ReadSome(reply);
    return reply;
}

void BareGatewayClient::Write(const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send() may take just part of the bytes, so the next turn goes on from sent. MSG_NOSIGNAL
        // makes a closed connection an error here instead of a SIGPIPE that ends the program.
        const ssize_t written = ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("gateway gone");
        sent += written;
    }
}

void BareGatewayClient::ReadSome(QByteArray& reply)
{
    pollfd ready{m_socket, POLLIN, 0};
    if (::poll(&ready, 1, kWaitMs) <= 0) throw std::runtime_error("gateway silent");
    char buffer[64 * 1024];
    const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
    if (got <= 0) throw std::runtime_error("gateway closed");
    reply.append(buffer, got);
}
