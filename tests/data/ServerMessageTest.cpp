// A message that names the command to run with the database's location names it
// without the password written into the location.
#include "PostgresCluster.h"
#include "TempDatabase.h"

#include "data/DataModuleUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerMessageTest, CommandNamedInAMessageCarriesNoPassword)
{
    PostgresCluster& cluster = PostgresCluster::Shared();
    const QString empty = cluster.CreateDatabase(QString());
    TempDatabase older(Backend::Server);
    older.Exec("UPDATE SchemaVersion SET Version = 1");
    const QString port = QString::number(cluster.Port());
    struct Case {
        QString database;
        QString message;
    };
    const Case cases[] = {
        {empty, "V bazi »" + empty + "« na strežniku »127.0.0.1:" + port
                    + "« ni tabel programa Veltrano; naredite jih z ukazom »vt-newdb postgresql://vtadmin@127.0.0.1:"
                    + port + "/" + empty + "«."},
        {older.ServerDatabase(), "Tabele v bazi »" + older.ServerDatabase() + "« na strežniku »127.0.0.1:" + port
                                     + "« so starejše različice (1, ta program potrebuje 7); lastnik baze jih "
                                       "posodobi z ukazom »vt-db upgrade postgresql://vtadmin@127.0.0.1:"
                                     + port + "/" + older.ServerDatabase() + "«."},
    };
    for (const Case& row : cases) {
        TPodatki podatki(QStringLiteral("postgresql://vtadmin:%1@127.0.0.1:%2/%3")
                             .arg(PostgresCluster::kAdminPassword, port, row.database));
        EXPECT_FALSE(podatki.IsOpen());
        EXPECT_EQ(podatki.OpenError().toStdString(), row.message.toStdString());
    }
    cluster.DropDatabase(empty);
}

} // namespace
