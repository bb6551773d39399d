// The monthly report's period, year list, fetch and file.
#include "RecordingNotifier.h"
#include "ScriptedPeer.h"

#include "gateway/GatewayError.h"
#include "gateway/GatewayLink.h"
#include "reports/MonthlyReport.h"
#include "reports/ReportFileError.h"
#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

constexpr GatewayTimings kShort{300, 300, 5000};
// What the gateway receives before a request: three items, each ended by a bare CR. Tests append
// what should follow, which is just "exit" after a refused login.
const QByteArray kLoginForQueries = "login\r1001\r1475192778\r";

struct PeriodCase {
    const char* name;
    const char* year;
    // Counts from 0, so 8 is September and gives "09".
    int monthPosition;
    const char* period;
};

using CaseTable::PrintTo;

class ReportPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

// The position is raised by one and padded to two digits: 2004 with 8 gives 200409, 2004 with 9
// gives 200410.
TEST_P(ReportPeriodTest, YearThenMonthInTwoDigits)
{
    EXPECT_EQ(ReportPeriod(QString::fromLatin1(GetParam().year), GetParam().monthPosition),
              QString::fromLatin1(GetParam().period));
}

INSTANTIATE_TEST_SUITE_P(Months, ReportPeriodTest,
                         ::testing::Values(PeriodCase{"January", "2005", 0, "200501"},
                                           PeriodCase{"March", "2004", 2, "200403"},
                                           PeriodCase{"September", "2004", 8, "200409"},
                                           PeriodCase{"October", "2004", 9, "200410"},
                                           PeriodCase{"December", "2004", 11, "200412"}),
                         CaseName());

// The date is passed in, so the result doesn't depend on the clock. A date before 2003 gives an
// empty list, not a reversed one.
TEST(ReportYears, From2003ToTodaysYearEachOnce)
{
    EXPECT_EQ(ReportYears(QDate(2005, 6, 15)), (QStringList{"2003", "2004", "2005"}));
    EXPECT_EQ(ReportYears(QDate(2003, 1, 1)), (QStringList{"2003"}));
    EXPECT_TRUE(ReportYears(QDate(2002, 12, 31)).isEmpty());
}

TEST(ReportMonths, TwelveInCalendarOrder)
{
    // ASSERT, because at(8) below is out of range on a shorter list. That position is the one
    // ReportPeriod() takes, so list and period must keep the same order.
    ASSERT_EQ(ReportMonths().size(), 12);
    EXPECT_EQ(ReportMonths().first(), QStringLiteral("Januar"));
    EXPECT_EQ(ReportMonths().at(8), QStringLiteral("September"));
    EXPECT_EQ(ReportMonths().last(), QStringLiteral("December"));
}

TEST(ReportFilePath, IsInTheUsersCacheFolder)
{
    EXPECT_TRUE(ReportFilePath().endsWith(QStringLiteral("/monthly-report.htm")));
    EXPECT_FALSE(ReportFilePath().startsWith(QStringLiteral("c:")));
}

class ReportFileTest : public ::testing::Test {
protected:
    // If the file can't be opened this gives empty bytes, so the comparison in the test fails.
    QByteArray FileBytes() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Must stay above path, which is built from it when the members are initialised in order.
    QTemporaryDir folder;
    // The subfolder isn't made here, so WriteReportFile() has to create it.
    QString path = folder.filePath(QStringLiteral("poročila/monthly-report.htm"));
};

