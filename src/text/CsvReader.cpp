#include "text/CsvReader.h"

#include "text/CsvError.h"
#include "text/FileProblem.h"
#include "text/SpreadsheetCell.h"
#include "text/Windows1250.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <csv.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Fields as raw bytes: the separators and quotes are ASCII in both encodings, so
// the bytes are split first and decoded after.
struct RawRows {
    QList<QList<QByteArray>> rows;
    QList<QByteArray> current;
};

void OnField(void* field, size_t length, void* data)
{
    auto* raw = static_cast<RawRows*>(data);
    raw->current.append(QByteArray(static_cast<const char*>(field), qsizetype(length)));
}

void OnRowEnd(int, void* data)
{
    auto* raw = static_cast<RawRows*>(data);
    raw->rows.append(raw->current);
    raw->current.clear();
}

// Strict: a quote in the wrong place or never closed is an error, not a guess
// that would shift every later field.
struct Split {
    QList<QList<QByteArray>> rows;
    qsizetype faultyLine = 0; // counted in rows, as a spreadsheet shows them
};

Split SplitFields(const QByteArray& bytes, char separator)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
        throw CsvError(QStringLiteral("Za branje datoteke CSV ni dovolj pomnilnika."));
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    RawRows raw;
    const size_t parsed = csv_parse(&parser, bytes.constData(), size_t(bytes.size()), OnField, OnRowEnd, &raw);
    const bool whole = parsed == size_t(bytes.size()) && csv_fini(&parser, OnField, OnRowEnd, &raw) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (whole) return Split{raw.rows, 0};
    if (error != CSV_EPARSE) throw CsvError(QStringLiteral("Za branje datoteke CSV ni dovolj pomnilnika."));
    return Split{{}, raw.rows.size() + 1};
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

CsvEncoding DetectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom)) return CsvEncoding::Utf8WithBom;
    return IsUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Windows1250;
}

QString Decode(const QByteArray& field, CsvEncoding encoding)
{
    return ReadSpreadsheetCell(encoding == CsvEncoding::Windows1250 ? DecodeWindows1250(field)
                                                                     : QString::fromUtf8(field));
}

} // namespace

CsvTable ReadCsv(const QByteArray& bytes)
{
    // A workbook or UTF-16 text, which spreadsheets also offer, is no CSV of ours.
    if (bytes.contains('\0'))
        throw CsvError(QStringLiteral("Datoteka ni besedilo CSV v UTF-8 ali Windows-1250; v preglednici jo shranite "
                                      "kot »CSV UTF-8«."));
    CsvTable table;
    table.encoding = DetectEncoding(bytes);
    const QByteArray body = table.encoding == CsvEncoding::Utf8WithBom ? bytes.mid(kUtf8Bom.size()) : bytes;

    constexpr std::array<char, 3> candidates{';', '\t', ','};
    QList<QList<QByteArray>> best;
    qsizetype bestFields = -1;
    qsizetype furthestFault = 0;
    for (char candidate : candidates) {
        Split split = SplitFields(body, candidate);
        if (split.faultyLine > 0) {
            furthestFault = std::max(furthestFault, split.faultyLine);
            continue;
        }
        const qsizetype fields = split.rows.isEmpty() ? 0 : split.rows.first().size();
        if (fields > bestFields) {
            bestFields = fields;
            best = std::move(split.rows);
            table.separator = QLatin1Char(candidate);
        }
    }
    // The right separator reads furthest before a misplaced quote stops it.
    if (bestFields < 0)
        throw CsvError(
            QStringLiteral("Datoteka CSV ni pravilna: v vrstici %1 je narekovaj na napačnem mestu ali ni zaprt.")
                .arg(furthestFault));
    for (const QList<QByteArray>& raw : best) {
        QStringList row;
        for (const QByteArray& field : raw) row.append(Decode(field, table.encoding));
        table.rows.append(row);
    }
    return table;
}

CsvTable ReadCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče odpreti: %2.").arg(path, FileReadProblem(path, file)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče prebrati: %2.").arg(path, FileReadProblem(path, file)));
    try {
        return ReadCsv(bytes);
    } catch (const CsvError& error) {
        throw CsvError(QStringLiteral("%1: %2").arg(path, error.Message()));
    }
}
