#include "gateway/GatewayLink.h"

#include "gateway/ConnectionFailure.h"
#include "text/DecimalText.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLine.h"
#include "gateway/GatewayNotifier.h"
#include "gateway/GatewayReply.h"
#include "gateway/HandshakeAnswer.h"
#include "gateway/SettingsPlace.h"
#include "text/Trim.h"
#include "text/Windows1250.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// How long a close may take to be acknowledged before the socket is dropped.
constexpr int kDisconnectWaitMs = 50;
// What one read takes at most; a longer reply is read in several.
constexpr qsizetype kReadChunkBytes = 64 * 1024;
// Lines a state reply may hold, "END" included.
constexpr int kStateLineLimit = 100;

const QString kErrorTitle = QStringLiteral("Napaka");
// Staff know the settings window's fields, not the lines of the settings file.
const QString kSettingsMenu = SettingsMenuPlace();
const QString kLoginRefused =
    QStringLiteral("Strežnik je zavrnil prijavo: identifikator računa ali ključ ni pravilen. Popravite ju %1.")
        .arg(kSettingsMenu);
const QString kBadChallenge = QStringLiteral(
    "Strežnik za prijavo ni poslal veljavnega izziva (celega števila), zato prijava ni mogoča.");
const QString kLoginUnanswered =
    QStringLiteral(
        "Strežnik se na prijavo ni odzval, zato ni znano, ali jo je sprejel. Poskusite znova pozneje; če se ne odzove "
        "niti tedaj, preverite naslov in vrata strežnika %1.")
        .arg(kSettingsMenu);
const QString kConnectionBroken = QStringLiteral("Povezava s strežnikom je prekinjena.");
const QString kNoAnswer = QStringLiteral("Strežnik ne odgovarja.");
const QString kClosedAfterText = QStringLiteral("strežnik je po besedilu prekinil povezavo");
const QString kTextUnanswered = QStringLiteral("strežnik na besedilo ni odgovoril");
const QString kIdUnanswered = QStringLiteral("strežnik na številko sporočila ni odgovoril");

int Remaining(const QElapsedTimer& clock, int waitMs)
{
    return int(std::max<qint64>(0, waitMs - clock.elapsed()));
}

// A report bigger than this is no monthly page: a gateway that never stops sending.
constexpr qsizetype kReportByteLimit = 16 * 1024 * 1024;

// The complete lines of unfinished + arrival, trimmed, blank ones (as between CR and
// LF) dropped; what follows the last CR or LF is kept in unfinished, since a line
// may be cut across two arrivals.
QList<QByteArray> TakeCompleteLines(QByteArray& unfinished, const QByteArray& arrival)
{
    const QByteArray text = unfinished + arrival;
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        const QByteArray line = TrimControl(text.mid(start, i - start));
        if (!line.isEmpty()) lines.append(line);
        start = i + 1;
    }
    unfinished = text.mid(start);
    return lines;
}

// The first whole line of buffer, trimmed, taken out of it with its line end. The
// LF of a CR LF, or any blank line, answers nothing and is dropped on the way.
std::optional<QByteArray> TakeLine(QByteArray& buffer)
{
    while (true) {
        const auto end = std::find_if(buffer.cbegin(), buffer.cend(), [](char c) { return c == '\r' || c == '\n'; });
        if (end == buffer.cend()) return std::nullopt;
        const qsizetype length = end - buffer.cbegin();
        const QByteArray line = TrimControl(buffer.left(length));
        buffer.remove(0, length + 1);
        if (!line.isEmpty()) return line;
    }
}

} // namespace

GatewayLink::GatewayLink(GatewaySettings settings, GatewayNotifier& notifier, GatewayTimings timings)
    : m_settings(std::move(settings)), m_notifier(notifier), m_timings(timings)
{
}

GatewayLink::~GatewayLink()
{
    CloseConnection();
}

bool GatewayLink::IsConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void GatewayLink::SendLine(const QString& text)
{
    SendEncoded(EncodeLine(text));
}

QString GatewayLink::ReadReply(int waitMs)
{
    AwaitReply(waitMs);
    return DecodeWindows1250(m_lastReply);
}