TEST_F(ReportFileTest, WritesTheReportWithCrLfInWindows1250ReadableByItsOwnerOnly)
{
    WriteReportFile(path, QStringLiteral("<p>Šola čaka</p>"));
    // Š becomes 8A and č becomes E8, one byte each, and CR LF is added at the end. The literal is
    // split because the "a" after \xe8 would count as a hex digit.
    EXPECT_EQ(FileBytes(), QByteArray("<p>\x8aola \xe8"
                                      "aka</p>\r\n"));
    // The rights of the current user are masked out, as Qt reports them besides the owner's.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ReportFileTest, SecondReportReplacesTheFirstWholeAndNarrowsWiderRights)
{
    // Longer than the second report, so a tail left behind by writing over it in place would show.
    WriteReportFile(path, QStringLiteral("<p>prvo poročilo, ki je daljše</p>"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    WriteReportFile(path, QStringLiteral("<p>drugo</p>"));
    EXPECT_EQ(FileBytes(), QByteArray("<p>drugo</p>\r\n"));
    EXPECT_FALSE(QFile::permissions(path) & QFileDevice::ReadOther);
}

// A folder in the way of the file: the error names the file, and nothing is written.
TEST_F(ReportFileTest, FileThatCannotBeWrittenIsAnErrorAndLeavesTheOldReport)
{
    WriteReportFile(path, QStringLiteral("<p>staro</p>"));
    const QString blocked = folder.filePath(QStringLiteral("mapa"));
    QDir().mkpath(blocked + QStringLiteral("/monthly-report.htm"));
    try {
        WriteReportFile(blocked + QStringLiteral("/monthly-report.htm"), QStringLiteral("<p>novo</p>"));
        FAIL() << "a folder was written over";
    } catch (const ReportFileError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Poročila ni bilo mogoče zapisati v datoteko ")))
            << error.what();
    }
    // Here a plain file stands where a folder is needed, so the folder can't be created. The old
    // report is that very file and must keep its content.
    const QString fileAsFolder = path + QStringLiteral("/monthly-report.htm");
    EXPECT_THROW(WriteReportFile(fileAsFolder, QStringLiteral("<p>novo</p>")), ReportFileError);
    EXPECT_EQ(FileBytes(), QByteArray("<p>staro</p>\r\n"));
}

// A folder on a file system of 64 KiB, as a disk that is nearly full; only root
// may mount one, elsewhere the test is skipped.
class SmallDisk {
public:
    SmallDisk()
    {
        // The user is checked first, so mount isn't even tried without root. execute() returns a
        // negative number if the command can't start, which also counts as not mounted.
        m_mounted = geteuid() == 0
                    && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", m_folder.path()}) == 0;
    }
    ~SmallDisk()
    {
        // Runs before m_folder is destroyed, so the folder is no longer a mount point when it is
        // removed.
        if (m_mounted) QProcess::execute("umount", {m_folder.path()});
    }
    bool Mounted() const { return m_mounted; }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

TEST(ReportFileOnAFullDisk, SaysSoAndLeavesTheOldReport)
{
    // Declared before the file below, and so destroyed after it; an open file would keep the disk
    // from being unmounted.
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    const QString path = disk.FilePath(QStringLiteral("monthly-report.htm"));
    WriteReportFile(path, QStringLiteral("<p>staro</p>"));
    try {
        // 204,800 characters at one byte each against 65,536 bytes of space. The old report must
        // survive, so it can't be emptied before the new one is completely written.
        WriteReportFile(path, QString(200 * 1024, u'x'));
        FAIL() << "a report bigger than the disk was written";
    } catch (const ReportFileError& error) {
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral(": na disku ni več prostora."))) << error.what();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<p>staro</p>\r\n"));
}

class FetchReportTest : public ReportFileTest {
protected:
    // The script of replies must be set before this call, as it starts the peer. If the fetch
    // throws, CloseConnection() is skipped, yet the silent gateway test still expects "exit" to
    // arrive.
    bool Fetch(const QString& period = QStringLiteral("200409"))
    {
        peer.Start();
        GatewayLink link(peer.Settings(), notifier, kShort);
        const bool written = FetchReportToFile(link, period, path);
        link.CloseConnection();
        return written;
    }

    ScriptedPeer peer;
    RecordingNotifier notifier;
};

TEST_F(FetchReportTest, ReportInOnePieceReachesTheFile)
{
    // The reply numbers follow the items received: login takes 1 to 3, "report" is 4 and the
    // period 5. The page's own CR LF isn't doubled in the file.
    peer.AcceptLogin().Reply(4, "OK\r\n").Reply(5, "<html><body>September</body></html>\r\n");
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(FileBytes(), QByteArray("<html><body>September</body></html>\r\n"));
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "report\r200409\rexit\r");
}

TEST_F(FetchReportTest, ReportInTwoPiecesReachesTheFileWhole)
{
    // The second piece answers the same item as the first, so the link must go on reading after a
    // piece that has no line end.
    peer.AcceptLogin()
        .Reply(4, "OK\r\n")
        .Reply(5, "<html><body>Prvi del, ")
        .Reply(5, "drugi del</body></html>\r\n", 150);
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(FileBytes(), QByteArray("<html><body>Prvi del, drugi del</body></html>\r\n"));
}

// Bytes outside the letters Windows-1250 names still reach the file as they came.
TEST_F(FetchReportTest, ReportBytesReachTheFileAsReceived)
{
    // The page comes without CR LF, and the file gets one.
    const QByteArray page = "<p>\x8a\xe8\x9e \x81\x83\x88\x90\x98 \xff</p>";
    peer.AcceptLogin().Reply(4, "OK\r\n").Reply(5, page);
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(FileBytes(), page + "\r\n");
}

TEST_F(FetchReportTest, SilentGatewayAfterThePeriodLeavesTheFileAsItWas)
{
    // An old report is put there first, to show that a fetch that fails halfway doesn't touch it.
    WriteReportFile(path, QStringLiteral("<p>staro</p>"));
    peer.AcceptLogin().Reply(4, "OK\r\n");
    EXPECT_THROW(Fetch(), GatewayError);
    EXPECT_EQ(FileBytes(), QByteArray("<p>staro</p>\r\n"));
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "report\r200409\rexit\r");
}

TEST_F(FetchReportTest, RefusedLoginWritesNothing)
{
    // The third login item is answered with "false". That is a result and not an exception:
    // Fetch() returns false, one warning is shown, and "report" isn't sent.
    peer.Reply(1, "VT\r\n").Reply(2, QByteArray(ScriptedPeer::kChallenge) + "\r\n").Reply(3, "false\r\n");
    EXPECT_FALSE(Fetch());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "exit\r");
}

} // namespace
