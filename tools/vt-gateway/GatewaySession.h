#pragma once

#include "ReplyScheduler.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

class GatewayServer;
class QTcpSocket;

// One client connection: reads lines (ended by CR, LF or CR LF), walks the
// protocol's commands and answers through its reply scheduler. Before a login
// succeeds only "login" and "exit" are heeded; what a client may take is bounded:
// its unsent replies, its idle time and its refused logins.
class GatewaySession : public QObject {
    Q_OBJECT
public:
    GatewaySession(QTcpSocket* socket, GatewayServer& server);

    bool IsLoggedIn() const { return m_permission != Permission::None; }
    // Whether a newcomer past the connection cap may take this one's place: a
    // connection not logged in that has sent nothing for a while, or one whose
    // login has lasted half its time-out, however busy it keeps (bytes dripped one
    // by one hold no place), never an honest login under way.
    bool MayBeEvicted() const;
    // Whether the client has asked to log in and not yet been answered.
    bool LoginUnderWay() const;
    // Among the sessions that may be evicted, idle strangers give way before logins
    // under way, and within each the highest rank first: how long it has been idle,
    // or how long its login has lasted.
    qint64 EvictionRank() const;
    // Ends the connection at once, replies unsent.
    void CloseNow();

private:
    enum class Stage {
        Command,
        LoginIdentifier,
        LoginAnswer,
        SmsNumber,
        SmsText,
        SmsId,
        StateFirstId,
        StateSecondId,
        ReportPeriod,
    };
    enum class Permission { None, Sending, Queries };

    void StartLoginDeadline();
    void ReadLines();
    bool TakeLine(qsizetype& consumed, QByteArray& line);
    void HandleLine(const QByteArray& line);
    void HandleCommand(const QByteArray& word);
    void HandleLoginIdentifier(const QByteArray& line);
    void HandleLoginAnswer(const QByteArray& line);
    void HandleSmsText(const QByteArray& line);
    void HandleSmsId(const QByteArray& line);
    void HandleStateSecondId(const QByteArray& line);
    void HandleReportPeriod(const QByteArray& line);

    void Reply(const QByteArray& text);
    void ReplyState(const QByteArray& middleLine);
    void RefuseLogin();
    void CloseForOverlongLine();
    bool HasTooMuchUnsent() const;
    bool IsSilent() const;

    QTcpSocket* m_socket;
    GatewayServer& m_server;
    ReplyScheduler m_replies;
    QByteArray m_pending;
    bool m_skipLineFeed = false;
    bool m_closing = false;
    int m_linesReceived = 0;
    int m_refusals = 0;
    QElapsedTimer m_sinceInput;
    QTimer m_idleTimer;
    QElapsedTimer m_sinceLoginBegan; // since the connection came, or asked to log in again
    QTimer m_loginDeadline;

    Stage m_stage = Stage::Command;
    Permission m_permission = Permission::None;
    std::optional<qint32> m_account;
    qint64 m_challenge = 0;
    QByteArray m_smsNumber;
    std::optional<qint64> m_smsSerial;
    QByteArray m_firstStateId;
};
