// The database file in the worlds schools have: read-only, locked, in write-ahead
// mode from an older version, full.
#include "HeldByAnotherProgram.h"
#include "WithoutWriteAccess.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kTemplates = 3;
// Keeps the locked case quick, as each attempt against a held lock waits this long before giving
// up.
constexpr int kShortWaitMs = 50;

// Throws DatabaseError when the file cannot be read, which the locked case relies on.
int CountTemplates(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql("SELECT COUNT(*) AS Templates FROM Sporocila");
    query.Open();
    return query.ReadInteger("Templates");
}

void AddTemplate(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES (:OPIS, 'besedilo')");
    query.BindText("OPIS", "Dodano");
    query.Execute();
}

// Another program's connection, through the bare engine.
struct EngineConnection {
    explicit EngineConnection(const QString& path)
    {
        // Without the create flag a wrong path is an error, not a new empty database.
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~EngineConnection() { sqlite3_close(handle); }
    void Run(const char* sql) const
    {
        // A failed ASSERT only returns from Run; the caller carries on, with the failure recorded.
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* handle = nullptr;
};

// The rows of the last commits still in the -wal, as an older version left them.
void LeaveInWriteAheadMode(const QString& path)
{
    EngineConnection older(path);
    older.Run("PRAGMA journal_mode = WAL");
    // Has to be set before the connection closes, because that close would otherwise empty the log
    // into the file and delete it.
    sqlite3_db_config(older.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    older.Run("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Zadnje', 'le v dnevniku')");
}

// Without the setting used above, closing the last connection moves the row into the file and
// removes the log. The file header still says write-ahead mode, which is the state wanted here.
void CheckPointAndLeaveInWriteAheadMode(const QString& path)
{
    EngineConnection older(path);
    older.Run("PRAGMA journal_mode = WAL");
    older.Run("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Zadnje', 'zapisano v datoteko')");
}

struct WorldCase {
    const char* name;
    // Puts the file into its state and returns an object that keeps it so until Release().
    std::function<std::unique_ptr<FileWorld>(const QString& path)> make;
    // What the program finds: the file open at start, the rows it reads (0: reading
    // fails), and what a write says (empty: it succeeds).
    bool opensAtStart;
    // Zero stands for a failed read, not for an empty table.
    int rowsRead;
    const char* writeError;
    // After Release(), the same data module reads and writes again.
    bool recoversWithoutRestart;
};

using CaseTable::PrintTo;

// Rows with kTemplates + 1 have one template more, because the helper that prepares the
// write-ahead file inserts it. recoversWithoutRestart is false where the test does not ask the
// same object to write again after the release.
const WorldCase kWorlds[] = {
    {"ReadOnlyFile", [](const QString& path) { return std::make_unique<WithoutWriteAccess>(path); }, true, kTemplates,
     "baza je samo za branje", false},
    {"FolderWithoutWritePermission",
     [](const QString& path) { return std::make_unique<WithoutWriteAccess>(QFileInfo(path).absolutePath()); }, true,
     kTemplates, "baza je samo za branje", false},
    {"LockHeldAtStartAndReleasedLater",
     [](const QString& path) { return std::make_unique<HeldByAnotherProgram>(path, "BEGIN EXCLUSIVE"); }, false, 0,
     "baza je zaklenjena", true},
    {"WriteAheadFileWithRowsInItsLog",
     [](const QString& path) {
         LeaveInWriteAheadMode(path);
         // The whole state is in the files, so nothing has to be held and the plain base object is
         // enough.
         return std::make_unique<FileWorld>();
     },
     true, kTemplates + 1, "", true},
    {"WriteAheadFileInFolderWithoutWritePermission",
     [](const QString& path) {
         // The order matters: the file has to be changed before the folder loses its write access.
         CheckPointAndLeaveInWriteAheadMode(path);
         return std::make_unique<WithoutWriteAccess>(QFileInfo(path).absolutePath());
     },
     true, kTemplates + 1, "baza je samo za branje", false},
};

class DatabaseWorld : public ::testing::TestWithParam<WorldCase> {
protected:
    void SetUp() override
    {
        CreateDatabaseFile(path, false);
        TPodatki setUp(path);
        for (int i = 0; i < kTemplates; ++i) AddTemplate(setUp);
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
};

// Runs one world from start to release and keeps count of the rows. Locked file: before 3, written
// 0, then one added after the release, so 4 at the end. Write-ahead file with a log: before 4,
// written 1, one more added, so 6. Read-only file: 3 throughout.
TEST_P(DatabaseWorld, ReadsWhatItCanAndWritesWholeOrNotAtAll)
{
    const WorldCase& world = GetParam();
    // Made before the data module, so the program meets this state at its very first opening.
    std::unique_ptr<FileWorld> around = world.make(path);
    TPodatki podatki(path, kShortWaitMs);
    EXPECT_EQ(podatki.IsOpen(), world.opensAtStart) << podatki.OpenError().toStdString();
    if (world.rowsRead > 0) {
        EXPECT_EQ(CountTemplates(podatki), world.rowsRead);
    } else {
        EXPECT_TRUE(podatki.OpenError().contains("baza je zaklenjena")) << podatki.OpenError().toStdString();
        EXPECT_THROW(CountTemplates(podatki), DatabaseError);
    }
    if (*world.writeError) {
        try {
            AddTemplate(podatki);
            ADD_FAILURE() << "a write went through";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.Message().contains(world.writeError)) << error.what();
        }
    } else {
        AddTemplate(podatki);
    }
    // No log or journal is left beside the file: it alone holds the data.
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    // Checked while the data module is still open, so the files must be gone without waiting for
    // the connection to close.
    EXPECT_FALSE(QFile::exists(path + "-journal"));

    around->Release();
    // In the locked world nothing could be read, so the number of rows comes from the set-up
    // instead of from rowsRead.
    const int before = world.rowsRead > 0 ? world.rowsRead : kTemplates;
    const int written = *world.writeError ? 0 : 1;
    if (world.recoversWithoutRestart) {
        EXPECT_EQ(CountTemplates(podatki), before + written);
        AddTemplate(podatki);
        EXPECT_EQ(CountTemplates(podatki), before + written + 1);
    }
    // A new object opens the file after the release, which shows that the rows are really in the
    // file and not just visible to the first connection.
    TPodatki afterwards(path);
    EXPECT_EQ(CountTemplates(afterwards), before + written + (world.recoversWithoutRestart ? 1 : 0));
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(afterwards.Connection(), "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    // "delete" is SQLite's name for the ordinary rollback journal, so files that arrived in
    // write-ahead mode must have been converted. The text belongs to the statement and has to be
    // compared before sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "delete");
    sqlite3_finalize(mode);
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseWorld, ::testing::ValuesIn(kWorlds), CaseName());

TEST(DatabaseWorldFullDisk, WriteThatDoesNotFitSaysSoAndChangesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    CreateDatabaseFile(path, false);
    TPodatki podatki(path);
    Query limit(podatki);
    // The file may not grow: as a disk with no room left.
    limit.SetSql("PRAGMA max_page_count = 1");
    limit.Open();
    try {
        // Lives inside the try block, so the exception destroys it uncommitted before the catch
        // block runs.
        const Transaction transaction(podatki);
        for (int i = 0; i < 200; ++i) AddTemplate(podatki);
        ADD_FAILURE() << "the file grew past its limit";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().contains("na disku ni več prostora")) << error.what();
    }
    // The first inserts may still fit into pages that exist already; zero shows that they were
    // undone together with the one that failed.
    EXPECT_EQ(CountTemplates(podatki), 0);
}

} // namespace

namespace {

// A copy of the file and its companion taken while another program was in the
// middle of its work, as someone copies a school's folder while the program runs.
struct LeftoverCase {
    const char* name;
    const char* companion;
    // Leaves a database and its companion at the given path, with no connection to that copy open.
    std::function<void(const QString& path)> leave;
};

void CopyWithCompanion(const QString& from, const QString& to, const char* companion)
{
    // If this copy fails, the function returns at once and no companion is left without its
    // database.
    ASSERT_TRUE(QFile::copy(from, to));
    ASSERT_TRUE(QFile::copy(from + companion, to + companion));
}

void MakeSchoolFile(const QString& path)
{
    CreateDatabaseFile(path, false);
    TPodatki setUp(path);
    for (int i = 0; i < kTemplates; ++i) AddTemplate(setUp);
}

// A transaction that has written pages, so the rollback journal holds the old ones.
void LeaveHotJournal(const QString& copy)
{
    // The original lives in its own folder and disappears with it, so only the copy is left for
    // the test.
    QTemporaryDir running;
    const QString path = running.filePath("vt.mdb");
    MakeSchoolFile(path);
    EngineConnection writer(path);
    // With room for a single page in memory, SQLite has to write changed pages to the file before
    // any commit. The file then holds unfinished changes that only the journal can undo.
    writer.Run("PRAGMA cache_size = 1");
    writer.Run("BEGIN");
    // Each text is 1000 characters, as hex doubles 500 bytes, so 200 rows come to about 200 KB,
    // far more than the cache holds.
    for (int i = 0; i < 200; ++i)
        writer.Run("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Nedokončano', hex(randomblob(500)))");
    // Copied while the transaction is open; when the writer closes, SQLite rolls back and the
    // journal is gone.
    CopyWithCompanion(path, copy, "-journal");
}

// Commits still in the -wal, with the program that wrote them still running.
void LeaveWriteAheadLog(const QString& copy)
{
    QTemporaryDir running;
    const QString path = running.filePath("vt.mdb");
    MakeSchoolFile(path);
    LeaveInWriteAheadMode(path);
    // The helper's connection is closed by now and left its log behind, so neither file changes
    // during the copy.
    CopyWithCompanion(path, copy, "-wal");
}

class LeftoverInReadOnlyFolder : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverInReadOnlyFolder, SaysWhatIsLeftAndWhoCanResolveIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("vt.mdb");
    GetParam().leave(path);
    QString error;
    {
        // The block limits the loss of write access to this one opening. The message is copied out
        // because podatki ends with the block.
        const WithoutWriteAccess readOnly(folder.path());
        TPodatki podatki(path);
        error = podatki.OpenError();
        EXPECT_FALSE(podatki.IsOpen());
    }
    EXPECT_EQ(error.toStdString(), QStringLiteral("Ob bazi je ostala datoteka »%1« iz nedokončanega dela; odprite bazo "
                                                  "z uporabnikom, ki sme pisati v mapo, da jo program razreši.")
                                       .arg(QDir::toNativeSeparators(path + GetParam().companion))
                                       .toStdString());
    // Whoever may write in the folder resolves it and sees the committed rows.
    TPodatki resolved(path);
    EXPECT_TRUE(resolved.IsOpen()) << resolved.OpenError().toStdString();
    // A log holds committed rows, so the extra template appears: 3 + 1 = 4. A hot journal undoes
    // the 200 unfinished rows and leaves 3. The std::string makes this a comparison of text, not
    // of pointers.
    EXPECT_EQ(CountTemplates(resolved), GetParam().companion == std::string("-wal") ? kTemplates + 1 : kTemplates);
}

INSTANTIATE_TEST_SUITE_P(Companions, LeftoverInReadOnlyFolder,
                         ::testing::Values(LeftoverCase{"HotJournal", "-journal", LeaveHotJournal},
                                           LeftoverCase{"WriteAheadLog", "-wal", LeaveWriteAheadLog}),
                         CaseName());

} // namespace
