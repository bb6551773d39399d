// Two staff members start the program at the same moment on the office's server,
// each as their own database role: the recipient list kept from before lists had
// owners goes whole to one of them, and the other finds none left.
#include "ChildProcess.h"
#include "PostgresCluster.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/Query.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program as a staff member starts it, on a desktop of no screen and with a
// home folder of their own.
std::unique_ptr<QProcess> StartProgram(const QString& location, const QTemporaryDir& home)
{
    QProcessEnvironment environment;
    environment.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH"));
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    auto program = std::make_unique<QProcess>();
    DieWithTest(*program);
    program->setProcessEnvironment(environment);
    program->start(VELTRANO_BIN, {"--start-and-quit", "--database", location});
    return program;
}

TEST(TwoPrograms, OldRecipientListGoesToOneOfTwoStartingAtOnce)
{
    TempDatabase db(Backend::Server);
    PostgresCluster& cluster = PostgresCluster::Shared();
    for (const char* role : {"ana", "bojan"})
        cluster.Run(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN "
                                   "CREATE ROLE %1 LOGIN; END IF; END$$")
                        .arg(QLatin1String(role)));
    db.Exec("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ana, bojan");
    db.Exec("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO ana, bojan");
    const qint64 classId = InsertClass(db, "3", "b", "Nina Vidmar");
    for (int i = 0; i < 4; ++i) {
        const qint64 pupil = InsertStudent(db, {QStringLiteral("Učenec%1").arg(i), "Zupan", classId});
        db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (Owner, StudentID, ListBoxPosition) VALUES ('', %1, %2)")
                    .arg(pupil)
                    .arg(i));
    }

    QTemporaryDir anasHome;
    QTemporaryDir bojansHome;
    const std::unique_ptr<QProcess> ana = StartProgram(cluster.Location(db.ServerDatabase(), "ana"), anasHome);
    const std::unique_ptr<QProcess> bojan = StartProgram(cluster.Location(db.ServerDatabase(), "bojan"), bojansHome);
    for (QProcess* program : {ana.get(), bojan.get()}) {
        ASSERT_TRUE(program->waitForFinished(60000));
        EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
    }

    Query owners(db.Podatki());
    owners.SetSql("SELECT Owner, COUNT(*) AS Listed, MIN(ListBoxPosition) AS Lowest, MAX(ListBoxPosition) AS Highest "
                  "FROM ListBoxFeed GROUP BY Owner");
    owners.Open();
    ASSERT_EQ(owners.RowCount(), 1);
    const QString owner = owners.ReadText("Owner");
    EXPECT_TRUE(owner == "ana" || owner == "bojan") << owner.toStdString();
    EXPECT_EQ(owners.ReadInteger("Listed"), 4);
    EXPECT_EQ(owners.ReadInteger("Lowest"), 0);
    EXPECT_EQ(owners.ReadInteger("Highest"), 3);
}

} // namespace
