/*
 * Runs a throwaway PostgreSQL server for tests, in a temporary folder that holds its data, socket,
 * log and password file. Start prepares the folder, runs initdb and pg_ctl and, if asked, fills
 * the template databases that CreateDatabase clones. Shared joins the cluster named in an info
 * file when it answers and otherwise starts one for this program; StartForRun and StopForRun write
 * and use up that file around a whole run. The flag m_owned decides whether the destructor stops
 * the server and removes the folder.
 */
#include "PostgresCluster.h"

#include "data/ServerSchema.h"
#include "text/UserError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
constexpr int kToolTimeoutMs = 120000;
constexpr int kStartAttempts = 4;

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

// The server refuses to run as root: its programs then run as nobody.
QStringList AsServerUser(const QStringList& command)
{
    if (!RunsAsRoot()) return command;
    // The "--" ends setpriv's own options, so that a "-D" further on reaches the server's program.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                       QStringLiteral("--clear-groups"), QStringLiteral("--")}
           + command;
}

void RunTool(const QStringList& command)
{
    // Both output channels are merged so that the exception carries whatever the tool printed.
    // waitForFinished also returns false for a program that could not be started, so a missing
    // tool ends in the same exception as a failing one.
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error("test cluster: " + command.join(u' ').toStdString() + " failed:\n"
                                 + tool.readAll().toStdString());
}

// Listening on port 0 lets the system pick a free port. The probe closes on return, which frees
// the port for the server but also for anyone else; Start therefore tries again with another.
quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test cluster: no free port");
    return probe.serverPort();
}

void GiveToServerUser(const QString& path)
{
    if (RunsAsRoot()) RunTool({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), path});
}

// Holds the cluster for Shared, which fills it through the reference. Being static, it is
// destroyed at a normal exit, and an owned cluster stops then.
std::unique_ptr<PostgresCluster>& SharedCluster()
{
    static std::unique_ptr<PostgresCluster> cluster;
    return cluster;
}

// The server reads them as its own user, the key only when others may not.
QString TlsSettings(const QString& folder, const PostgresCluster::Options& options)
{
    // Without a certificate the result is empty and adds nothing to the server's options.
    if (options.certificateFile.isEmpty()) return QString();
    const QString certificate = folder + QStringLiteral("/server.crt");
    const QString key = folder + QStringLiteral("/server.key");
    if (!QFile::copy(options.certificateFile, certificate) || !QFile::copy(options.keyFile, key)
        || !QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("test cluster: cannot take the TLS files");
    // Starts with a blank because Start appends it directly to the option before it.
    return QStringLiteral(" -c ssl=on -c ssl_cert_file=%1 -c ssl_key_file=%2").arg(certificate, key);
}

} // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::StartOwn(const Options& options)
{
    std::unique_ptr<PostgresCluster> cluster = Start(options);
    // The caller's pointer stops the cluster in the ordinary way; the watchdog covers an end
    // without destructors.
    cluster->WatchOwner();
    return cluster;
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(const Options& options)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vt-pg-XXXXXX"));
    if (!folder.isValid()) throw std::runtime_error("test cluster: no temporary folder");
    // The folder must outlive this local object; Stop removes it instead.
    folder.setAutoRemove(false);
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster);
    cluster->m_folder = folder.path();
    // Set before anything can fail: an exception from here on destroys the cluster object, and its
    // destructor clears the folder away.
    cluster->m_owned = true;
    // QTemporaryDir gives access to the owner alone. This makes it 0755, so that other users can
    // reach the socket inside.
    QFile::setPermissions(cluster->m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                 | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                 | QFile::ExeGroup);
    const QString passwordFile = cluster->m_folder + QStringLiteral("/password");
    QFile password(passwordFile);
    if (!password.open(QIODevice::WriteOnly)) throw std::runtime_error("test cluster: cannot write its password");
    password.write(kAdminPassword);
    password.close();
    const QString tls = TlsSettings(cluster->m_folder, options);
    // Has to follow the writing of the password and TLS files, so that they change owner too, and
    // precede initdb, which creates the data folder in here as the server's user.
    GiveToServerUser(cluster->m_folder);
    const QString data = cluster->m_folder + QStringLiteral("/data");
    // Connections over the socket are trusted, those over TCP need the password. This is why
    // Location works without one and TcpLocation's text needs one added.
    RunTool(AsServerUser({kBin + QStringLiteral("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
                          QString::fromLatin1(kAdmin), QStringLiteral("--pwfile=") + passwordFile,
                          QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                          QStringLiteral("--no-sync")}));
    for (int attempt = 1;; ++attempt) {
        cluster->m_port = FreePort();
        try {
            // With -w pg_ctl returns only once the server is ready or has failed, so a taken port
            // shows up as an exception here. The first three failures lead to a new port, the
            // fourth is passed on. Turning fsync off gives up surviving a system crash, which data
            // thrown away afterwards does not need.
            RunTool(AsServerUser(
                {kBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
                 cluster->m_folder + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-o"),
                 QStringLiteral("-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 "
                                "-c max_connections=300 -c fsync=off -c full_page_writes=off%3")
                     .arg(cluster->m_port)
                     .arg(cluster->m_folder, tls),
                 QStringLiteral("start")}));
            break;
        } catch (const std::runtime_error&) {
            // Another program may have taken the port meanwhile.
            if (attempt == kStartAttempts) throw;
        }
    }
    if (options.templates) cluster->MakeTemplates();
    return cluster;
}

