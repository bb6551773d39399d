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
    // Time since the client last sent anything.
    qint64 IdleMs() const { return m_sinceInput.elapsed(); }
    // Whether a newcomer past the connection cap may take this one's place: a
    // connection not logged in that has sent nothing for a while, never one whose
    // login is under way (unless it has stalled far beyond any client's wait).
    bool MayBeEvicted() const;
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

    Stage m_stage = Stage::Command;
    Permission m_permission = Permission::None;
    std::optional<qint32> m_account;
    qint64 m_challenge = 0;
    QByteArray m_smsNumber;
    std::optional<qint64> m_smsSerial;
    QByteArray m_firstStateId;
};
