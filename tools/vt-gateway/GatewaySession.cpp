/*
 * Serves one client: bytes gather in m_pending, TakeLine cuts lines from them, and HandleLine
 * gives each line to the handler for the current m_stage, which replies and sets the next stage. A
 * login is an identifier, a challenge and an answer; the answer decides whether the session may
 * send or query, and later commands check that permission. m_closing stops all further reading,
 * while replies already queued may still go out through m_replies. Two timers bound the session:
 * one restarts with input, the other limits the time without a successful login.
 */
#include "GatewaySession.h"

#include "GatewayServer.h"
#include "MessageStore.h"
#include "MonthlyReportPage.h"
#include "text/DecimalText.h"
#include "gateway/GatewayLine.h"
#include "gateway/HandshakeAnswer.h"
#include "text/Trim.h"
#include "text/Windows1250.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <cstdio>
#include <limits>

namespace {

// A line longer than the protocol allows ends the connection.
constexpr qsizetype kMaxLineBytes = kGatewayLineLimit;
// A client that sends and never reads would make its replies pile up without end.
// The largest reply, a month's report, is a few kilobytes.
constexpr qint64 kMaxUnsentBytes = 1024 * 1024;
// Guesses at a key: a connection gets this many refused logins.
constexpr int kMaxRefusals = 3;

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A connection quiet this long is no client about to send its first line, even
// across a slow network.
constexpr qint64 kEvictableIdleMs = 250;

ReplyStyle StyleOf(const ServerOptions& options)
{
    return {options.delayMs, options.splitRepliesMs, options.garbage};
}

qint64 NewChallenge()
{
    // The upper bound is excluded and the lower is 1, so a challenge is a positive number that
    // fits 32 bits and is not 0.
    return QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max());
}

} // namespace

GatewaySession::GatewaySession(QTcpSocket* socket, GatewayServer& server)
    : QObject(&server), m_socket(socket), m_server(server), m_replies(*socket, StyleOf(server.Options()))
{
    // The socket is now deleted with the session. Children go after members, so m_replies, which
    // was given this socket, is destroyed first.
    m_socket->setParent(this);
    // Qt stops reading from the network at this size, so a client that floods is held back by TCP
    // and not by our memory.
    m_socket->setReadBufferSize(4 * kMaxLineBytes);
    // Short replies are sent at once instead of being gathered, which keeps the configured pauses
    // between pieces visible to the client.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &GatewaySession::ReadLines);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_sinceInput.start();
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, &GatewaySession::CloseNow);
    m_idleTimer.start(m_server.Options().idleTimeoutMs);
    m_loginDeadline.setSingleShot(true);
    connect(&m_loginDeadline, &QTimer::timeout, this, &GatewaySession::CloseNow);
    // The time runs from the connection, not from the word "login", so a client that never asks to
    // log in is closed as well.
    StartLoginDeadline();
    // Zero means closing before any line is read. HandleLine deals with positive values, and a
    // negative one closes nothing.
    if (m_server.Options().closeAfterLines == 0) {
        m_closing = true;
        m_replies.CloseWhenSent();
    }
}

void GatewaySession::StartLoginDeadline()
{
    m_sinceLoginBegan.start();
    m_loginDeadline.start(m_server.Options().loginTimeoutMs);
}

bool GatewaySession::LoginUnderWay() const
{
    // After a refused answer the stage is back at Command while "false" still waits for its pause;
    // the waiting bytes keep that session counted as a login until the reply is out.
    return m_stage == Stage::LoginIdentifier || m_stage == Stage::LoginAnswer || m_replies.WaitingBytes() > 0;
}

bool GatewaySession::MayBeEvicted() const
{
    if (IsLoggedIn()) return false;
    // With a login time-out of 30 000 ms a login may be evicted from 15 000 ms on, however
    // recently it sent something.
    if (LoginUnderWay()) return m_sinceLoginBegan.elapsed() >= m_server.Options().loginTimeoutMs / 2;
    return m_sinceInput.elapsed() >= kEvictableIdleMs;
}

qint64 GatewaySession::EvictionRank() const
{
    return LoginUnderWay() ? m_sinceLoginBegan.elapsed() : m_sinceInput.elapsed();
}