// Made by the program's own code, so a template is what vt-newdb makes.
void PostgresCluster::MakeTemplates()
{
    const std::pair<const char*, void (*)(const QString&)> templates[] = {
        {kTablesTemplate, [](const QString& location) { CreateServerTables(location); }},
        {kReferenceTemplate, [](const QString& location) { CreateServerDatabase(location, false); }},
        {kDemoTemplate, [](const QString& location) { CreateServerDatabase(location, true); }},
    };
    for (const auto& [name, make] : templates) {
        Run(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(name)));
        try {
            // A UserError becomes a runtime_error, the type the other failures of Start have.
            make(Location(QString::fromLatin1(name)));
        } catch (const UserError& error) {
            throw std::runtime_error("test cluster: " + error.Message().toStdString());
        }
        // Marked only once it is filled; from then on DROP DATABASE refuses it.
        Run(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(QLatin1String(name)));
    }
}

PostgresCluster& PostgresCluster::Shared()
{
    std::unique_ptr<PostgresCluster>& cluster = SharedCluster();
    if (cluster) return *cluster;
    const QString infoPath = QString::fromUtf8(VT_TEST_CLUSTER_INFO);
    if (QFile::exists(infoPath)) {
        cluster = ReadInfo(infoPath);
        // Facts left by a run that was cut short name a cluster that is gone.
        if (PQping(cluster->Location(QStringLiteral("postgres")).toUtf8().constData()) != PQPING_OK) cluster.reset();
    }
    if (!cluster) {
        cluster = Start(Options());
        cluster->WatchOwner();
    }
    return *cluster;
}

void PostgresCluster::StartForRun(const QString& infoPath)
{
    std::unique_ptr<PostgresCluster> cluster = Start(Options());
    // Done while the cluster is still owned, so that a failed write stops the server again.
    // WatchOwner is not called: its watchdog would end the cluster together with this program,
    // before the tests have used it.
    cluster->WriteInfo(infoPath);
    // The run's tests share it; StopForRun ends it.
    cluster->m_owned = false;
}

void PostgresCluster::StopForRun(const QString& infoPath)
{
    if (!QFile::exists(infoPath)) return;
    std::unique_ptr<PostgresCluster> cluster = ReadInfo(infoPath);
    // Takes the ownership back: the pointer's end, after the info file is removed, stops the
    // server and deletes its folder.
    cluster->m_owned = true;
    QFile::remove(infoPath);
}

