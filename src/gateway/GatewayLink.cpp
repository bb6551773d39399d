#include "gateway/GatewayLink.h"

#include "text/DecimalText.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayNotifier.h"
#include "gateway/HandshakeAnswer.h"
#include "text/Trim.h"
#include "text/Windows1250.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Longest stretch a wait blocks before the idle callback runs.
constexpr int kSliceMs = 50;
// Lines a state reply may hold, "END" included.
constexpr int kStateLineLimit = 100;

const QString kErrorTitle = QStringLiteral("Napaka");
const QString kConnectionError = QStringLiteral("Napaka v povezavi s strežnikom!");
const QString kLoginRefused =
    QStringLiteral("Strežnik je zavrnil prijavo. Preverite nastavitvi AccountIdentifier in HandshakeKey.");
const QString kBadChallenge =
    QStringLiteral("Strežnik za prijavo ni poslal veljavnega izziva (celega števila), zato prijava ni mogoča.");
const QString kConnectionBroken = QStringLiteral("Povezava s strežnikom je prekinjena.");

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

} // namespace

GatewayLink::GatewayLink(GatewaySettings settings, GatewayNotifier& notifier, GatewayTimings timings)
    : m_settings(std::move(settings)), m_notifier(notifier), m_timings(timings)
{
}

GatewayLink::~GatewayLink()
{
    // Whatever the idle callback reaches may already be gone.
    m_idle = nullptr;
    CloseConnection();
}

void GatewayLink::SetIdleCallback(std::function<void()> idle)
{
    m_idle = std::move(idle);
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
    if (!Connect()) {
        m_notifier.ShowWarning(kErrorTitle, kConnectionError);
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
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    SendLine(QString::number(m_settings.accountIdentifier));
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    // A gateway silent after the identifier leaves the reply to "login" as the challenge.
    const std::optional<qint64> challenge = ParseDecimal(QByteArrayView(TrimControl(m_lastReply)));
    if (!challenge) {
        m_notifier.ShowWarning(kErrorTitle, kBadChallenge);
        return false;
    }
    const qint32 answer = HandshakeAnswer(purpose, m_settings.accountIdentifier, *challenge, m_settings.handshakeKey);
    SendLine(QString::number(answer));
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    if (TrimControl(m_lastReply) != "true") {
        m_notifier.ShowWarning(kErrorTitle, kLoginRefused);
        return false;
    }
    return true;
}

void GatewayLink::SendSms(const QString& recipientNumber, const QString& messageText,
                          const std::function<qint32()>& recordStep)
{
    // Both texts are checked before the first line, so a text that cannot be sent
    // leaves no half message at the gateway.
    const QByteArray numberLine = EncodeLine(recipientNumber);
    const QByteArray textLine = EncodeLine(messageText);
    SendEncoded(QByteArrayLiteral("smssend"));
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    SendEncoded(numberLine);
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    SendEncoded(textLine);
    // A gateway that closed instead of answering the text may never have read it:
    // the message is then not recorded as handed over.
    AwaitReplyOnOpenConnection(m_timings.replyWaitMs);
    const qint32 messageId = recordStep();
    SendEncoded(QByteArray::number(messageId));
    AwaitReply(m_timings.replyWaitMs);
}

QString GatewayLink::QueryState(qint32 messageId)
{
    const QByteArray idLine = QByteArray::number(messageId);
    SendEncoded(QByteArrayLiteral("smsstat"));
    SendEncoded(idLine);
    SendEncoded(idLine);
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
            throw GatewayError(QStringLiteral("Strežnik ni odgovoril na poizvedbo o stanju sporočila %1.").arg(messageId));
        }
        for (const QByteArray& line : lines) {
            if (line == "END") return table.isEmpty() ? QString() : DecodeWindows1250(table.last());
            table.append(line);
            if (table.size() >= kStateLineLimit)
                throw GatewayError(
                    QStringLiteral("Strežnik na poizvedbo o stanju sporočila %1 ni poslal zaključka END.").arg(messageId));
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
            throw GatewayError(QStringLiteral("Strežnik pošilja poročilo, ki je daljše od 16 MB; poizvedba je prekinjena."));
    }
    m_lastReply = report;
    const QByteArray page = TrimControl(report);
    if (page.isEmpty()) throw GatewayError(QStringLiteral("Strežnik ni poslal mesečnega poročila."));
    return DecodeWindows1250(page);
}