void GatewaySession::CloseNow()
{
    // Set before abort, so that a ReadLines loop further up the call stack ends. For the same
    // reason the object is left to deleteLater: ReadLines may still be running on it.
    m_closing = true;
    m_idleTimer.stop();
    m_loginDeadline.stop();
    m_socket->abort();
    deleteLater();
}

void GatewaySession::ReadLines()
{
    // Input is drained even while closing, so late bytes are dropped and not left in the socket's
    // buffer.
    const QByteArray arrived = m_socket->readAll();
    if (m_closing) return;
    m_sinceInput.start();
    m_idleTimer.start(m_server.Options().idleTimeoutMs);
    // Lines are cut by moving consumed forward, and the used bytes are removed once after the
    // loop; removing them line by line would move the rest of a long burst each time.
    m_pending += arrived;
    qsizetype consumed = 0;
    QByteArray line;
    while (!m_closing && TakeLine(consumed, line)) {
        HandleLine(line);
        // A client gone in the middle of a burst leaves the rest unread.
        if (m_socket->state() != QAbstractSocket::ConnectedState) m_closing = true;
        if (!m_closing && HasTooMuchUnsent()) CloseNow();
    }
    if (m_closing) return;
    m_pending.remove(0, consumed);
    // What remains has no line end yet. Past the limit it is refused now, without waiting for an
    // end that may never come.
    if (m_pending.size() > kMaxLineBytes) CloseForOverlongLine();
}

bool GatewaySession::TakeLine(qsizetype& consumed, QByteArray& line)
{
    // CR and LF may arrive in separate reads, so the wish to skip LF is kept in a member.
    // Otherwise "login", CR and then a late LF would give an empty line, taken as the identifier.
    // consumed moves past the LF even when no line follows and false is returned.
    if (m_skipLineFeed && consumed < m_pending.size()) {
        if (m_pending[consumed] == '\n') ++consumed;
        m_skipLineFeed = false;
    }
    qsizetype end = consumed;
    while (end < m_pending.size() && m_pending[end] != '\r' && m_pending[end] != '\n') ++end;
    if (end == m_pending.size()) return false;
    if (end - consumed > kMaxLineBytes) {
        CloseForOverlongLine();
        return false;
    }
    line = m_pending.mid(consumed, end - consumed);
    m_skipLineFeed = m_pending[end] == '\r';
    consumed = end + 1;
    return true;
}

void GatewaySession::HandleLine(const QByteArray& line)
{
    ++m_linesReceived;
    // Only the SMS text is handled as it came; the other stages get the trimmed line.
    const QByteArray trimmed = TrimControl(line);
    switch (m_stage) {
    case Stage::Command: HandleCommand(trimmed); break;
    case Stage::LoginIdentifier: HandleLoginIdentifier(trimmed); break;
    case Stage::LoginAnswer: HandleLoginAnswer(trimmed); break;
    // The stage moves on even when sending is refused. The client's number, text and ID lines are
    // then still taken as such and not read as commands.
    case Stage::SmsNumber:
        m_smsNumber = trimmed;
        Reply(m_permission == Permission::Sending ? "OK" : "ERROR not logged in for sending");
        m_stage = Stage::SmsText;
        break;
    case Stage::SmsText: HandleSmsText(line); break;
    case Stage::SmsId: HandleSmsId(trimmed); break;
    case Stage::StateFirstId:
        m_firstStateId = trimmed;
        m_stage = Stage::StateSecondId;
        break;
    case Stage::StateSecondId: HandleStateSecondId(trimmed); break;
    case Stage::ReportPeriod: HandleReportPeriod(trimmed); break;
    }
    const int closeAfter = m_server.Options().closeAfterLines;
    // Counted after the line was handled, so the reply to the last permitted line is queued before
    // the close.
    if (!m_closing && closeAfter > 0 && m_linesReceived >= closeAfter) {
        m_closing = true;
        m_replies.CloseWhenSent();
    }
}

