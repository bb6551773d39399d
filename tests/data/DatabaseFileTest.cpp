/*
 * Checks how a database file is made, opened and refused, using real files in temporary folders.
 * Opening through TPodatki does not throw: the outcome is read from IsOpen and OpenError, while a
 * query on a file that cannot be used throws DatabaseError. Some tests use the SQLite engine
 * directly to build states that the program's own classes would not leave. The last group runs the
 * separate database-making program as a child process and judges it by exit code, error output and
 * the files left in the folder.
 */
#include "ChildProcess.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseFile, MissingFileIsReportedAndNeverCreated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    TPodatki podatki(path);
    EXPECT_FALSE(podatki.IsOpen());
    EXPECT_TRUE(podatki.OpenError().contains("vt.mdb")) << podatki.OpenError().toStdString();
    // SQLite creates a missing file by default, so this catches an open call that allows creation.
    EXPECT_FALSE(QFile::exists(path));
    Query query(podatki);
    query.SetSql("SELECT * FROM Class");
    try {
        query.Open();
        FAIL();
    } catch (const DatabaseError& error) {
        // The query must repeat the reason stored at opening, so the user reads the same text
        // whichever step meets the problem first.
        EXPECT_EQ(error.Message(), podatki.OpenError());
    }
}

TEST(DatabaseFile, FileThatIsNotADatabaseIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A SQLite file starts with a fixed header string; 4096 bytes of 'x' are long enough to be
    // read as a header but do not match it.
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
        // The scratch database is only a source for the copy. The inner block ends it, and the
        // rest of the test works on the file in its own folder.
        TempDatabase scratch(TempDatabase::Content::TablesOnly);
        QFile::copy(scratch.Path(), path);
    }
    {
        // This block closes the connection that drops the tables, so the check below starts from a
        // fresh opening and has to look at the tables again.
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
    // All the missing tables are named in one message. Their order differs from the order of the
    // drops above, so it does not depend on how they went missing.
    EXPECT_TRUE(podatki.OpenError().contains("Sporocila, SentSMS")) << podatki.OpenError().toStdString();
}

TEST(DatabaseFile, NewFileRefusesToOverwrite)
{
    TempDatabase db;
    db.Exec("INSERT INTO Sporocila (ShortDesc) VALUES ('kept')");
    EXPECT_THROW(CreateDatabaseFile(db.Path(), false), DatabaseError);
    // The throw alone is not enough: the row shows that the existing file was not emptied before
    // the refusal.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Sporocila WHERE ShortDesc = 'kept'"), 1);
}

TEST(DatabaseFile, NewFileInAFolderWithoutWriteAccessSaysWhyInSlovenian)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    // Declared after the folder, so it is destroyed before it and the temporary folder is removed
    // last.
    const WithoutWriteAccess readOnly(folder.path());
    try {
        CreateDatabaseFile(path, false);
        FAIL() << "a database was made in a folder without write access";
    } catch (const DatabaseError& error) {
        // The two-argument arg() fills both places in one pass, so a percent sign inside the first
        // path cannot be taken for a place marker.
        EXPECT_EQ(error.Message().toStdString(),
                  QStringLiteral("Datoteke »%1« ni mogoče narediti: ni dovoljenja za pisanje v mapo %2.")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.path()))
                      .toStdString());
    }
    // A failed attempt must not leave an empty or half-made file, which the next start would find
    // at the path.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DatabaseFile, NewFileHasTheRowsTheProgramReliesOn)
{
    TempDatabase db;
    // Fixed IDs are checked, not just row counts, because a row with another ID would not be found
    // by code that looks for these.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM School WHERE ID = 1"), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestStudent WHERE ID = 1"), 1);
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Country WHERE ID = %1").arg(kNoNumberCountryId)),
              1);
    // The "no number" area code must point at the "no number" country; the two constants are only
    // usable as a pair.
    EXPECT_EQ(
        db.ScalarInteger(QStringLiteral("SELECT Country FROM AreaCodeTable WHERE ID = %1").arg(kNoNumberAreaCodeId)),
        kNoNumberCountryId);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Country WHERE Name = 'Slovenija' AND CountryCode = '386'"), 1);
    // Counts the countries that have no area code at all, so zero means each country has at least
    // one.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Country c WHERE NOT EXISTS "
                               "(SELECT * FROM AreaCodeTable a WHERE a.Country = c.ID)"),
              0);
    // Exactly five also rules out duplicates: a second row for '41' would make the count six.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM AreaCodeTable a, Country c WHERE a.Country = c.ID "
                               "AND c.Name = 'Slovenija' AND a.AreaCode IN ('31', '40', '41', '51', '70')"),
              5);
}