void GatewayLink::CloseConnection()
{
    if (!m_socket) return;
    // Ending the connection must not be stopped halfway, so it runs without the idle callback.
    const std::function<void()> idle = std::exchange(m_idle, nullptr);
    if (IsConnected()) {
        try {
            SendEncoded(QByteArrayLiteral("exit"));
        } catch (const GatewayError&) {
            // Already broken: there is nobody left to say goodbye to.
        }
    }
    DropConnection();
    m_idle = idle;
}

bool GatewayLink::Connect()
{
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_settings.gatewayAddress, m_settings.gatewayPort);
    WaitForConnect();
    if (!IsConnected()) {
        DropConnection();
        return false;
    }
    // Lock-step traffic: every line is waited on, so nothing is gained by batching.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void GatewayLink::WaitForConnect()
{
    if (!m_idle) {
        m_socket->waitForConnected(m_timings.connectTimeoutMs);
        return;
    }
    // waitForConnected gives up the attempt when it times out, so it cannot be
    // sliced; short event-loop runs let the connect go on between idle calls.
    QElapsedTimer clock;
    clock.start();
    auto connecting = [this] {
        return m_socket->state() == QAbstractSocket::HostLookupState ||
               m_socket->state() == QAbstractSocket::ConnectingState;
    };
    while (connecting() && Remaining(clock, m_timings.connectTimeoutMs) > 0) {
        RunEventsFor(std::min(kSliceMs, Remaining(clock, m_timings.connectTimeoutMs)));
        if (connecting()) CallIdle();
    }
}

void GatewayLink::RunEventsFor(int waitMs)
{
    QEventLoop loop;
    QTimer slice;
    slice.setSingleShot(true);
    QObject::connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(m_socket.get(), &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(m_socket.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    slice.start(waitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QByteArray GatewayLink::EncodeLine(const QString& text) const
{
    // A CR or LF inside would let one text pose as further protocol lines.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw GatewayError(QStringLiteral("Vrstica za strežnik ne sme vsebovati prehoda v novo vrstico."));
    try {
        return EncodeWindows1250(text);
    } catch (const std::invalid_argument&) {
        throw GatewayError(QStringLiteral("Besedila ni mogoče poslati, ker vsebuje znake zunaj nabora Windows-1250: %1")
                               .arg(CharactersOutsideWindows1250(text)));
    }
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
        if (!m_socket->waitForBytesWritten(std::min(kSliceMs, remaining))) CallIdle();
    }
}

std::optional<QByteArray> GatewayLink::WaitForArrival(int waitMs)
{
    if (!m_socket) return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (m_socket->bytesAvailable() > 0) return m_socket->readAll();
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            // The gateway closed the connection: that reads as an empty reply.
            DropConnection();
            return QByteArray();
        }
        const int remaining = Remaining(clock, waitMs);
        if (remaining == 0) return std::nullopt;
        if (!m_socket->waitForReadyRead(std::min(kSliceMs, remaining))) {
            CallIdle();
            if (!m_socket) return std::nullopt;
        }
    }
}

void GatewayLink::AwaitReply(int waitMs)
{
    if (std::optional<QByteArray> arrival = WaitForArrival(waitMs)) m_lastReply = std::move(*arrival);
}

void GatewayLink::AwaitReplyOnOpenConnection(int waitMs)
{
    AwaitReply(waitMs);
    if (!IsConnected()) throw GatewayError(kConnectionBroken);
}

void GatewayLink::DropConnection()
{
    if (!m_socket) return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // Unread bytes would turn the close into a reset that may discard "exit".
        m_socket->readAll();
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->waitForDisconnected(kSliceMs);
    }
    m_socket->abort();
    m_socket.reset();
}

void GatewayLink::CallIdle()
{
    if (m_idle) m_idle();
}