bool GatewayLink::OpenAndLogin(LoginPurpose purpose)
{
    if (m_socket) CloseConnection();
    m_lastReply.clear();
    m_unread.clear();
    if (!Connect()) {
        m_notifier.ShowWarning(kErrorTitle, m_connectFailure);
        return false;
    }
    try {
        return Login(purpose);
    } catch (const GatewayError& error) {
        m_notifier.ShowWarning(kErrorTitle, error.Message());
        return false;
    }
}

bool GatewayLink::Login(LoginPurpose purpose)
{
    SendLine(QStringLiteral("login"));
    const std::optional<QByteArray> greeting = AwaitLoginAnswer();
    SendLine(QString::number(m_settings.accountIdentifier));
    const std::optional<QByteArray> challengeReply = AwaitLoginAnswer();
    if (!greeting && !challengeReply) {
        m_notifier.ShowWarning(kErrorTitle, kLoginUnanswered);
        return false;
    }
    // A gateway silent after the identifier leaves the reply to "login" as the challenge.
    const std::optional<qint64> challenge = ParseDecimal(QByteArrayView(challengeReply ? *challengeReply : *greeting));
    if (!challenge) {
        m_notifier.ShowWarning(kErrorTitle, kBadChallenge);
        return false;
    }
    const qint32 answer = HandshakeAnswer(purpose, m_settings.accountIdentifier, *challenge, m_settings.handshakeKey);
    SendLine(QString::number(answer));
    // Silence is no refusal: the account and the key may well be right.
    const std::optional<QByteArray> verdict = AwaitLoginAnswer();
    if (!verdict) {
        m_notifier.ShowWarning(kErrorTitle, kLoginUnanswered);
        return false;
    }
    if (*verdict != "true") {
        m_notifier.ShowWarning(kErrorTitle, kLoginRefused);
        return false;
    }
    return true;
}

std::optional<QByteArray> GatewayLink::AwaitLoginAnswer()
{
    // Read as answers, like those to "smssend": a reply cut across two arrivals is
    // one reply, and two lines that came at once answer two lines.
    std::optional<QByteArray> answer = AwaitAnswer(m_timings.replyWaitMs);
    if (!IsConnected()) throw GatewayError(kConnectionBroken);
    return answer;
}

SmsHandOver GatewayLink::SendSms(const QString& recipientNumber, const QString& messageText, qint32 messageId)
{
    // Both texts are checked before the first line, so a text that cannot be sent
    // leaves no half message at the gateway.
    const QByteArray numberLine = EncodeLine(recipientNumber);
    const QByteArray textLine = EncodeLine(messageText);
    // A gateway that does not take the first two lines gets no text to keep.
    SendEncoded(QByteArrayLiteral("smssend"));
    RequireAnswer(m_timings.replyWaitMs);
    SendEncoded(numberLine);
    RequireAnswer(m_timings.replyWaitMs);
    if (!IsConnected()) throw GatewayError(kConnectionBroken);
    // From here on the gateway may hold the message, even if the write fails, it
    // answers nothing or closes.
    try {
        SendEncoded(textLine);
    } catch (const GatewayError&) {
        return {SmsHandOver::Result::Unconfirmed, kClosedAfterText};
    }
    const std::optional<QByteArray> textAnswer = AwaitAnswer(m_timings.replyWaitMs);
    // A refusal is a refusal even if the gateway closes after it.
    if (textAnswer && IsRefusalLine(DecodeWindows1250(*textAnswer)))
        return {SmsHandOver::Result::TextRefused, QuotedReply(DecodeWindows1250(*textAnswer))};
    return SendIdLine(messageId, textAnswer.has_value() && IsConnected());
}

SmsHandOver GatewayLink::SendIdLine(qint32 messageId, bool textAnswered)
{
    if (!IsConnected()) return {SmsHandOver::Result::Unconfirmed, kClosedAfterText};
    try {
        SendEncoded(QByteArray::number(messageId));
    } catch (const GatewayError&) {
        return {SmsHandOver::Result::Unconfirmed, kClosedAfterText};
    }
    // A gateway that closes without an answer may or may not have kept the ID.
    const std::optional<QByteArray> idAnswer = AwaitAnswer(m_timings.replyWaitMs);
    if (!idAnswer) return {SmsHandOver::Result::Unconfirmed, kIdUnanswered};
    if (IsRefusalLine(DecodeWindows1250(*idAnswer)))
        return {SmsHandOver::Result::IdRefused, QStringLiteral("zavrnjeno – strežnik je na številko sporočila "
                                                               "odgovoril %1")
                                                    .arg(QuotedReply(DecodeWindows1250(*idAnswer)))};
    if (!textAnswered) return {SmsHandOver::Result::Unconfirmed, kTextUnanswered};
    return {SmsHandOver::Result::Confirmed, QString()};
}

