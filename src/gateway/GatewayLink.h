#pragma once

#include "gateway/GatewaySettings.h"
#include "gateway/LoginPurpose.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
// blocks until done. Needs a QCoreApplication (the connect runs short event-loop
// slices while an idle callback is set).
//
// Warnings (no connection, a refused login, a challenge that is not a decimal
// integer, a connection that broke during the login) go to the notifier; the
// commands after the login throw GatewayError instead, and their caller shows it.
class GatewayLink {
public:
    GatewayLink(GatewaySettings settings, GatewayNotifier& notifier, GatewayTimings timings = {});
    ~GatewayLink();
    GatewayLink(const GatewayLink&) = delete;
    GatewayLink& operator=(const GatewayLink&) = delete;

    // Throws GatewayError when the connection is not open or breaks (it is then
    // closed), and, before anything is sent, when the text holds CR, LF or a
    // character outside Windows-1250.
    void SendLine(const QString& text);
    // Takes whatever has arrived within waitMs as the last reply; a wait that
    // brings nothing keeps the previous one. Empty once the gateway has closed.
    QString ReadReply(int waitMs);

    // Connects (giving up after connectTimeoutMs) and logs in. On false it has shown
    // its warning; CloseConnection is still due.
    bool OpenAndLogin(LoginPurpose purpose);
    // recordStep stores the message and yields its ID; it runs after the text line
    // and before the ID line. Throws GatewayError on a broken connection, and
    // before any line for a text that cannot be sent; when the gateway closes
    // instead of answering the first three lines, recordStep does not run. An
    // exception from recordStep passes through with no ID line sent.
    void SendSms(const QString& recipientNumber, const QString& messageText, const std::function<qint32()>& recordStep);
    // The reply line just before "END" ("" when "END" comes first). The reply is
    // read as lines ended by CR or LF, so one piece reads the same as three, and a
    // line cut across two arrivals is joined again; a piece without a line end
    // counts as a whole line once a reply wait brings nothing after it. Throws
    // GatewayError when a state wait brings nothing, when 100 lines come without
    // "END", or when the connection breaks; the caller keeps the state.
    QString QueryState(qint32 messageId);
    // The page, trimmed: everything that arrives after the period line until a reply
    // wait brings nothing more. Throws GatewayError when nothing came (the last
    // reply is no report), when the connection breaks, or beyond 16 MB.
    QString FetchMonthlyReport(const QString& period);
    // Sends "exit" when the connection is open, then closes it. Never throws; the
    // idle callback is not called meanwhile.
    void CloseConnection();

    bool IsConnected() const;

    // Called at least every 50 ms while a connect or a reply wait blocks, so the
    // windows stay painted and a progress dialog can take its stop button. The
    // callback must not use this link; it may throw to abandon the operation (the
    // exception passes through, and CloseConnection still ends the connection).
    void SetIdleCallback(std::function<void()> idle);

private:
    bool Connect();
    void WaitForConnect();
    void RunEventsFor(int waitMs);
    QByteArray EncodeLine(const QString& text) const;
    void SendEncoded(const QByteArray& line);
    void FlushWrites();
    std::optional<QByteArray> WaitForArrival(int waitMs);
    void AwaitReply(int waitMs);
    // The same, and a GatewayError when the gateway closed instead of answering.
    void AwaitReplyOnOpenConnection(int waitMs);
    bool Login(LoginPurpose purpose);
    void DropConnection();
    void CallIdle();

    GatewaySettings m_settings;
    GatewayNotifier& m_notifier;
    GatewayTimings m_timings;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_lastReply;
    std::function<void()> m_idle;
};
