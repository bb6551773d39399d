// The report view shows a file and nothing else: no resource a page names is
// opened or shown, whatever it names, and a page too big to lay out at once is shown as text or refused.
#include "reports/ReportFileError.h"
#include "windows/reports/ReportBrowser.h"
#include "OpenedFiles.h"
#include "CaseName.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// ASSERT_TRUE returns from this helper alone, so after a failed open the calling test goes on with
// the failure recorded. The bytes are flushed when file goes out of scope, so a caller can measure
// or read the report as soon as this returns.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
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
        // The FIFO has to exist before the thread starts trying to open it.
        mkfifo(path.constData(), 0600);
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    // Set before the close: a reader gets end of file once the last writer has
                    // closed, so by the time its read ends Opened() already tells of it.
                    m_opened = true;
                    ::close(fd);
                }
                // A blocking open for reading waits until a writer comes, so such a reader is
                // still there at the next try about a millisecond later.
                usleep(1000);
            }
        });
    }
    // The thread must be joined before m_thread is destroyed, or std::terminate ends the whole
    // test program. The tests declare their QTemporaryDir before the watch, so the folder with the
    // FIFO is removed after the thread has stopped.
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool Opened() const { return m_opened; }

private:
    QByteArray m_path;
    // Both flags are written by one thread and read by the other, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

struct ResourceCase {
    const char* name;
    const char* page; // %1 stands for the folder that holds "pipe" (a FIFO) and "rdeca.png" (all red)
};

using CaseTable::PrintTo;

// Counts pixels of exactly opaque pure red; blended shades do not count. The 16 x 16 picture drawn
// at its own size would give 256.
int RedPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return red;
}

class ReportResourceTest : public ::testing::TestWithParam<ResourceCase> {};

// Shows one page and looks for a named resource in three ways: the paths opened, a reader on the
// FIFO, and red pixels in the drawn view. The last check makes sure the page's own text is there,
// since an empty view would pass the other three.
TEST_P(ReportResourceTest, NothingAPageNamesIsOpenedOrShown)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    FifoWatch watch(QFile::encodeName(fifo));
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("rdeca.png"))));
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    // With the folder /tmp/x, src="%1/pipe" becomes src="/tmp/x/pipe"; a page without %1 stays as
    // it is. The pages are plain ASCII, with č written as &#269;, so they need no charset.
    WriteFile(report, QString::fromLatin1(GetParam().page).replace(QStringLiteral("%1"), folder.path()).toUtf8());
    ReportBrowser browser(nullptr);
    // Large enough for the 300 x 100 table of TableBackground to fall inside the grabbed picture.
    browser.resize(400, 300);
    QStringList opened;
    QImage shown;
    {
        // Refused, so that a fault fails here instead of reading a device or waiting on the pipe.
        OpenedFiles watchOpens({fifo, QStringLiteral("/dev/zero")});
        browser.ShowFile(report);
        // Grabbing paints the view, so a resource that is fetched as late as painting is also
        // caught while the opens are still watched.
        shown = browser.grab().toImage();
        opened = watchOpens.Paths();
    }
    QStringList named;
    for (const QString& path : opened)
        if (path != report && (path.contains(folder.path()) || path.contains(QStringLiteral("dev/zero"))
                               || path.contains(QStringLiteral("127.0.0.1"))))
            named.append(path);
    EXPECT_EQ(named.join(u'\n').toStdString(), "");
    EXPECT_FALSE(watch.Opened());
    EXPECT_EQ(RedPixels(shown), 0);
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Poročilo"))) << browser.toPlainText().toStdString();
}