void GatewaySession::HandleCommand(const QByteArray& word)
{
    if (word.isEmpty()) return;
    // Nothing is answered to a stranger but its login.
    if (!IsLoggedIn() && word != "login" && word != "exit") return;
    if (word == "login") {
        // A successful login stopped the deadline, so a new one starts it again. For a client not
        // logged in it keeps running, and repeating "login" wins no extra time.
        if (IsLoggedIn()) StartLoginDeadline();
        // The old rights end as soon as a new login is asked for, whatever becomes of it.
        m_permission = Permission::None;
        m_account.reset();
        if (m_server.Options().challengeOnLogin) {
            m_challenge = NewChallenge();
            Reply(QByteArray::number(m_challenge));
        } else {
            Reply("VT-GATEWAY ready");
        }
        m_stage = Stage::LoginIdentifier;
    } else if (word == "smssend") {
        // Forgets the message of the previous smssend, so that after a refused text the ID line
        // cannot name it.
        m_smsSerial.reset();
        Reply(m_permission == Permission::Sending ? "OK" : "ERROR not logged in for sending");
        m_stage = Stage::SmsNumber;
    } else if (word == "smsstat") {
        // Nothing is answered yet, not even without permission; the reply comes after the second
        // ID line.
        m_stage = Stage::StateFirstId;
    } else if (word == "report") {
        Reply(m_permission == Permission::Queries ? "OK" : "ERROR not logged in for queries");
        m_stage = Stage::ReportPeriod;
    } else if (word == "exit") {
        m_closing = true;
        m_replies.CloseWhenSent();
    } else {
        Reply("ERROR unknown command");
    }
}

void GatewaySession::HandleLoginIdentifier(const QByteArray& line)
{
    // An unknown account still gets a challenge, so a refusal tells nothing of which part was wrong.
    m_account = ParseDecimal32(QByteArrayView(line));
    // The challenge goes out exactly once per login: here, or already in answer to "login" when
    // challengeOnLogin is set.
    if (!m_server.Options().challengeOnLogin) {
        m_challenge = NewChallenge();
        Reply(QByteArray::number(m_challenge));
    }
    m_stage = Stage::LoginAnswer;
}

void GatewaySession::HandleLoginAnswer(const QByteArray& line)
{
    m_stage = Stage::Command;
    const std::optional<qint64> answer = ParseDecimal(QByteArrayView(line));
    const std::optional<QString> key = m_account ? m_server.Accounts().KeyOf(*m_account) : std::nullopt;
    if (answer && key && !m_server.Options().refuseLogins) {
        // The client does not say which rights it wants. Its answer is compared with the one
        // expected for each purpose, and the match decides.
        if (*answer == HandshakeAnswer(LoginPurpose::ForSending, *m_account, m_challenge, *key))
            m_permission = Permission::Sending;
        else if (*answer == HandshakeAnswer(LoginPurpose::ForQueries, *m_account, m_challenge, *key))
            m_permission = Permission::Queries;
    }
    if (IsLoggedIn()) {
        m_loginDeadline.stop();
        Reply("true");
    } else {
        RefuseLogin();
    }
}

// Slowed, and few per connection, so that a key cannot be guessed by trying.
void GatewaySession::RefuseLogin()
{
    if (!IsSilent()) m_replies.SendAfterPause("false" + kLineEnd, m_server.Options().refusalDelayMs);
    // Refusals count even when the session is silent. The first two leave the connection open; the
    // third makes 3 < 3 false, and it closes once the queued reply is sent.
    if (++m_refusals < kMaxRefusals) return;
    m_closing = true;
    m_replies.CloseWhenSent();
}

void GatewaySession::HandleSmsText(const QByteArray& line)
{
    // Moves on before the permission check, so the ID line that follows is expected after a
    // refusal too.
    m_stage = Stage::SmsId;
    if (m_permission != Permission::Sending) {
        Reply("ERROR not logged in for sending");
        return;
    }
    // Handed over with its text; the ID line only names it.
    m_smsSerial = m_server.AcceptMessage(*m_account, DecodeWindows1250(m_smsNumber), DecodeWindows1250(line));
    Reply("OK");
}