TEST(DatabaseFile, DemoSchoolHasClassesStudentsAndTemplates)
{
    TempDatabase db(TempDatabase::Content::DemoSchool);
    EXPECT_GE(db.ScalarInteger("SELECT COUNT(DISTINCT Year) FROM Class"), 3);
    // Counts the classes outside 15 to 25 students. An empty Class table would pass this too, but
    // the check above already requires classes in at least three years.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Class c WHERE "
                               "(SELECT COUNT(*) FROM Student s WHERE s.ClassID = c.ID) NOT BETWEEN 15 AND 25"),
              0);
    EXPECT_GT(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE CountryCode = 5 OR FathersCountryCode = 5"), 0);
    // The demo needs some phone numbers that are not six digits long. A NULL number does not
    // count, since its length compares as NULL.
    EXPECT_GT(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE length(PhoneNum) <> 6"), 0);
    // Each placeholder has to occur in at least one template, so the demo shows them all in use.
    for (const char* entity : {"-ucenec-", "-ucitelj-", "-prejemnik-", "-danes-", "-jutri-", "-vceraj-",
                               "-predvcerajsnjem-", "-pojutrisnjem-"})
        EXPECT_GT(db.ScalarInteger(
                      QStringLiteral("SELECT COUNT(*) FROM Sporocila WHERE instr(MemoText, '%1') > 0").arg(entity)),
                  0)
            << entity;
}

TEST(DatabaseFile, LockedDatabaseGivesAnErrorNotAHang)
{
    TempDatabase db;
    // Opened before the lock is taken, so opening succeeds and only the write meets the lock. The
    // 50 keeps the busy wait short.
    TPodatki writer(db.Path(), 50);
    Query lock(db.Podatki());
    lock.SetSql("BEGIN EXCLUSIVE");
    lock.Execute();
    // The busy wait is bounded; the second writer is told the file is locked.
    Query write(writer);
    write.SetSql("INSERT INTO Sporocila (ShortDesc) VALUES ('x')");
    try {
        write.Execute();
        FAIL() << "a write went through a lock";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message(), "Napaka v bazi podatkov: baza je zaklenjena, ker jo uporablja drug program; "
                                   "poskusite znova");
        // Callers can tell a lock from other failures by this flag, without searching the
        // translated text.
        EXPECT_TRUE(error.IsLocked());
    }
    lock.SetSql("ROLLBACK");
    lock.Execute();
    // The same query object runs again once the lock is gone. Execute throws on failure, so
    // reaching the end proves that the earlier error left nothing stuck.
    write.Execute();
}

TEST(DatabaseFile, FileLockedAtStartIsReportedAsLockedNotAsBroken)
{
    TempDatabase db;
    Query lock(db.Podatki());
    lock.SetSql("BEGIN EXCLUSIVE");
    lock.Execute();
    // Here the lock comes first, so the opening itself fails, unlike in the test above.
    TPodatki locked(db.Path(), 50);
    EXPECT_FALSE(locked.IsOpen());
    EXPECT_TRUE(locked.OpenError().contains("ni mogoče odpreti: baza je zaklenjena"))
        << locked.OpenError().toStdString();
    // A file that cannot be read for now must not be described as damaged, or a user might throw
    // away good data.
    EXPECT_FALSE(locked.OpenError().contains("ni baza podatkov")) << locked.OpenError().toStdString();
    lock.SetSql("ROLLBACK");
    lock.Execute();
}

TEST(DatabaseFile, MissingFileIsOpenedByTheFirstOperationAfterItAppears)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    // The object is created while the file is missing and kept; no second TPodatki is made after
    // the file appears.
    TPodatki podatki(path);
    ASSERT_FALSE(podatki.IsOpen());
    CreateDatabaseFile(path, false);
    Query query(podatki);
    query.SetSql("SELECT COUNT(*) AS Schools FROM School");
    // This operation has to retry the opening by itself, which is why IsOpen turns true only
    // afterwards.
    query.Open();
    EXPECT_EQ(query.ReadInteger("Schools"), 1);
    EXPECT_TRUE(podatki.IsOpen());
}