void PostgresCluster::WriteInfo(const QString& infoPath) const
{
    QFile info(infoPath);
    if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("test cluster: cannot write " + infoPath.toStdString());
    // Two lines, the folder and then the port; ReadInfo goes by this order.
    info.write((m_folder + u'\n' + QString::number(m_port) + u'\n').toUtf8());
}

std::unique_ptr<PostgresCluster> PostgresCluster::ReadInfo(const QString& infoPath)
{
    QFile info(infoPath);
    if (!info.open(QIODevice::ReadOnly)) throw std::runtime_error("test cluster: cannot read " + infoPath.toStdString());
    const QStringList lines = QString::fromUtf8(info.readAll()).split(u'\n');
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster);
    // value() gives an empty string for a missing line, and toUInt then 0, so a cut file does not
    // read past the list's end.
    cluster->m_folder = lines.value(0);
    cluster->m_port = quint16(lines.value(1).toUInt());
    return cluster;
}

// A crash runs no destructor: a watchdog stops the cluster and removes its folder
// once this program is gone.
void PostgresCluster::WatchOwner() const
{
    // Joined with blanks into shell text, so each part has to be a single shell word.
    const QString stop = AsServerUser({kBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                                       m_folder + QStringLiteral("/data"), QStringLiteral("-m"),
                                       QStringLiteral("immediate"), QStringLiteral("stop")})
                             .join(u' ');
    // "kill -0" sends no signal and only asks whether the process exists, here twice a second.
    // After an ordinary Stop the script still runs, but finds the folder gone and stays quiet.
    const QString script = QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 0.5; done; %2 >/dev/null 2>&1; "
                                          "rm -rf '%3'")
                               .arg(::getpid())
                               .arg(stop, m_folder);
    // setsid gives the watchdog a session of its own, so a Ctrl+C meant for the tests does not end
    // it too.
    QProcess::startDetached(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"), script});
}

// Runs in the destructor, where an exception would end the program, so it does without RunTool and
// ignores the outcome. The immediate mode skips a clean shutdown, as the data goes anyway; -w
// waits for the server's end before its files are deleted.
void PostgresCluster::Stop()
{
    QProcess stop;
    const QStringList command = AsServerUser({kBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                                              m_folder + QStringLiteral("/data"), QStringLiteral("-m"),
                                              QStringLiteral("immediate"), QStringLiteral("-w"),
                                              QStringLiteral("stop")});
    stop.start(command.first(), command.mid(1));
    stop.waitForFinished(kToolTimeoutMs);
    QDir(m_folder).removeRecursively();
}

PostgresCluster::~PostgresCluster()
{
    if (m_owned) Stop();
}

QString PostgresCluster::Location(const QString& database, const QString& user) const
{
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(m_folder).arg(m_port).arg(database, user);
}

QString PostgresCluster::TcpLocation(const QString& database, const QString& user) const
{
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3").arg(m_port).arg(database, user);
}

void PostgresCluster::Run(const QString& sql, const QString& database) const
{
    PGconn* connection = PQconnectdb(Location(database).toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        // Copied first, because PQfinish frees the connection's message; the same holds below for
        // the result's message and PQclear.
        const std::string reason = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("test cluster: " + reason);
    }
    // Keeps the server's notices out of the test output, where libpq prints them by default.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(connection, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    const std::string reason = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("test cluster: " + sql.toStdString() + ": " + reason);
}

QString PostgresCluster::CreateDatabase(const QString& templateName)
{
    static int made = 0;
    // The process id keeps apart programs that share a cluster, the counter the databases of one
    // program: process 4242 makes vt_4242_1, then vt_4242_2.
    const QString name = QStringLiteral("vt_%1_%2").arg(::getpid()).arg(++made);
    // Cloning fails while another session is connected to the template, so nothing may keep a
    // connection to one open.
    Run(templateName.isEmpty() ? QStringLiteral("CREATE DATABASE %1").arg(name)
                               : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName));
    return name;
}

void PostgresCluster::DropDatabase(const QString& name)
{
    // FORCE ends sessions still connected, which would otherwise make the drop fail.
    Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}
