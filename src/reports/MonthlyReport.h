#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class GatewayLink;

// The years a report can be asked for: 2003 to today's year, oldest first; none
// before 2003.
QStringList ReportYears(const QDate& today);

// "Januar" to "December"; a month's position plus 1 is its number.
const QStringList& ReportMonths();

// The year text followed by the month number in two digits: 2004 and "Marec"
// (position 2) give 200403.
QString ReportPeriod(const QString& yearText, int monthPosition);

// monthly-report.htm in the user's cache folder.
QString ReportFilePath();

// Logs in for queries, fetches the period's report and writes it to filePath; the
// caller ends the connection. False when the login failed (its warning has been
// shown) and nothing was written. Throws GatewayError when the report does not come
// whole, ReportFileError when it cannot be written; the file is then as it was.
bool FetchReportToFile(GatewayLink& link, const QString& period, const QString& filePath);

// Writes the report followed by CR LF, whole or not at all, readable by its owner
// only. Throws ReportFileError with the system's reason.
void WriteReportFile(const QString& filePath, const QString& report);
