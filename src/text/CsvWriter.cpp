#include "text/CsvWriter.h"

#include "text/CsvError.h"
#include "text/FileProblem.h"
#include "text/SpreadsheetCell.h"

#include <QSaveFile>
#include <csv.h>

namespace {

constexpr char kSeparator = ';';

bool NeedsQuotes(const QByteArray& field)
{
    if (field.isEmpty()) return false;
    // A tab anywhere, since a reader that guesses the separator could take it for one.
    return field.contains(kSeparator) || field.contains('"') || field.contains('\n') || field.contains('\r')
           || field.contains('\t') || field.front() == ' ' || field.back() == ' ';
}

QByteArray Quoted(const QByteArray& field)
{
    QByteArray quoted(qsizetype(field.size() * 2 + 2), '\0');
    const size_t length = csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()));
    quoted.truncate(qsizetype(length));
    return quoted;
}

} // namespace

QByteArray WriteCsv(const QList<QStringList>& rows)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList& row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column > 0) bytes.append(kSeparator);
            const QByteArray field = GuardedSpreadsheetCell(row.at(column)).toUtf8();
            bytes.append(NeedsQuotes(field) ? Quoted(field) : field);
        }
        bytes.append("\r\n");
    }
    return bytes;
}

void WriteCsvFile(const QString& path, const QList<QStringList>& rows)
{
    if (IsNeitherFileNorFolder(path))
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče zapisati: to ni navadna datoteka (naprava ali cev); "
                                      "izberite drugo ime.")
                           .arg(path));
    QSaveFile file(path);
    const QByteArray bytes = WriteCsv(rows);
    // Pupils' names and their parents' numbers: the owner's alone, also where the
    // file replaced was open to others (the new file takes the old one's rights).
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče zapisati: %2.").arg(path, FileWriteProblem(path, file)));
}