QString GatewayLink::QueryState(qint32 messageId)
{
    const QByteArray idLine = QByteArray::number(messageId);
    // No reply is read between the three lines, so they go out in one write.
    SendEncoded("smsstat\r" + idLine + '\r' + idLine);
    QList<QByteArray> table;
    QByteArray unfinished;
    while (true) {
        QList<QByteArray> lines;
        // The rest of a cut line comes at once; a gateway that pauses after a piece
        // without a line end has ended that line.
        const bool lineCut = !TrimControl(unfinished).isEmpty();
        const int waitMs = lineCut ? std::min(m_timings.replyWaitMs, m_timings.stateWaitMs) : m_timings.stateWaitMs;
        if (const std::optional<QByteArray> arrival = WaitForArrival(waitMs)) {
            m_lastReply = *arrival;
            if (arrival->isEmpty()) throw GatewayError(kConnectionBroken);
            lines = TakeCompleteLines(unfinished, *arrival);
        } else if (lineCut) {
            lines.append(TrimControl(std::exchange(unfinished, QByteArray())));
        } else {
            throw GatewayError(
                QStringLiteral("Strežnik ni odgovoril na poizvedbo o stanju sporočila %1.").arg(messageId));
        }
        for (const QByteArray& line : lines) {
            if (line == "END") return table.isEmpty() ? QString() : DecodeWindows1250(table.last());
            table.append(line);
            if (table.size() >= kStateLineLimit)
                throw GatewayError(
                    QStringLiteral("Strežnik na poizvedbo o stanju sporočila %1 ni poslal zaključka END.")
                        .arg(messageId));
        }
    }
}

QString GatewayLink::FetchMonthlyReport(const QString& period)
{
    const QByteArray periodLine = EncodeLine(period);
    SendEncoded(QByteArrayLiteral("report"));
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    SendEncoded(periodLine);
    // The page may come in pieces: it has all come once the gateway pauses for a reply wait.
    QByteArray report;
    while (const std::optional<QByteArray> arrival = WaitForArrival(m_timings.replyWaitMs)) {
        if (arrival->isEmpty()) throw GatewayError(kConnectionBroken);
        report += *arrival;
        if (report.size() > kReportByteLimit)
            throw GatewayError(
                QStringLiteral("Strežnik pošilja poročilo, ki je daljše od 16 MB; poizvedba je prekinjena."));
    }
    m_lastReply = report;
    const QByteArray page = TrimControl(report);
    if (page.isEmpty()) throw GatewayError(QStringLiteral("Strežnik ni poslal mesečnega poročila."));
    return DecodeWindows1250(page);
}

void GatewayLink::CloseConnection()
{
    if (!m_socket) return;
    if (IsConnected()) {
        try {
            SendEncoded(QByteArrayLiteral("exit"));
        } catch (const GatewayError&) {
            // Already broken: there is nobody left to say goodbye to.
        }
    }
    DropConnection();
}

