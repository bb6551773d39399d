// TLS on loopback: a cluster of the test's own with a certificate from a test CA
// for streznik.sola.test, reached by that name at 127.0.0.1. A location that
// names no sslmode verifies the certificate against its name; one that cannot be
// verified is refused with a clear message; a weaker sslmode is used as it says
// and the connection counts as not verified.
#include "PostgresCluster.h"
#include "CaseName.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"
#include "data/ServerPasswords.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr const char* kServerName = "streznik.sola.test";

void Openssl(const QStringList& arguments, const QString& folder)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.join(u' ').toStdString() + ": "
                                 + openssl.readAll().toStdString());
}

// A CA's key and certificate, NAME.key and NAME.crt.
void MakeCa(const QString& folder, const QString& name)
{
    Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
             "-keyout", name + ".key", "-out", name + ".crt", "-subj", "/CN=Veltrano " + name,
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
            folder);
}

// server.key and server.crt for kServerName, signed by the CA ca.
void MakeServerCertificate(const QString& folder)
{
    QFile extensions(folder + "/server.ext");
    if (!extensions.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write server.ext");
    extensions.write(QByteArray("subjectAltName=DNS:") + kServerName + "\n");
    extensions.close();
    Openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "server.key",
             "-out", "server.csr", "-subj", QString("/CN=") + kServerName},
            folder);
    Openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
             "-out", "server.crt", "-extfile", "server.ext"},
            folder);
}

class ServerTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = std::make_unique<QTemporaryDir>();
        MakeCa(files->path(), "ca");
        MakeCa(files->path(), "other-ca");
        MakeServerCertificate(files->path());
        PostgresCluster::Options options;
        options.certificateFile = files->filePath("server.crt");
        options.keyFile = files->filePath("server.key");
        options.templates = false;
        cluster = PostgresCluster::StartOwn(options);
        database = cluster->CreateDatabase(QString());
    }
    static void TearDownTestSuite()
    {
        cluster.reset();
        files.reset();
    }
    void SetUp() override
    {
        // Only what a location says: no sslmode, CA or password from this computer's user.
        for (const char* name : {"PGSSLMODE", "PGSSLROOTCERT", "PGPASSWORD", "PGHOST", "PGHOSTADDR"}) qunsetenv(name);
        qputenv("PGPASSFILE", files->filePath("no-pgpass").toUtf8());
    }

    // The location of the test database by name over TCP, with extra words.
    static QString Location(const QString& host, const QString& extra)
    {
        return QStringLiteral("host=%1 hostaddr=127.0.0.1 port=%2 dbname=%3 user=%4 %5")
            .arg(host)
            .arg(cluster->Port())
            .arg(database, QString::fromLatin1(PostgresCluster::kAdmin), extra);
    }

    // The same as a URI: postgresql://USER@HOST:PORT/DB?hostaddr=127.0.0.1&…
    static QString UriLocation(const QString& host, const QString& extra)
    {
        QStringList parameters{"hostaddr=127.0.0.1"};
        parameters += extra.split(u' ', Qt::SkipEmptyParts);
        return QStringLiteral("postgresql://%1@%2:%3/%4?%5")
            .arg(QString::fromLatin1(PostgresCluster::kAdmin), host)
            .arg(cluster->Port())
            .arg(database, parameters.join(u'&'));
    }

    static std::unique_ptr<QTemporaryDir> files;
    static std::unique_ptr<PostgresCluster> cluster;
    static QString database;
};

std::unique_ptr<QTemporaryDir> ServerTlsTest::files;
std::unique_ptr<PostgresCluster> ServerTlsTest::cluster;
QString ServerTlsTest::database;

struct TlsCase {
    const char* name;
    const char* host;
    // sslrootcert's file in the test's folder ("" for none) and other words.
    const char* rootCertificate;
    const char* extra;
    bool opens;
    bool verified;
    bool uri = false; // the location as a URI rather than as words
    // What the message says after the refusal, before libpq's own words ("" for nothing).
    const char* detail = "";
};

using CaseTable::PrintTo;

class ServerTlsCaseTest : public ServerTlsTest, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(ServerTlsCaseTest, VerifiesTheCertificateUnlessTheLocationAsksForLess)
{
    const TlsCase& row = GetParam();
    QString extra = QString::fromLatin1(row.extra);
    if (*row.rootCertificate) extra += " sslrootcert=" + files->filePath(row.rootCertificate);
    const QString location = row.uri ? UriLocation(row.host, extra) : Location(row.host, extra);
    ServerPasswords::Remember(location, PostgresCluster::kAdminPassword);
    TPodatki podatki(location, TPodatki::kBusyWaitMs, TPodatki::Tables::Unchecked);
    ServerPasswords::Forget(location);
    if (!row.opens) {
        EXPECT_FALSE(podatki.IsOpen());
        EXPECT_TRUE(podatki.OpenError().startsWith(QStringLiteral("Potrdila strežnika baze podatkov »%1:%2« ni mogoče "
                                                                  "preveriti, zato se program z njim ne poveže: %3")
                                                       .arg(row.host)
                                                       .arg(cluster->Port())
                                                       .arg(QString::fromUtf8(row.detail))))
            << podatki.OpenError().toStdString();
        return;
    }
    ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
    EXPECT_EQ(podatki.IsVerified(), row.verified);
    // Encrypted either way.
    Query ssl(podatki);
    ssl.SetSql("SELECT ssl AS Encrypted FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
    ssl.Open();
    EXPECT_EQ(ssl.ReadInteger("Encrypted"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, ServerTlsCaseTest,
    ::testing::Values(TlsCase{"NoSslmodeVerifiesByName", kServerName, "ca.crt", "", true, true},
                      TlsCase{"VerifyFullNamed", kServerName, "ca.crt", "sslmode=verify-full", true, true},
                      TlsCase{"UriVerifiesByName", kServerName, "ca.crt", "", true, true, true},
                      TlsCase{"UriWithAnotherName", "drug.sola.test", "ca.crt", "", false, false, true},
                      TlsCase{"UriRequireIsNotVerified", kServerName, "", "sslmode=require", true, false, true},
                      TlsCase{"CertificateOfAnotherCa", kServerName, "other-ca.crt", "", false, false},
                      TlsCase{"NameNotInTheCertificate", "drug.sola.test", "ca.crt", "", false, false},
                      TlsCase{"NoCaToVerifyWith", kServerName, "missing.crt", "", false, false, false,
                              "ta računalnik nima potrdila overitelja, ki ga je izdal (namestite ga v "
                              "~/.postgresql/root.crt ali ga navedite v naslovu s sslrootcert=). "},
                      TlsCase{"RequireIsNotVerified", kServerName, "", "sslmode=require", true, false},
                      TlsCase{"VerifyCaChecksNoName", "drug.sola.test", "ca.crt", "sslmode=verify-ca", true, false}),
    [](const ::testing::TestParamInfo<TlsCase>& row) { return std::string(row.param.name); });

} // namespace
