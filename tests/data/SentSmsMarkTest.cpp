// The mark beside each logged message: a new file has it, and an older file gets it
// on opening with every row it holds counted as possibly out.
#include "WithoutWriteAccess.h"

#include "data/DataModuleUnit.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/SchemaText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The raw engine, so that nothing of the program upgrades the file on the way.
void RunOnFile(const QString& path, const QByteArray& script)
{
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(connection, script.constData(), nullptr, nullptr, &message);
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(connection);
    ASSERT_EQ(rc, SQLITE_OK) << error.toStdString();
}

// The tables as a program before the marks made them (the first tables and the
// overview's index, version 2), with one logged message.
void MakeOldFile(const QString& path)
{
    RunOnFile(path, SchemaSql().toUtf8()
                        + "\nCREATE INDEX SentSMSInListOrder ON SentSMS (State, WhenSent DESC, RecepientNumber, ID);"
                          "\nPRAGMA user_version = 2;"
                          "\nINSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) "
                          "VALUES ('+38640123456', 'Jutri ni pouka.', 0, '2026-12-01 08:00:00');");
}

qint64 Scalar(TPodatki& podatki, const QString& sql)
{
    Query query(podatki);
    query.SetSql(sql);
    query.Open();
    return query.ReadInteger(query.ColumnNames().value(0));
}

TEST(SentSmsMark, NewFileHasItAndNewRowsArePossiblyOut)
{
    QTemporaryDir folder;
    for (const bool withRows : {false, true}) {
        const QString path = folder.filePath(withRows ? "full.mdb" : "tables.mdb");
        if (withRows) CreateDatabaseFile(path, false);
        else CreateSchema(path);
        TPodatki podatki(path);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        EXPECT_EQ(Scalar(podatki, "PRAGMA user_version"), 7);
        Query insert(podatki);
        insert.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+1', 'a', 0)");
        insert.Execute();
        EXPECT_EQ(Scalar(podatki, "SELECT CertainlyNotOut FROM SentSMS"), 0);
        EXPECT_EQ(Scalar(podatki, "SELECT COUNT(*) FROM SentSMS WHERE ResentAs IS NULL"), 1);
    }
}

TEST(SentSmsMark, OlderFileGetsItOnOpeningAndItsRowsArePossiblyOut)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    MakeOldFile(path);
    for (int opening = 0; opening < 2; ++opening) {
        TPodatki podatki(path);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        EXPECT_EQ(Scalar(podatki, "PRAGMA user_version"), 7);
        EXPECT_EQ(Scalar(podatki, "SELECT COUNT(*) FROM SentSMS"), 1);
        EXPECT_EQ(Scalar(podatki, "SELECT CertainlyNotOut FROM SentSMS"), 0);
        EXPECT_EQ(Scalar(podatki, "SELECT COUNT(*) FROM SentSMS WHERE ResentAs IS NULL"), 1);
    }
}

TEST(SentSmsMark, OlderFileThatCannotBeWrittenStillOpensAsItIs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    MakeOldFile(path);
    {
        const WithoutWriteAccess readOnlyFile(path);
        const WithoutWriteAccess readOnlyFolder(folder.path());
        TPodatki podatki(path);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        EXPECT_EQ(Scalar(podatki, "PRAGMA user_version"), 2);
        EXPECT_EQ(Scalar(podatki, "SELECT COUNT(*) FROM SentSMS"), 1);
    }
    TPodatki podatki(path);
    EXPECT_EQ(Scalar(podatki, "PRAGMA user_version"), 7);
}

} // namespace
