// The server in the worlds an office has: gone, refusing a password, a role
// without rights, a database without the tables or with older ones, a connection
// lost half-way. Each gives its message in Slovenian and leaves no half-done write.
#include "CaseName.h"
#include "PostgresCluster.h"
#include "TempDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/ServerPasswords.h"
#include "data/Transaction.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

PostgresCluster& Cluster()
{
    return PostgresCluster::Shared();
}

QString FailureOf(TPodatki& podatki)
{
    try {
        Query query(podatki);
        query.SetSql("SELECT COUNT(*) AS N FROM Class");
        query.Open();
        return QString();
    } catch (const DatabaseError& error) {
        return error.Message();
    }
}

int CountTemplates(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql("SELECT COUNT(*) AS N FROM Sporocila");
    query.Open();
    return query.ReadInteger("N");
}

void AddTemplate(TPodatki& podatki, const QString& description)
{
    Query query(podatki);
    query.SetSql("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES (:OPIS, 'besedilo')");
    query.BindText("OPIS", description);
    query.Execute();
}

class ServerWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No password from a file of this computer's user: the test gives its own.
        qputenv("PGPASSFILE", (db.Folder() + "/no-pgpass").toUtf8());
        qunsetenv("PGPASSWORD");
    }
    TempDatabase db{Backend::Server};
};

struct OpenCase {
    const char* name;
    const char* password; // nullptr: none given
    const char* expected; // part of the message; nullptr: opens
};

using CaseTable::PrintTo;

class ServerPasswordTest : public ServerWorldTest, public ::testing::WithParamInterface<OpenCase> {};

// Over TCP the server asks for a password; it comes from the box's memory only.
TEST_P(ServerPasswordTest, OpensWithTheRightPasswordOnlyAndSaysWhy)
{
    const QString location = Cluster().TcpLocation(db.ServerDatabase());
    if (GetParam().password) ServerPasswords::Remember(location, QString::fromUtf8(GetParam().password));
    TPodatki podatki(location);
    if (!GetParam().expected) {
        EXPECT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        EXPECT_EQ(FailureOf(podatki), QString());
    } else {
        EXPECT_FALSE(podatki.IsOpen());
        EXPECT_TRUE(podatki.OpenError().contains(QString::fromUtf8(GetParam().expected)))
            << podatki.OpenError().toStdString();
        EXPECT_EQ(FailureOf(podatki), podatki.OpenError());
    }
    ServerPasswords::Forget(location);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ServerPasswordTest,
    ::testing::Values(OpenCase{"RightPassword", PostgresCluster::kAdminPassword, nullptr},
                      OpenCase{"WrongPassword", "napačno",
                               "ni sprejel gesla uporabnika »vtadmin«: napačno geslo ali uporabnik."},
                      OpenCase{"NoPassword", nullptr, "zahteva geslo uporabnika »vtadmin«"}),
    [](const ::testing::TestParamInfo<OpenCase>& row) { return std::string(row.param.name); });

// A host named over the network must prove itself with a certificate unless the
// location names a weaker sslmode, which is then used as it says and shown as such.
TEST_F(ServerWorldTest, HostByNameNeedsAVerifiedCertificateUnlessTheLocationSaysOtherwise)
{
    const QString byName = QStringLiteral("host=streznik.sola.test hostaddr=127.0.0.1 port=%1 dbname=%2 user=vtadmin")
                               .arg(Cluster().Port())
                               .arg(db.ServerDatabase());
    for (const QString& location : {byName, byName + " sslmode=disable"})
        ServerPasswords::Remember(location, PostgresCluster::kAdminPassword);
    {
        TPodatki verified(byName);
        EXPECT_FALSE(verified.IsOpen());
        EXPECT_TRUE(verified.OpenError().startsWith(
            "Potrdila strežnika baze podatkov »streznik.sola.test:"))
            << verified.OpenError().toStdString();
    }
    TPodatki plain(byName + " sslmode=disable");
    EXPECT_TRUE(plain.IsOpen()) << plain.OpenError().toStdString();
    EXPECT_FALSE(plain.IsVerified());
    EXPECT_TRUE(db.Podatki().IsVerified());
    for (const QString& location : {byName, byName + " sslmode=disable"}) ServerPasswords::Forget(location);
}

