#pragma once

#include "gateway/GatewaySettings.h"
#include "gateway/LoginPurpose.h"
#include "gateway/SmsHandOver.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class GatewayNotifier;
class QTcpSocket;

// Reply waits in milliseconds; tests of a silent gateway pass shorter ones.
struct GatewayTimings {
    int replyWaitMs = 1000;
    int stateWaitMs = 5000;
    int connectTimeoutMs = 10000;
    // How long a reply to a line of "smssend" may pause before bytes without a line
    // end are taken as the whole reply.
    int replySettleMs = 100;
};

// The client side of the gateway's line protocol: the only code that touches the
// socket. Lines go out in Windows-1250, each ended by one CR. Every operation
// blocks until done and runs no event loop, so a link belongs on a worker thread
// (see GatewayJob); it is used by one thread only.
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
    // closed), and, before anything is sent, when the text cannot be a line
    // (GatewayLineProblem).
    void SendLine(const QString& text);
    // Takes whatever has arrived within waitMs as the last reply; a wait that
    // brings nothing keeps the previous one. Empty once the gateway has closed.
    QString ReadReply(int waitMs);

    // Connects (giving up after connectTimeoutMs) and logs in. On false it has shown
    // its warning (a gateway that does not answer is told apart from a refusal);
    // CloseConnection is still due.
    bool OpenAndLogin(LoginPurpose purpose);
    // One message, lock-step, under the ID its caller has already logged. An answer
    // is a whole line (ended by CR, LF or CR LF), or bytes without a line end after
    // which nothing more comes within replySettleMs; only a reply wait that brings no
    // byte at all is no answer. A line that IsRefusalLine calls a refusal is one.
    // "smssend" and the number must each be answered, and not refused, on an open
    // connection, else GatewayError is thrown: it is thrown only while the text has
    // not gone out (nor has anything, for a number or text that cannot be a line),
    // and its message quotes a refusal. Once the text line may have gone out nothing
    // is thrown: a refused text ends the message there; otherwise the ID line follows
    // while the connection is open. The message is confirmed only when the text and
    // the ID line were both answered, and not refused, on an open connection.
    SmsHandOver SendSms(const QString& recipientNumber, const QString& messageText, qint32 messageId);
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
    // Sends "exit" when the connection is open, then closes it. Never throws.
    void CloseConnection();

    bool IsConnected() const;

private:
    bool Connect();
    QByteArray EncodeLine(const QString& text) const;
    void SendEncoded(const QByteArray& line);
    void FlushWrites();
    std::optional<QByteArray> WaitForArrival(int waitMs);
    // True when a reply came (it is then the last reply).
    bool AwaitReply(int waitMs);
    // The same, and a GatewayError when the gateway closed instead of answering.
    bool AwaitReplyOnOpenConnection(int waitMs);
    // The next answer (see SendSms), trimmed; it is then the last reply. Nothing when
    // waitMs brings no byte, or the gateway closes before an answer is whole.
    std::optional<QByteArray> AwaitAnswer(int waitMs);
    // A GatewayError unless an answer that is no refusal came on an open connection.
    void RequireAnswer(int waitMs);
    bool Login(LoginPurpose purpose);
    // The next answer during the login (see AwaitAnswer); GatewayError when the
    // connection broke.
    std::optional<QByteArray> AwaitLoginAnswer();
    SmsHandOver SendIdLine(qint32 messageId, bool textAnswered);
    void DropConnection();

    GatewaySettings m_settings;
    GatewayNotifier& m_notifier;
    GatewayTimings m_timings;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_lastReply;
    // What has arrived after the last answer taken by AwaitAnswer.
    QByteArray m_unread;
    // Why the last connect failed, as the warning says it.
    QString m_connectFailure;
};
