// A file keeps the version of its tables; an older one is brought up to date when
// the program opens it, a newer one is left alone.
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/SchemaText.h"

#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Opens database files through TPodatki and then reads them back through separate raw SQLite
// connections, so the checks do not rest on the code under test. The version is the number SQLite
// keeps as user_version. RunOnFile prepares a file and Scalar reads one number from it. Scalar
// gives -1 when the statement fails or returns no row, a value no check expects. The fixture makes
// a file with the newest tables, while the upgrade test builds its own from the first ones.
qint64 Scalar(const QString& path, const char* sql)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    const qint64 value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return value;
}

// Makes the file when there is none, which the upgrade test relies on. A failed ASSERT_EQ returns
// from this function only: the test is marked as failed, but its caller runs on.
void RunOnFile(const QString& path, const char* sql)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(connection);
}

constexpr const char* kOverviewIndex = "SELECT COUNT(*) FROM sqlite_master WHERE name = 'SentSMSInListOrder'";

class SchemaVersionTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDatabaseFile(path, false); }
    QTemporaryDir folder;
    // Fields are initialised in the order they are declared, so folder must stay above path.
    QString path = folder.filePath("vt.mdb");
};

TEST_F(SchemaVersionTest, NewFileHasTheNewestTablesAndTheirVersion)
{
    EXPECT_EQ(Scalar(path, "PRAGMA user_version"), 7);
    EXPECT_EQ(Scalar(path, kOverviewIndex), 1);
}

// A file from before the tables had versions: the first tables, version 0, with a
// recipient list and a log.
TEST(SchemaUpgradeTest, FileOfTheFirstTablesIsUpgradedOnOpeningAndKeepsItsRows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    RunOnFile(path, SchemaSql().toUtf8().constData());
    RunOnFile(path, "INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES ('+38631234567', 'x', 0, '');"
              "INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (7, 0), (3, 1);"
              "INSERT INTO Student (Name) VALUES ('Ana')");
    {
        // The inner block ends this connection before the raw reads below, so they see what stayed
        // in the file.
        TPodatki podatki(path);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
    }
    EXPECT_EQ(Scalar(path, "PRAGMA user_version"), 7);
    EXPECT_EQ(Scalar(path, kOverviewIndex), 1);
    EXPECT_EQ(Scalar(path, "SELECT COUNT(*) FROM SentSMS WHERE RecepientNumber = '+38631234567' AND CertainlyNotOut = 0"), 1);
    // The list's rows wait for an owner, in their order.
    EXPECT_EQ(Scalar(path, "SELECT COUNT(*) FROM ListBoxFeed WHERE Owner = ''"), 2);
    EXPECT_EQ(Scalar(path, "SELECT StudentID FROM ListBoxFeed WHERE ListBoxPosition = 1"), 3);
    EXPECT_EQ(Scalar(path, "SELECT RowVersion FROM Student WHERE Name = 'Ana'"), 1);
}

TEST_F(SchemaVersionTest, FileOfNewerTablesIsNotUsed)
{
    RunOnFile(path, "PRAGMA user_version = 99");
    TPodatki podatki(path);
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains("novejša različica programa Veltrano")) << podatki.OpenError().toStdString();
    Query query(podatki);
    query.SetSql("SELECT COUNT(*) AS N FROM Class");
    EXPECT_THROW(query.Open(), DatabaseError);
    // Still 99: the refused opening did not write its own version over the newer one.
    EXPECT_EQ(Scalar(path, "PRAGMA user_version"), 99);
}

} // namespace
