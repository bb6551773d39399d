// The program itself started on a server named with a password inside its URI:
// the password serves the connection, but neither the note for the next start nor
// what the program says holds it, so the next start has none.
#include "ChildProcess.h"
#include "PostgresCluster.h"
#include "TempDatabase.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Started {
    int exitCode;
    std::string out;
    std::string err;
};

Started Start(const QTemporaryDir& home, const QStringList& arguments)
{
    QProcessEnvironment environment;
    environment.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH"));
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("PGPASSFILE", home.filePath("no-pgpass"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess veltrano;
    DieWithTest(veltrano);
    veltrano.setProcessEnvironment(environment);
    veltrano.setWorkingDirectory(home.path());
    veltrano.start(VELTRANO_BIN, arguments);
    if (!veltrano.waitForFinished(60000)) return {-1, "", "did not end"};
    return {veltrano.exitCode(), veltrano.readAllStandardOutput().toStdString(),
            veltrano.readAllStandardError().toStdString()};
}

TEST(ServerStartTest, PasswordInTheUriConnectsButIsNeitherRememberedNorShown)
{
    TempDatabase db(Backend::Server);
    QTemporaryDir home;
    const QString port = QString::number(PostgresCluster::Shared().Port());
    const QString address = "postgresql://vtadmin@127.0.0.1:" + port + "/" + db.ServerDatabase();
    const QString withPassword = "postgresql://vtadmin:" + QString::fromLatin1(PostgresCluster::kAdminPassword)
                                 + "@127.0.0.1:" + port + "/" + db.ServerDatabase();

    const Started first = Start(home, {"--start-and-quit", "--database", withPassword});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "Veltrano 0.99b je začel z bazo " + address.toStdString() + "\n");
    EXPECT_EQ(first.err, "");
    QFile note(home.filePath("config/Veltrano/veltrano.conf"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QByteArray noted = note.readAll();
    EXPECT_TRUE(noted.contains(address.toUtf8())) << noted.toStdString();
    EXPECT_FALSE(noted.contains("preizkusno")) << noted.toStdString();

    // The next start finds the server, and the server asks a password nobody kept.
    const Started next = Start(home, {"--start-and-quit"});
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(next.out, "");
    EXPECT_EQ(next.err, "veltrano: Napaka: Strežnik baze podatkov »127.0.0.1:" + port.toStdString()
                            + "« zahteva geslo uporabnika »vtadmin«.\n\nProgram jo bo znova poskusil odpreti ob "
                              "naslednjem opravilu z bazo.\n");
}

} // namespace