// A -wal of another file beside one in rollback mode would be replayed into it.
TEST(DatabaseFile, ForeignLogBesideTheFileIsRefusedAndTheFileKept)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    const QString otherPath = folder.filePath("other.mdb");
    CreateDatabaseFile(path, false);
    CreateDatabaseFile(otherPath, false);
    {
        sqlite3* other = nullptr;
        sqlite3_open(otherPath.toUtf8().constData(), &other);
        sqlite3_exec(other, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        // Closing the last connection normally copies the log into the database and deletes it.
        // With this setting the -wal stays on disk with the inserted row in it.
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(other, "INSERT INTO Sporocila (ShortDesc) VALUES ('tuje')", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // The log now stands beside a database it does not belong to, under the name SQLite would look
    // for.
    ASSERT_TRUE(QFile::copy(otherPath + "-wal", path + "-wal"));
    {
        TPodatki podatki(path);
        EXPECT_FALSE(podatki.IsOpen());
        EXPECT_TRUE(podatki.OpenError().contains("vt.mdb-wal")) << podatki.OpenError().toStdString();
    }
    QFile::remove(path + "-wal");
    TPodatki podatki(path);
    Query query(podatki);
    query.SetSql("SELECT COUNT(*) AS Strangers FROM Sporocila WHERE ShortDesc = 'tuje'");
    query.Open();
    // The first opening was refused before any of the foreign log was applied, so the row must not
    // be found once the log is gone.
    EXPECT_EQ(query.ReadInteger("Strangers"), 0);
}

class NewDatabaseTool : public ::testing::Test {
protected:
    // Runs the program on path and waits for it to end. The path goes in as one list element, so
    // no shell splits or expands it. The error text is kept in errorOutput for the test to
    // examine, and each run replaces the previous one.
    int RunTool()
    {
        QProcess tool;
        DieWithTest(tool);
        tool.start(VT_NEWDB_BIN, {path});
        tool.waitForFinished();
        errorOutput = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitCode();
    }

    QTemporaryDir folder;
    // Initialised from folder, so it has to stay declared after it.
    const QString path = folder.filePath("vt.mdb");
    QString errorOutput;
};

TEST_F(NewDatabaseTool, MakesAFileOnlyItsOwnerCanRead)
{
    ASSERT_EQ(RunTool(), 0) << errorOutput.toStdString();
    // Qt reports the owner's rights and the current user's rights as separate flags, so both pairs
    // appear. Any group or other right would break the equality.
    EXPECT_EQ(QFile::permissions(path),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Hidden files are listed too, so a leftover working file would show up as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vt.mdb"});
}

// A symlink at the path, pointing nowhere or at a file: refused, nothing is made
// where it points, and what it points at stays as it was.
TEST_F(NewDatabaseTool, RefusesASymlinkAtThePath)
{
    const QString target = folder.filePath("elsewhere.mdb");
    // The link stands at path and points to a target that does not exist yet. An ordinary
    // existence check follows links and would call the path free.
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(RunTool(), 1);
    EXPECT_TRUE(errorOutput.contains(QStringLiteral("je simbolna povezava"))) << errorOutput.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));

    // Second half: the target now exists, so a program that follows the link would overwrite it.
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("ne moje");
    existing.close();
    EXPECT_EQ(RunTool(), 1);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("ne moje"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // QDir::System also lists broken links, so the listing would show the link even if its target
    // had disappeared.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"elsewhere.mdb", "vt.mdb"}));
}

TEST_F(NewDatabaseTool, LeavesAFileNamedAsItsWorkingCopyAlone)
{
    QFile other(path + ".new");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("tuja datoteka");
    other.close();
    ASSERT_EQ(RunTool(), 0) << errorOutput.toStdString();
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("tuja datoteka"));
    // The run succeeds with this name already taken, so the working copy must not rely on it being
    // free. The listing also shows that nothing else was left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"vt.mdb", "vt.mdb.new"}));
}

TEST_F(NewDatabaseTool, RefusesWhenACompanionFileStandsBesideThePath)
{
    // One companion at a time, with no database at the path, so each suffix is shown to be enough
    // for a refusal.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        QFile companion(path + suffix);
        ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
        companion.write(QByteArray(4096, '\x01'));
        companion.close();
        EXPECT_EQ(RunTool(), 1) << suffix;
        EXPECT_TRUE(errorOutput.contains(QStringLiteral("vt.mdb%1").arg(suffix))) << errorOutput.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << suffix;
        // The file that was found is neither emptied nor deleted, since it may hold someone's
        // unfinished work.
        EXPECT_EQ(companion.size(), 4096) << suffix;
        // Removed so that the next suffix is tested alone.
        companion.remove();
    }
}

} // namespace