void GatewaySession::HandleSmsId(const QByteArray& line)
{
    // Set before anything else, because HandleCommand below may choose a stage of its own, which a
    // later assignment would overwrite.
    m_stage = Stage::Command;
    const std::optional<qint32> id = ParseDecimal32(QByteArrayView(line));
    // 3000000000 is a number but does not fit 32 bits, so it is refused here. A word such as
    // "smssend" fails both parses and goes on to the next test.
    if (!id && ParseDecimal(QByteArrayView(line))) {
        // Cut to 32 bits it would name another message; the message keeps no ID.
        std::fprintf(stderr, "vt-gateway: zavrnjen ID sporočila %s: presega 32 bitov, ki jih ID sme imeti\n",
                     line.constData());
        Reply("ERROR message ID out of range");
        return;
    }
    if (!id) {
        // No ID came (the client could not record the message): this line is the next command.
        HandleCommand(line);
        return;
    }
    // Empty when HandleSmsText refused the text, so there is no message to name.
    if (!m_smsSerial) {
        Reply("ERROR not logged in for sending");
        return;
    }
    m_server.Store().SetId(*m_smsSerial, *id);
    Reply("OK " + QByteArray::number(*id));
}

void GatewaySession::HandleStateSecondId(const QByteArray& line)
{
    m_stage = Stage::Command;
    if (m_permission != Permission::Queries) {
        ReplyState("ERROR not logged in for queries");
        return;
    }
    const std::optional<qint32> id = ParseDecimal32(QByteArrayView(m_firstStateId));
    // The two lines are compared as text, so "07" and "7" differ although they are the same
    // number.
    if (!id || line != m_firstStateId) {
        ReplyState("ERROR the message ID is not a number, or its two lines differ");
        return;
    }
    // The search is within the logged-in account, so another account's message is unknown here. If
    // an ID was used twice, the message that got it last answers.
    const StoredMessage* message = m_server.Store().Latest(*m_account, *id);
    if (!message) {
        ReplyState("ERROR unknown message " + QByteArray::number(*id));
        return;
    }
    ReplyState(QByteArray::number(*id) + ' ' + QByteArray::number(message->state));
}

void GatewaySession::HandleReportPeriod(const QByteArray& line)
{
    m_stage = Stage::Command;
    if (m_permission != Permission::Queries) {
        Reply(MonthlyReportPage::Refusal(QStringLiteral("Prijava za poizvedbe ni uspela.")));
        return;
    }
    // Exactly six characters: 202403 gives year 2024 by division and month 3 by remainder, while
    // 20243 is refused for its length.
    const std::optional<qint32> period = line.size() == 6 ? ParseDecimal32(QByteArrayView(line)) : std::nullopt;
    const int year = period ? *period / 100 : 0;
    const int month = period ? *period % 100 : 0;
    if (!period || *period < 0 || month < 1 || month > 12) {
        Reply(MonthlyReportPage::Refusal(
            QStringLiteral("Obdobje »%1« ni zapisano kot leto in mesec (LLLLMM).").arg(DecodeWindows1250(line))));
        return;
    }
    Reply(MonthlyReportPage::Build(*m_account, year, month, m_server.Store().Messages()));
}

void GatewaySession::Reply(const QByteArray& text)
{
    if (IsSilent()) return;
    m_replies.Send({text + kLineEnd});
}

void GatewaySession::ReplyState(const QByteArray& middleLine)
{
    if (IsSilent()) return;
    // Each line carries its own line end, so the bytes are the same whether they go out joined or
    // piece by piece with pauses.
    const QList<QByteArray> pieces = {"BEGIN" + kLineEnd, middleLine + kLineEnd, "END" + kLineEnd};
    if (m_server.Options().stateInOnePiece) m_replies.Send({pieces.join()});
    else m_replies.Send(pieces, m_server.Options().pieceGapMs);
}

void GatewaySession::CloseForOverlongLine()
{
    m_closing = true;
    m_pending.clear();
    // Sent directly and not through Reply, so the client is told even when the session is
    // otherwise silent.
    m_replies.Send({"ERROR line too long" + kLineEnd});
    m_replies.CloseWhenSent();
}

bool GatewaySession::HasTooMuchUnsent() const
{
    // Adds what the scheduler still holds back to what Qt has not yet written. ReadLines asks
    // after each line, since one read can bring many commands.
    return m_replies.WaitingBytes() + m_socket->bytesToWrite() > kMaxUnsentBytes;
}

bool GatewaySession::IsSilent() const
{
    const int silentAfter = m_server.Options().silentAfterLines;
    // The line being handled is already counted: with 2 the first two lines are answered and the
    // third is not. 0 silences the session from the first line, a negative value never does.
    return silentAfter >= 0 && m_linesReceived > silentAfter;
}
