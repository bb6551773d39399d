// The report view shows a file and nothing else: no resource a page names is
// opened, and a page too big to lay out at once is shown as text or refused.
#include "reports/ReportFileError.h"
#include "windows/reports/ReportBrowser.h"
#include "CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes small pages into a temporary folder, passes their paths to ReportBrowser::ShowFile and
// checks the text it then holds or the ReportFileError it throws. One parameterised suite covers
// the ways a page can name another file, the other covers sizes on both sides of each limit, and
// two single tests cover a path that holds no ordinary file. FifoWatch polls on its own thread
// while the browser works on the test's thread, so the two share only atomics. The browser is a
// widget, so a QApplication must exist before these tests run.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Closed and flushed on leaving the function, so a caller can measure or show the file at
    // once.
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Notices whoever opens the FIFO for reading: a writer can open it without
// blocking only then. Opening it here also lets such a reader go on, so a fault
// fails the test instead of hanging it.
class FifoWatch {
public:
    explicit FifoWatch(const QByteArray& path) : m_path(path)
    {
        // The FIFO must exist before the thread starts and before the browser is given a page that
        // names it.
        mkfifo(path.constData(), 0600);
        m_thread = std::thread([this] {
            while (!m_stop) {
                // Without a reader this open fails at once with ENXIO; without O_NONBLOCK it would
                // block, and the destructor's join could then wait forever.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    // Never reset, so even a short-lived reader is still reported later.
                    m_opened = true;
                    ::close(fd);
                }
                usleep(1000);
            }
        });
    }
    ~FifoWatch()
    {
        // Must come before the join, as the loop ends only on this flag.
        m_stop = true;
        m_thread.join();
    }
    bool Opened() const { return m_opened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    // Uses the three members above; the destructor joins it before any of them is destroyed.
    std::thread m_thread;
};

struct ResourceCase {
    const char* name;
    const char* page; // %1 stands for the FIFO's path
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResourceCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const ResourceCase& test, std::ostream* out)
{
    *out << test.name;
}

class ReportResourceTest : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ReportResourceTest, PageNamingAFifoNeverOpensIt)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    // Declared after the folder, so the thread has ended before the folder is deleted.
    FifoWatch watch(QFile::encodeName(fifo));
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    WriteFile(report, QString::fromLatin1(GetParam().page).arg(fifo).toUtf8());
    ReportBrowser browser(nullptr);
    browser.resize(400, 300);
    browser.ShowFile(report);
    // Painting the widget forces layout and drawing, which is when images and backgrounds may be
    // fetched.
    browser.grab();
    EXPECT_FALSE(watch.Opened());
    // Guards against an empty pass: a browser that showed nothing would not open the FIFO either.
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Poročilo"))) << browser.toPlainText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReportResourceTest,
    ::testing::Values(
        ResourceCase{"FileImage", "<html><body><p>Poro&#269;ilo</p><img src=\"file://%1\"></body></html>"},
        ResourceCase{"RelativeImage", "<html><body><p>Poro&#269;ilo</p><img src=\"pipe\"></body></html>"},
        ResourceCase{"Stylesheet", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"file://%1\"></head>"
                                   "<body><p>Poro&#269;ilo</p></body></html>"},
        ResourceCase{"TableBackground",
                     "<html><body><p>Poro&#269;ilo</p><table background=\"file://%1\"><tr><td>1</td></tr></table>"
                     "</body></html>"},
        ResourceCase{"BodyBackground", "<html><body background=\"%1\"><p>Poro&#269;ilo</p></body></html>"}),
    CaseName());

// A page of table rows of exactly the given size, as a gateway's day table.
QByteArray PageOfSize(qint64 bytes)
{
    const QByteArray head = "<html><body><h1>Poro&#269;ilo</h1><table>\n";
    const QByteArray tail = "</table></body></html>";
    QByteArray page = head;
    // Each row is 51 bytes, and head and tail together 64, the smallest size that can be asked
    // for.
    const QByteArray row = "<tr><td>1. 12. 2026</td><td>17</td><td>3</td></tr>\n";
    while (page.size() + row.size() + tail.size() <= bytes) page += row;
    // Spaces fill what no whole row can: for 65536 bytes, 1283 rows take 65433, leaving 39 spaces.
    page += QByteArray(bytes - page.size() - tail.size(), ' ');
    return page + tail;
}

struct SizeCase {
    const char* name;
    qint64 bytes;
    // Not looked at when refused is true.
    bool asHtml;
    bool refused;
};

void PrintTo(const SizeCase& test, std::ostream* out)
{
    *out << test.name;
}

class ReportSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReportSizeTest, HtmlUpToItsLimitThenTextThenRefused)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    WriteFile(report, PageOfSize(GetParam().bytes));
    // Checks the fixture itself, since one byte decides the case and WriteFile does not report a
    // short write.
    ASSERT_EQ(QFile(report).size(), GetParam().bytes);
    ReportBrowser browser(nullptr);
    browser.setHtml(QStringLiteral("<p>prej</p>"));
    if (GetParam().refused) {
        try {
            browser.ShowFile(report);
            FAIL() << "a report of " << GetParam().bytes << " bytes was shown";
        } catch (const ReportFileError& error) {
            // 1048577 bytes is just over 1024 KB and is expected as 1025, so the size must be
            // rounded up; rounding down would print the limit itself.
            EXPECT_TRUE(error.Message().endsWith(QStringLiteral(" je preveliko za prikaz (1025 KB, največ 1024 KB).")))
                << error.what();
        }
        // A refusal must leave the earlier page in place.
        EXPECT_EQ(browser.toPlainText(), QStringLiteral("prej"));
        return;
    }
    browser.ShowFile(report);
    const QString firstLine = browser.document()->firstBlock().text();
    if (GetParam().asHtml) {
        EXPECT_EQ(firstLine, QStringLiteral("Poročilo"));
    } else {
        EXPECT_EQ(firstLine,
                  QStringLiteral("Poročilo je daljše od 64 KB, zato je prikazano kot besedilo, brez oblikovanja."));
        // Tags visible in the plain text prove that the page was not parsed as HTML.
        EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("<tr><td>1. 12. 2026</td>")));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReportSizeTest,
                         ::testing::Values(SizeCase{"AtTheHtmlLimit", 64 * 1024, true, false},
                                           SizeCase{"OneByteOverTheHtmlLimit", 64 * 1024 + 1, false, false},
                                           SizeCase{"AtTheTextLimit", 1024 * 1024, false, false},
                                           SizeCase{"OneByteOverTheTextLimit", 1024 * 1024 + 1, false, true}),
                         CaseName());

TEST(ReportBrowserFile, FifoInPlaceOfTheReportIsRefusedUnopened)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    FifoWatch watch(QFile::encodeName(report));
    ReportBrowser browser(nullptr);
    EXPECT_THROW(browser.ShowFile(report), ReportFileError);
    // The exception alone would not show this: the refusal could also come after an open.
    EXPECT_FALSE(watch.Opened());
}

TEST(ReportBrowserFile, MissingReportSaysSoInSlovenian)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    ReportBrowser browser(nullptr);
    try {
        browser.ShowFile(report);
        FAIL() << "a missing report was shown";
    } catch (const ReportFileError& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  QStringLiteral("Poročila ni mogoče prebrati iz datoteke %1: datoteka ne obstaja.")
                      .arg(report)
                      .toStdString());
    }
}

} // namespace