TEST_F(ServerWorldTest, ServerThatIsNotThereIsNamedAndTriedAgainLater)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    TPodatki podatki(QStringLiteral("host=127.0.0.1 port=%1 dbname=vt user=vtadmin").arg(port));
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().startsWith(QStringLiteral("Strežnika baze podatkov »127.0.0.1:%1« ni mogoče "
                                                              "doseči: ")
                                                   .arg(port)))
        << podatki.OpenError().toStdString();
    EXPECT_TRUE(FailureOf(podatki).startsWith("Strežnika baze podatkov »127.0.0.1:"));
}

TEST_F(ServerWorldTest, DatabaseWithoutTheTablesPointsAtTheCommandThatMakesThem)
{
    const QString empty = Cluster().CreateDatabase(QString());
    {
        TPodatki podatki(Cluster().Location(empty));
        EXPECT_FALSE(podatki.IsOpen());
        EXPECT_EQ(podatki.OpenError(),
                  QStringLiteral("V bazi »%1« na strežniku »localhost:%2« ni tabel programa Veltrano; naredite jih z "
                                 "ukazom »vt-newdb %3«.")
                      .arg(empty)
                      .arg(Cluster().Port())
                      .arg(Cluster().Location(empty)));
    }
    Cluster().DropDatabase(empty);
}

TEST_F(ServerWorldTest, OlderTablesNameTheUpgradeForTheOwner)
{
    db.Exec("UPDATE SchemaVersion SET Version = 1");
    TPodatki podatki(db.Path());
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains(
        QStringLiteral("so starejše različice (1, ta program potrebuje 7); lastnik baze jih posodobi z ukazom "
                       "»vt-db upgrade %1«.")
            .arg(db.Path())))
        << podatki.OpenError().toStdString();
}

TEST_F(ServerWorldTest, RoleWithoutRightsOnATableIsToldSoAndWritesNothing)
{
    Cluster().Run("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'gost') THEN "
                  "CREATE ROLE gost LOGIN; END IF; END$$");
    db.Exec("GRANT SELECT ON Sporocila TO gost");
    TPodatki guest(Cluster().Location(db.ServerDatabase(), "gost"));
    ASSERT_TRUE(guest.IsOpen()) << guest.OpenError().toStdString();
    EXPECT_EQ(CountTemplates(guest), 0);
    try {
        AddTemplate(guest, "Izlet");
        FAIL() << "a role that may only read wrote a row";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  "Napaka v bazi podatkov: uporabnik baze nima dovoljenja za to dejanje (permission denied for table "
                  "Sporocila), zato sprememba ni shranjena");
    }
    EXPECT_TRUE(FailureOf(guest).contains("nima dovoljenja")) << FailureOf(guest).toStdString();
    EXPECT_EQ(CountTemplates(db.Podatki()), 0);
}

// The server ends the connection while a transaction is open: nothing of it stays,
// nothing after it runs outside it, and the next action connects again.
TEST_F(ServerWorldTest, ConnectionLostInATransactionLeavesNoHalfDoneWrite)
{
    TPodatki podatki(db.Path());
    Query backendPid(podatki);
    backendPid.SetSql("SELECT pg_backend_pid() AS Pid");
    backendPid.Open();
    try {
        Transaction transaction(podatki);
        AddTemplate(podatki, "prva");
        Cluster().Run(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid.ReadInteger("Pid")));
        AddTemplate(podatki, "druga");
        transaction.Commit();
        FAIL() << "a transaction on a lost connection was reported done";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith("Napaka v bazi podatkov: povezava s strežnikom baze podatkov je "
                                               "prekinjena, zato sprememba ni shranjena"))
            << error.what();
    }
    EXPECT_EQ(CountTemplates(podatki), 0);
    AddTemplate(podatki, "tretja");
    EXPECT_EQ(CountTemplates(db.Podatki()), 1);
}

// A statement that fails inside a transaction undoes itself only, as on the file,
// so an operation that expects the failure goes on.
TEST_F(ServerWorldTest, FailedStatementInATransactionLeavesTheOthers)
{
    Transaction transaction(db.Podatki());
    db.Exec("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (4, 0)");
    EXPECT_THROW(db.Exec("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (4, 1)"), DatabaseError);
    db.Exec("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (5, 1)");
    transaction.Commit();
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM ListBoxFeed"), 2);
}

} // namespace
