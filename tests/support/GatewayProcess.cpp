/*
 * Starts vt-gateway as a child process and learns its port from the line it prints. The
 * constructor completes the arguments with an accounts file and a store file in a temporary folder
 * where the caller names none, starts the program and returns once the port is known. Settings()
 * then gives a client what it needs to log in, and ReceivedMessages() reads the store file, which
 * does not need the process to be running.
 */
#include "GatewayProcess.h"

#include "ChildProcess.h"
#include "StoreRecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <stdexcept>

namespace {

// Generous: only a broken build or machine takes this long to start a server.
constexpr int kStartTimeoutMs = 20000;
const QByteArray kListeningPrefix = QByteArrayLiteral("listening on ");

// Knows the form with two elements: {"--store", "a.txt"} gives "a.txt". A missing option, or one
// that comes last without a value, gives an empty string.
QString ArgumentOf(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// Keys go in a file, never on a command line that every user may read.
QString WriteAccountsFile(const QString& path)
{
    QFile file(path);
    // The rights are narrowed while the file is still empty, before the key is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("cannot write the accounts file for vt-gateway");
    // The file is flushed and closed when this function returns, which is before the gateway is
    // started and reads it.
    file.write(QStringLiteral("[accounts]\n%1=%2\n")
                   .arg(GatewayProcess::kAccount)
                   .arg(QLatin1String(GatewayProcess::kKey))
                   .toUtf8());
    return path;
}

} // namespace

GatewayProcess::GatewayProcess(const QStringList& extraArguments)
{
    // Port 0 lets the system choose a free port, so several gateways can run side by side.
    // WaitUntilListening() finds out which one it was.
    QStringList arguments = {QStringLiteral("--listen"), Address() + QStringLiteral(":0")};
    if (ArgumentOf(extraArguments, QStringLiteral("--accounts")).isEmpty())
        arguments << QStringLiteral("--accounts")
                  << WriteAccountsFile(m_folder.filePath(QStringLiteral("accounts.ini")));
    m_storePath = ArgumentOf(extraArguments, QStringLiteral("--store"));
    if (m_storePath.isEmpty()) {
        m_storePath = m_folder.filePath(QStringLiteral("gateway-store.txt"));
        arguments << QStringLiteral("--store") << m_storePath;
    }
    arguments += extraArguments;
    // Has to come before start(), since it sets what the child runs between fork and exec.
    DieWithTest(m_process);
    m_process.start(QStringLiteral(VT_GATEWAY_BIN), arguments);
    WaitUntilListening();
}

GatewayProcess::~GatewayProcess()
{
    Stop();
}

GatewaySettings GatewayProcess::Settings() const
{
    GatewaySettings settings;
    settings.gatewayAddress = Address();
    settings.gatewayPort = m_port;
    settings.accountIdentifier = kAccount;
    settings.handshakeKey = QLatin1String(kKey);
    return settings;
}

void GatewayProcess::WriteSettings(const QString& iniPath) const
{
    Settings().Save(iniPath);
}

QList<StoredMessage> GatewayProcess::ReceivedMessages() const
{
    return ReadStoreFile(m_storePath);
}

void GatewayProcess::Stop()
{
    // Makes a second call harmless, as when the destructor follows an explicit Stop().
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString GatewayProcess::ErrorOutput()
{
    // Reading empties the process's buffer, so the text is gathered in a member and a later call
    // still returns all of it.
    m_errorOutput += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_errorOutput);
}

void GatewayProcess::WaitUntilListening()
{
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (clock.elapsed() < kStartTimeoutMs) {
        // Gives up only when nothing new came and the process has ended. A process that is merely
        // slow gets further waits of 100 ms until the time is up.
        if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) break;
        output += m_process.readAllStandardOutput();
        const qsizetype start = output.indexOf(kListeningPrefix);
        const qsizetype end = start < 0 ? -1 : output.indexOf('\n', start);
        // The line may come in pieces. Until its line end is there the port could be cut short,
        // 40123 read as 401.
        if (end < 0) continue;
        const QByteArray address =
            output.mid(start + kListeningPrefix.size(), end - start - kListeningPrefix.size()).trimmed();
        bool ok = false;
        m_port = quint16(address.mid(address.lastIndexOf(':') + 1).toUInt(&ok));
        if (ok && m_port != 0) return;
        break;
    }
    const QString error = ErrorOutput();
    // Needed here because the destructor does not run when the constructor throws.
    Stop();
    throw std::runtime_error(("vt-gateway did not start: " + error).toStdString());
}