// PictureWithoutItsExtension names "rdeca", which is no file in the folder, but an image reader
// that tries the known extensions would find rdeca.png.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReportResourceTest,
    ::testing::Values(
        ResourceCase{"FifoByPath", "<p>Poro&#269;ilo</p><img src=\"%1/pipe\">"},
        ResourceCase{"FifoByFileUrl", "<p>Poro&#269;ilo</p><img src=\"file://%1/pipe\">"},
        ResourceCase{"DeviceByPath", "<p>Poro&#269;ilo</p><img src=\"/dev/zero\">"},
        ResourceCase{"DeviceByFileUrl", "<p>Poro&#269;ilo</p><img src=\"file:///dev/zero\" width=\"20\" height=\"20\">"},
        ResourceCase{"PictureByPath", "<p>Poro&#269;ilo</p><img src=\"%1/rdeca.png\">"},
        ResourceCase{"PictureByFileUrl", "<p>Poro&#269;ilo</p><img src=\"file://%1/rdeca.png\">"},
        ResourceCase{"PictureWithoutItsExtension", "<p>Poro&#269;ilo</p><img src=\"file://%1/rdeca\">"},
        ResourceCase{"PictureOverHttp", "<p>Poro&#269;ilo</p><img src=\"http://127.0.0.1/rdeca.png\">"},
        ResourceCase{"Stylesheet", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"file://%1/pipe\">"
                                   "</head><body><p>Poro&#269;ilo</p></body></html>"},
        ResourceCase{"TableBackground",
                     "<p>Poro&#269;ilo</p><table background=\"%1/rdeca.png\" width=\"300\" height=\"100\">"
                     "<tr><td>1</td></tr></table>"},
        ResourceCase{"BodyBackground", "<html><body background=\"file://%1/rdeca.png\"><p>Poro&#269;ilo</p>"
                                       "</body></html>"},
        ResourceCase{"LinkToAPicture", "<p><a href=\"file://%1/rdeca.png\">Poro&#269;ilo</a></p>"}),
    CaseName());

// A page of table rows of exactly the given size, as a gateway's day table.
QByteArray PageOfSize(qint64 bytes)
{
    // Whole rows are added while they fit, then spaces fill the rest. Head and tail take 64 bytes,
    // the least that can be asked for, and a row 51. For 65536 bytes that gives 1283 rows and 39
    // spaces; for 65537 the same rows and 40 spaces, so the two pages differ by one space.
    const QByteArray head = "<html><body><h1>Poro&#269;ilo</h1><table>\n";
    const QByteArray tail = "</table></body></html>";
    QByteArray page = head;
    const QByteArray row = "<tr><td>1. 12. 2026</td><td>17</td><td>3</td></tr>\n";
    while (page.size() + row.size() + tail.size() <= bytes) page += row;
    page += QByteArray(bytes - page.size() - tail.size(), ' ');
    return page + tail;
}

struct SizeCase {
    const char* name;
    qint64 bytes;
    bool asHtml;
    // When this is true, asHtml is not looked at.
    bool refused;
};

class ReportSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReportSizeTest, HtmlUpToItsLimitThenTextThenRefused)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("monthly-report.htm"));
    WriteFile(report, PageOfSize(GetParam().bytes));
    // Stops here if the page was not written in full, since a wrong size would test the wrong side
    // of a limit.
    ASSERT_EQ(QFile(report).size(), GetParam().bytes);
    ReportBrowser browser(nullptr);
    // An earlier page, so that the refused case can show that it is left in place.
    browser.setHtml(QStringLiteral("<p>prej</p>"));
    if (GetParam().refused) {
        try {
            browser.ShowFile(report);
            FAIL() << "a report of " << GetParam().bytes << " bytes was shown";
        } catch (const ReportFileError& error) {
            // One byte over 1024 KB is given as 1025 KB: the size is rounded up, so the message
            // does not say that 1024 KB is more than 1024 KB.
            EXPECT_TRUE(error.Message().endsWith(QStringLiteral(" je preveliko za prikaz (1025 KB, največ 1024 KB).")))
                << error.what();
        }
        EXPECT_EQ(browser.toPlainText(), QStringLiteral("prej"));
        return;
    }
    browser.ShowFile(report);
    const QString firstLine = browser.document()->firstBlock().text();
    if (GetParam().asHtml) {
        EXPECT_EQ(firstLine, QStringLiteral("Poročilo"));
    } else {
        // As text, the notice takes the first line and the page's tags can be read below it as
        // they were written.
        EXPECT_EQ(firstLine,
                  QStringLiteral("Poročilo je daljše od 64 KB, zato je prikazano kot besedilo, brez oblikovanja."));
        EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("<tr><td>1. 12. 2026</td>")));
    }
}

// Both limits are inclusive: a page of exactly 64 KB is still laid out, and one of exactly 1024 KB
// is still shown as text.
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
    // The watch puts its FIFO at the report's own path, so ShowFile must tell from the kind of
    // file, before opening it, that this is no report.
    FifoWatch watch(QFile::encodeName(report));
    ReportBrowser browser(nullptr);
    EXPECT_THROW(browser.ShowFile(report), ReportFileError);
    EXPECT_FALSE(watch.Opened());
}

TEST(ReportBrowserFile, MissingReportSaysSoInSlovenian)
{
    QTemporaryDir folder;
    // Nothing is written at this path, so the file is missing while its folder exists.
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
