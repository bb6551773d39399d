#include "text/CsvWriter.h"

#include "text/CsvError.h"
#include "text/CsvFileWriter.h"
#include "text/SpreadsheetCell.h"

#include <csv.h>

namespace {

constexpr char kSeparator = ';';

bool NeedsQuotes(const QByteArray& field)
{
    if (field.isEmpty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    // A tab anywhere, since a reader that guesses the separator could take it for one.
    for (const char c : field)
        if (c == kSeparator || c == '"' || c == '\n' || c == '\r' || c == '\t') return true;
    return false;
}

QByteArray Quoted(const QByteArray& field)
{
    QByteArray quoted(qsizetype(field.size() * 2 + 2), '\0');
    const size_t length = csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()));
    quoted.truncate(qsizetype(length));
    return quoted;
}

} // namespace

void AppendCsvRow(QByteArray& bytes, const QStringList& row)
{
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (column > 0) bytes.append(kSeparator);
        const QByteArray field = GuardedSpreadsheetCell(row.at(column)).toUtf8();
        bytes.append(NeedsQuotes(field) ? Quoted(field) : field);
    }
    bytes.append("\r\n");
}

QByteArray WriteCsv(const QList<QStringList>& rows)
{
    QByteArray bytes(kCsvByteOrderMark);
    for (const QStringList& row : rows) AppendCsvRow(bytes, row);
    return bytes;
}

void WriteCsvFile(const QString& path, const QList<QStringList>& rows)
{
    CsvFileWriter file(path);
    for (const QStringList& row : rows) file.Write(row);
    file.Commit();
}
