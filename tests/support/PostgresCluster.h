#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// A private PostgreSQL 15 cluster for the tests, never the system's: initdb and
// pg_ctl from /usr/lib/postgresql/15/bin in a temporary folder, listening on a
// Unix socket there and on 127.0.0.1 at a free port, run as "nobody" when the
// tests run as root (the server refuses root).
//
// ctest starts one for the whole run (the PostgresCluster.Start test) and stops it
// at the end, also after a test has crashed; its file of facts is named by
// the build's test-cluster.info. A test program run alone starts its own, which a watchdog
// stops and removes when the program ends, however it ends.
//
// Its superuser kAdmin logs in over the socket without a password, over TCP with
// kAdminPassword. Templates hold the tables (kTablesTemplate), the reference rows
// (kReferenceTemplate) and the demo school (kDemoTemplate), so a test's own
// database is a quick copy.
class PostgresCluster {
public:
    static constexpr const char* kAdmin = "vtadmin";
    static constexpr const char* kAdminPassword = "vt-preizkusno-geslo";
    static constexpr const char* kTablesTemplate = "vt_tables";
    static constexpr const char* kReferenceTemplate = "vt_reference";
    static constexpr const char* kDemoTemplate = "vt_demo";

    // What a cluster of a test's own is started with.
    struct Options {
        // TLS (ssl=on) with this certificate and key, both in PEM files; none when empty.
        QString certificateFile;
        QString keyFile;
        // The templates take a few seconds; a test that brings its own tables skips them.
        bool templates = true;
    };

    // This test run's cluster, started on first use when ctest has none.
    static PostgresCluster& Shared();
    // A cluster of the caller's own, stopped and removed with the object (and by
    // a watchdog when the program ends otherwise).
    static std::unique_ptr<PostgresCluster> StartOwn(const Options& options);

    // For the ctest fixture: start a cluster and write its facts to infoPath; stop
    // the one described there and remove its folder.
    static void StartForRun(const QString& infoPath);
    static void StopForRun(const QString& infoPath);

    QString Folder() const { return m_folder; }
    quint16 Port() const { return m_port; }
    // key=value connection words for database over the Unix socket.
    QString Location(const QString& database, const QString& user = QString::fromLatin1(kAdmin)) const;
    // The same over TCP to 127.0.0.1.
    QString TcpLocation(const QString& database, const QString& user = QString::fromLatin1(kAdmin)) const;

    // A new database of a name no other has, copied from templateName (empty: an
    // empty database); DropDatabase removes it with whoever is still connected.
    QString CreateDatabase(const QString& templateName);
    void DropDatabase(const QString& name);
    // Runs sql as the superuser on database; throws std::runtime_error with the
    // server's words when it fails.
    void Run(const QString& sql, const QString& database = QStringLiteral("postgres")) const;

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

private:
    PostgresCluster() = default;
    static std::unique_ptr<PostgresCluster> Start(const Options& options);
    static std::unique_ptr<PostgresCluster> ReadInfo(const QString& infoPath);
    void MakeTemplates();
    void WriteInfo(const QString& infoPath) const;
    void WatchOwner() const;
    void Stop();

    QString m_folder;
    quint16 m_port = 0;
    bool m_owned = false;
};