bool GatewayLink::Connect()
{
    m_socket = std::make_unique<QTcpSocket>();
    // Unbuffered: a line goes straight to the connection in one write, and a read
    // takes what has arrived, with no copy held in between.
    m_socket->connectToHost(m_settings.gatewayAddress, m_settings.gatewayPort,
                            QIODevice::ReadWrite | QIODevice::Unbuffered);
    m_socket->waitForConnected(m_timings.connectTimeoutMs);
    if (!IsConnected()) {
        m_connectFailure = ConnectionFailureText(m_settings.gatewayAddress, m_settings.gatewayPort, m_socket->error());
        DropConnection();
        return false;
    }
    // Lock-step traffic: every line is waited on, so nothing is gained by batching.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

QByteArray GatewayLink::EncodeLine(const QString& text) const
{
    const QString problem = GatewayLineProblem(text);
    if (!problem.isEmpty())
        throw GatewayError(
            QStringLiteral("Vrstice »%1« ni mogoče poslati strežniku, ker %2.").arg(text.left(40), problem));
    return EncodeWindows1250(text);
}

void GatewayLink::SendEncoded(const QByteArray& line)
{
    if (!IsConnected()) {
        DropConnection();
        throw GatewayError(kConnectionBroken);
    }
    const QByteArray bytes = line + '\r';
    if (m_socket->write(bytes) != bytes.size()) {
        DropConnection();
        throw GatewayError(kConnectionBroken);
    }
    FlushWrites();
}

void GatewayLink::FlushWrites()
{
    // A gateway that stops reading gets as long as a connect before it counts as gone.
    QElapsedTimer clock;
    clock.start();
    while (m_socket->bytesToWrite() > 0) {
        const int remaining = Remaining(clock, m_timings.connectTimeoutMs);
        if (remaining == 0 || m_socket->state() != QAbstractSocket::ConnectedState) {
            DropConnection();
            throw GatewayError(kConnectionBroken);
        }
        m_socket->waitForBytesWritten(remaining);
    }
}

std::optional<QByteArray> GatewayLink::WaitForArrival(int waitMs)
{
    if (!m_socket) return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            // The gateway closed the connection: that reads as an empty reply.
            DropConnection();
            return QByteArray();
        }
        // One wait and one read: bytes that came before the wait end it at once.
        if (m_socket->waitForReadyRead(Remaining(clock, waitMs))) {
            QByteArray arrival(kReadChunkBytes, Qt::Uninitialized);
            const qint64 got = m_socket->read(arrival.data(), arrival.size());
            if (got > 0) {
                arrival.truncate(got);
                return arrival;
            }
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState) continue;
        if (Remaining(clock, waitMs) == 0) return std::nullopt;
    }
}

bool GatewayLink::AwaitReply(int waitMs)
{
    std::optional<QByteArray> arrival = WaitForArrival(waitMs);
    if (!arrival) return false;
    m_lastReply = std::move(*arrival);
    return true;
}

bool GatewayLink::AwaitReplyOnOpenConnection(int waitMs)
{
    const bool replied = AwaitReply(waitMs);
    if (!IsConnected()) throw GatewayError(kConnectionBroken);
    return replied;
}

std::optional<QByteArray> GatewayLink::AwaitAnswer(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (std::optional<QByteArray> line = TakeLine(m_unread)) {
            m_lastReply = *line;
            return line;
        }
        // Bytes without a line end are the whole answer once the gateway pauses after
        // them, or once it has dripped them for as long as a connect may take.
        const bool begun = !TrimControl(m_unread).isEmpty();
        const bool drippedTooLong = begun && clock.elapsed() >= m_timings.connectTimeoutMs;
        const std::optional<QByteArray> arrival =
            drippedTooLong ? std::nullopt : WaitForArrival(begun ? m_timings.replySettleMs : Remaining(clock, waitMs));
        if (!arrival && begun) {
            m_lastReply = TrimControl(std::exchange(m_unread, QByteArray()));
            return m_lastReply;
        }
        if (!arrival || arrival->isEmpty()) return std::nullopt;
        m_unread += *arrival;
    }
}

void GatewayLink::RequireAnswer(int waitMs)
{
    const std::optional<QByteArray> answer = AwaitAnswer(waitMs);
    if (answer && IsRefusalLine(DecodeWindows1250(*answer)))
        throw GatewayError(
            QStringLiteral("Strežnik je zavrnil sporočilo: %1.").arg(QuotedReply(DecodeWindows1250(*answer))));
    if (!IsConnected()) throw GatewayError(kConnectionBroken);
    if (!answer) throw GatewayError(kNoAnswer);
}

void GatewayLink::DropConnection()
{
    if (!m_socket) return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // Unread bytes would turn the close into a reset that may discard "exit".
        m_socket->readAll();
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->waitForDisconnected(kDisconnectWaitMs);
    }
    m_socket->abort();
    m_socket.reset();
}
