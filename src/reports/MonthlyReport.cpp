/*
 * Provides the choices for a monthly report, fetches the report over the gateway link and stores
 * it as a file. FetchReportToFile logs in, fetches and passes the text to WriteReportFile, which
 * can also be called by itself. Failures to write become a ReportFileError that names the file and
 * the reason.
 */
#include "reports/MonthlyReport.h"

#include "reports/ReportFileError.h"
#include "data/PrivateFolder.h"
#include "gateway/GatewayLink.h"
#include "text/FileProblem.h"
#include "text/Windows1250.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace {

constexpr int kFirstReportYear = 2003;

// Builds the error and leaves the throwing to the caller. The sentence adds the full stop itself,
// so a reason is given without one.
ReportFileError FileError(const QString& filePath, const QString& reason)
{
    return ReportFileError(QStringLiteral("Poročila ni bilo mogoče zapisati v datoteko %1: %2.")
                               .arg(QDir::toNativeSeparators(filePath), reason));
}

QByteArray ReportBytes(const QString& filePath, const QString& report)
{
    // The gateway's bytes were read as Windows-1250, so they go back the same.
    try {
        // A character Windows-1250 lacks makes the encoder throw; that is turned into a
        // ReportFileError so that callers meet one kind of write failure.
        return EncodeWindows1250(report) + "\r\n";
    } catch (const std::invalid_argument&) {
        throw FileError(filePath, QStringLiteral("poročilo vsebuje znake zunaj nabora Windows-1250"));
    }
}

} // namespace

QStringList ReportYears(const QDate& today)
{
    QStringList years;
    for (int year = kFirstReportYear; year <= today.year(); ++year) years.append(QString::number(year));
    return years;
}

const QStringList& ReportMonths()
{
    static const QStringList kMonths = {
        QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("Marec"),    QStringLiteral("April"),
        QStringLiteral("Maj"),       QStringLiteral("Junij"),   QStringLiteral("Julij"),    QStringLiteral("Avgust"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
    return kMonths;
}

QString ReportPeriod(const QString& yearText, int monthPosition)
{
    // Positions count from 0 and are padded to two digits: 0 gives "01" and 11 gives "12". The
    // range is not checked, so the position has to come from ReportMonths.
    return yearText + QStringLiteral("%1").arg(monthPosition + 1, 2, 10, QLatin1Char('0'));
}

QString ReportFilePath()
{
    // Only works out the path; the folder is made by WriteReportFile when needed.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("monthly-report.htm"));
}

bool FetchReportToFile(GatewayLink& link, const QString& period, const QString& filePath)
{
    if (!link.OpenAndLogin(LoginPurpose::ForQueries)) return false;
    // The report is fetched in full before WriteReportFile starts, so a failed fetch does not
    // touch an earlier file.
    WriteReportFile(filePath, link.FetchMonthlyReport(period));
    return true;
}

void WriteReportFile(const QString& filePath, const QString& report)
{
    // The folder has to exist first, because QSaveFile writes a temporary file next to the target.
    if (!MakePrivateFolder(QFileInfo(filePath).absolutePath()))
        throw FileError(filePath, QStringLiteral("mape ni mogoče ustvariti"));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) throw FileError(filePath, FileWriteProblem(filePath, file));
    // Set on the new file before the first byte: an earlier report's wider rights do not carry over.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FileError(filePath, FileWriteProblem(filePath, file));
    // An exception here or a failed write leaves without a commit, and QSaveFile then discards its
    // temporary file and keeps the earlier report.
    const QByteArray bytes = ReportBytes(filePath, report);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(filePath, FileWriteProblem(filePath, file, bytes.size()));
}
