#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseFile, MissingFileIsReportedAndNeverCreated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    TPodatki podatki(path);
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains("vt.mdb")) << podatki.OpenError().toStdString();
    EXPECT_FALSE(QFile::exists(path));
    Query query(podatki);
    query.SetSql("SELECT * FROM Class");
    try {
        query.Open();
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message(), podatki.OpenError());
    }
}

TEST(DatabaseFile, FileThatIsNotADatabaseIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    TPodatki podatki(path);
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains("ni baza podatkov")) << podatki.OpenError().toStdString();
}

TEST(DatabaseFile, DatabaseWithoutTheTablesIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    {
        TempDatabase scratch(TempDatabase::Content::TablesOnly);
        QFile::copy(scratch.Path(), path);
    }
    {
        TPodatki podatki(path);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        Query drop(podatki);
        drop.SetSql("DROP TABLE SentSMS");
        drop.Execute();
        drop.SetSql("DROP TABLE Sporocila");
        drop.Execute();
    }
    TPodatki podatki(path);
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains("Sporocila, SentSMS")) << podatki.OpenError().toStdString();
}

TEST(DatabaseFile, NewFileRefusesToOverwrite)
{
    TempDatabase db;
    db.Exec("INSERT INTO Sporocila (ShortDesc) VALUES ('kept')");
    EXPECT_THROW(CreateDatabaseFile(db.Path(), false), DatabaseError);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Sporocila WHERE ShortDesc = 'kept'"), 1);
}

TEST(DatabaseFile, NewFileHasTheRowsTheProgramReliesOn)
{
    TempDatabase db;
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM School WHERE ID = 1"), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestStudent WHERE ID = 1"), 1);
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Country WHERE ID = %1").arg(kNoNumberCountryId)), 1);
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT Country FROM AreaCodeTable WHERE ID = %1").arg(kNoNumberAreaCodeId)),
              kNoNumberCountryId);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Country WHERE Name = 'Slovenija' AND CountryCode = '386'"), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Country c WHERE NOT EXISTS "
                               "(SELECT * FROM AreaCodeTable a WHERE a.Country = c.ID)"),
              0);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM AreaCodeTable a, Country c WHERE a.Country = c.ID "
                               "AND c.Name = 'Slovenija' AND a.AreaCode IN ('31', '40', '41', '51', '70')"),
              5);
}

TEST(DatabaseFile, DemoSchoolHasClassesStudentsAndTemplates)
{
    TempDatabase db(TempDatabase::Content::DemoSchool);
    EXPECT_GE(db.ScalarInteger("SELECT COUNT(DISTINCT Year) FROM Class"), 3);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Class c WHERE "
                               "(SELECT COUNT(*) FROM Student s WHERE s.ClassID = c.ID) NOT BETWEEN 15 AND 25"),
              0);
    EXPECT_GT(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE CountryCode = 5 OR FathersCountryCode = 5"), 0);
    EXPECT_GT(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE length(PhoneNum) <> 6"), 0);
    for (const char* entity : {"-ucenec-", "-ucitelj-", "-prejemnik-", "-danes-", "-jutri-", "-vceraj-",
                               "-predvcerajsnjem-", "-pojutrisnjem-"})
        EXPECT_GT(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Sporocila WHERE instr(MemoText, '%1') > 0")
                                       .arg(entity)),
                  0)
            << entity;
}

TEST(DatabaseFile, LockedDatabaseGivesAnErrorNotAHang)
{
    TempDatabase db;
    TPodatki other(db.Path());
    Query lock(other);
    lock.SetSql("BEGIN EXCLUSIVE");
    lock.Execute();
    // The busy wait is bounded; the second writer gets the engine's error.
    const TPodatki writer(db.Path(), 50);
    Query write(writer);
    write.SetSql("INSERT INTO Sporocila (ShortDesc) VALUES ('x')");
    try {
        write.Execute();
        FAIL() << "a write went through a lock";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith("Napaka v bazi podatkov: ")) << error.what();
        EXPECT_TRUE(error.Message().contains("locked")) << error.what();
    }
    lock.SetSql("ROLLBACK");
    lock.Execute();
}

TEST(DatabaseFile, FileLockedAtStartIsReportedAsLockedNotAsBroken)
{
    // No other connection may be open for the lock to be taken.
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    CreateDatabaseFile(path, false);
    TPodatki other(path);
    Query lock(other);
    for (const char* statement : {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE",
                                  "INSERT INTO Sporocila (ShortDesc) VALUES ('x')"}) {
        lock.SetSql(statement);
        lock.Execute();
    }
    const TPodatki locked(path, 50);
    EXPECT_FALSE(locked.IsOpen());
    EXPECT_TRUE(locked.OpenError().contains("ni mogoče prebrati")) << locked.OpenError().toStdString();
    EXPECT_TRUE(locked.OpenError().contains("locked")) << locked.OpenError().toStdString();
    EXPECT_FALSE(locked.OpenError().contains("ni baza podatkov")) << locked.OpenError().toStdString();
    lock.SetSql("ROLLBACK");
    lock.Execute();
}

} // namespace
