// The safety copy of the yearly promotion, killed while it is written: no file
// stands under the backup's name unless it is the whole copy.
#include "ChildProcess.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

constexpr int kFillerRows = 40;

// Files of the folder other than the database and its journal.
QStringList NewFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("vt.mdb"));
    files.removeAll(QStringLiteral("vt.mdb-journal"));
    return files;
}

TEST(SafetyCopyKilled, LeavesNoFileByTheBackupsNameUnlessItIsWhole)
{
    TempDatabase db;
    InsertClass(db, "8", "a", "Ana Kos");
    // Pages enough that the copy takes a while.
    db.Exec("CREATE TABLE Filler (Data BLOB)");
    for (int i = 0; i < kFillerRows; ++i) db.Exec("INSERT INTO Filler (Data) VALUES (randomblob(1024 * 1024))");
    const QString folder = QFileInfo(db.Path()).absolutePath();

    QProcess program;
    DieWithTest(program);
    program.start(QStringLiteral(PROMOTION_DRIVER_BIN), {db.Path()});
    ASSERT_TRUE(program.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (NewFiles(folder).isEmpty() && !deadline.hasExpired() && program.state() == QProcess::Running)
        QThread::usleep(200);
    ::kill(pid_t(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));

    const QString backup = QDir(folder).filePath(QStringLiteral("vt-20261221-100000.mdb"));
    if (!QFileInfo::exists(backup)) {
        EXPECT_FALSE(NewFiles(folder).isEmpty()) << "the program died before it began the copy";
        return;
    }
    // Killed only after the rename: the copy must then be whole.
    TPodatki copy(backup);
    Query rows(copy);
    rows.SetSql("SELECT COUNT(*) AS Rows FROM Filler");
    rows.Open();
    EXPECT_EQ(rows.ReadInteger("Rows"), kFillerRows);
}

} // namespace
