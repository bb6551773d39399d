#pragma once

#include "ReplyScheduler.h"

#include <QByteArray>
#include <QObject>
#include <optional>

class GatewayServer;
class QTcpSocket;

// One client connection: reads lines (ended by CR, LF or CR LF), walks the
// protocol's commands and answers through its reply scheduler.
class GatewaySession : public QObject {
    Q_OBJECT
public:
    GatewaySession(QTcpSocket* socket, GatewayServer& server);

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
    void CloseForOverlongLine();
    bool IsSilent() const;

    QTcpSocket* m_socket;
    GatewayServer& m_server;
    ReplyScheduler m_replies;
    QByteArray m_pending;
    bool m_skipLineFeed = false;
    bool m_closing = false;
    int m_linesReceived = 0;

    Stage m_stage = Stage::Command;
    Permission m_permission = Permission::None;
    std::optional<qint32> m_account;
    qint64 m_challenge = 0;
    QByteArray m_smsNumber;
    std::optional<qint64> m_smsSerial;
    QByteArray m_firstStateId;
};
