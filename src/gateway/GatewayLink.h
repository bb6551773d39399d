#pragma once

#include "gateway/GatewaySettings.h"
#include "gateway/LoginPurpose.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class GatewayNotifier;
class QTcpSocket;

// Reply waits in milliseconds; tests of a silent gateway pass shorter ones.
struct GatewayTimings {
    int replyWaitMs = 1000;
    int stateWaitMs = 5000;
    int connectTimeoutMs = 10000;
};

// The client side of the gateway's line protocol: the only code that touches the
// socket. Lines go out in Windows-1250, each ended by one CR. Every operation
// blocks until done.
class GatewayLink {
public:
    GatewayLink(GatewaySettings settings, GatewayNotifier& notifier, GatewayTimings timings = {});
    ~GatewayLink();
    GatewayLink(const GatewayLink&) = delete;
    GatewayLink& operator=(const GatewayLink&) = delete;

    // Throws GatewayError when the connection breaks (the connection is then closed).
    void SendLine(const QString& text);
    QString ReadReply(int waitMs);

    bool OpenAndLogin(LoginPurpose purpose);
    // recordStep stores the message and yields its ID; it runs after the text line
    // and before the ID line. Throws GatewayError on a broken connection; an
    // exception from recordStep passes through with no ID line sent.
    void SendSms(const QString& recipientNumber, const QString& messageText, const std::function<qint32()>& recordStep);
    QString QueryState(qint32 messageId);
    QString FetchMonthlyReport(const QString& period);
    void CloseConnection();

    bool IsConnected() const;

    // Called at least every 50 ms while a connect or a reply wait blocks, so the
    // windows stay painted and a progress dialog can take its stop button.
    void SetIdleCallback(std::function<void()> idle);

private:
    GatewaySettings m_settings;
    GatewayNotifier& m_notifier;
    GatewayTimings m_timings;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_lastReply;
    std::function<void()> m_idle;
};
