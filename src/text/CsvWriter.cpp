#include "text/CsvWriter.h"

#include "text/CsvError.h"
#include "text/CsvFileWriter.h"
#include "text/SpreadsheetCell.h"

#include <QStringEncoder>
#include <csv.h>

namespace {

constexpr char kSeparator = ';';

// Whether a field must go in quotes: blanks at its ends, and anything a reader
// could take for the end of the field or the line. A tab anywhere, since a reader
// that guesses the separator could take it for one.
bool NeedsQuotes(QStringView field)
{
    if (field.isEmpty()) return false;
    if (field.front() == u' ' || field.back() == u' ') return true;
    for (const QChar c : field)
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r' || c == u'\t') return true;
    return false;
}

QByteArray Quoted(const QByteArray& field)
{
    // Room for the worst case, every byte a doubled quote plus the two around the field. The 3
    // bytes a"b get 8 and use 6, and truncate drops the rest.
    QByteArray quoted(qsizetype(field.size() * 2 + 2), '\0');
    const size_t length = csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()));
    quoted.truncate(qsizetype(length));
    return quoted;
}

// The text's UTF-8 straight onto the end of bytes: an export of many rows makes no
// copy of each cell on the way.
void AppendUtf8(QByteArray& bytes, QStringView text)
{
    static thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype end = bytes.size();
    bytes.resize(end + encoder.requiredSpace(text.size()));
    char* const last = encoder.appendToBuffer(bytes.data() + end, text);
    bytes.truncate(last - bytes.constData());
}

} // namespace

void AppendCsvRow(QByteArray& bytes, const QStringList& row)
{
    static_assert(kSeparator == ';', "NeedsQuotes looks for the separator");
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (column > 0) bytes.append(kSeparator);
        const QString field = GuardedSpreadsheetCell(row.at(column));
        if (NeedsQuotes(field)) bytes.append(Quoted(field.toUtf8()));
        else AppendUtf8(bytes, field);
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
