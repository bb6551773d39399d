#include "text/CsvReader.h"

#include "text/CsvError.h"
#include "text/FileProblem.h"
#include "text/SpreadsheetCell.h"
#include "text/Windows1250.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <utility>
#include <csv.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Strict: a quote in the wrong place or never closed is an error, not a guess
// that would shift every later field.
class CsvSplitter {
public:
    explicit CsvSplitter(char separator)
    {
        if (csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
            throw CsvError(QStringLiteral("Za branje datoteke CSV ni dovolj pomnilnika."));
        csv_set_delim(&m_parser, static_cast<unsigned char>(separator));
    }
    ~CsvSplitter() { csv_free(&m_parser); }
    CsvSplitter(const CsvSplitter&) = delete;
    CsvSplitter& operator=(const CsvSplitter&) = delete;

    // Splits the next bytes (all of them when last) into rows of raw fields; false
    // at a misplaced quote. The rows split so far are taken with TakeRows().
    bool Feed(const char* bytes, size_t length, bool last)
    {
        if (csv_parse(&m_parser, bytes, length, OnField, OnRowEnd, this) != length) return Failed();
        if (last && csv_fini(&m_parser, OnField, OnRowEnd, this) != 0) return Failed();
        return true;
    }
    QList<QList<QByteArray>> TakeRows() { return std::exchange(m_rows, {}); }
    qsizetype RowsSplit() const { return m_rowsSplit; }

private:
    bool Failed()
    {
        if (csv_error(&m_parser) != CSV_EPARSE)
            throw CsvError(QStringLiteral("Za branje datoteke CSV ni dovolj pomnilnika."));
        return false;
    }
    static void OnField(void* field, size_t length, void* data)
    {
        static_cast<CsvSplitter*>(data)->m_current.append(
            QByteArray(static_cast<const char*>(field), qsizetype(length)));
    }
    static void OnRowEnd(int, void* data)
    {
        auto* splitter = static_cast<CsvSplitter*>(data);
        splitter->m_rows.append(std::exchange(splitter->m_current, {}));
        ++splitter->m_rowsSplit;
    }

    csv_parser m_parser;
    QList<QList<QByteArray>> m_rows;
    QList<QByteArray> m_current;
    qsizetype m_rowsSplit = 0;
};

// The rows are split a piece at a time, so a large file is never held as fields whole.
constexpr qsizetype kPieceBytes = 64 * 1024;

// How one separator splits the bytes: the fields of the first row, or the row
// (counted as a spreadsheet shows them) where a quote stops it.
struct Split {
    qsizetype firstRowFields = 0;
    qsizetype faultyLine = 0;
};

Split TrySplit(const QByteArray& bytes, char separator)
{
    CsvSplitter splitter(separator);
    Split split;
    bool firstSeen = false;
    for (qsizetype at = 0; at < bytes.size() || at == 0; at += kPieceBytes) {
        const qsizetype length = std::min(kPieceBytes, bytes.size() - at);
        const bool ok = splitter.Feed(bytes.constData() + at, size_t(length), at + length >= bytes.size());
        const QList<QList<QByteArray>> rows = splitter.TakeRows();
        if (!firstSeen && !rows.isEmpty()) {
            split.firstRowFields = rows.first().size();
            firstSeen = true;
        }
        if (!ok) return Split{0, splitter.RowsSplit() + 1};
    }
    return split;
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // In pieces, so the check never holds the whole file as text.
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += kPieceBytes) {
        const QString ignored = decoder(QByteArrayView(bytes).sliced(at, std::min(kPieceBytes, bytes.size() - at)));
    }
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

// The encoding and separator of the bytes, as ReadCsv reads them.
CsvTable ReadLayout(const QByteArray& bytes)
{
    // A workbook or UTF-16 text, which spreadsheets also offer, is no CSV of ours.
    if (bytes.contains('\0'))
        throw CsvError(QStringLiteral("Datoteka ni besedilo CSV v UTF-8 ali Windows-1250; v preglednici jo shranite "
                                      "kot »CSV UTF-8«."));
    CsvTable table;
    table.encoding = DetectEncoding(bytes);
    const QByteArray body = table.encoding == CsvEncoding::Utf8WithBom ? bytes.mid(kUtf8Bom.size()) : bytes;

    constexpr std::array<char, 3> candidates{';', '\t', ','};
    qsizetype bestFields = -1;
    qsizetype furthestFault = 0;
    for (char candidate : candidates) {
        const Split split = TrySplit(body, candidate);
        if (split.faultyLine > 0) {
            furthestFault = std::max(furthestFault, split.faultyLine);
            continue;
        }
        if (split.firstRowFields > bestFields) {
            bestFields = split.firstRowFields;
            table.separator = QLatin1Char(candidate);
        }
    }
    // The right separator reads furthest before a misplaced quote stops it.
    if (bestFields < 0)
        throw CsvError(
            QStringLiteral("Datoteka CSV ni pravilna: v vrstici %1 je narekovaj na napačnem mestu ali ni zaprt.")
                .arg(furthestFault));
    return table;
}

// Hands every row of the bytes, decoded, to onRow, a piece of the file at a time.
CsvTable ReadRows(const QByteArray& bytes, const CsvRowSink& onRow)
{
    const CsvTable layout = ReadLayout(bytes);
    const qsizetype skip = layout.encoding == CsvEncoding::Utf8WithBom ? kUtf8Bom.size() : 0;
    const QByteArrayView body = QByteArrayView(bytes).sliced(skip);
    CsvSplitter splitter(char(layout.separator.toLatin1()));
    for (qsizetype at = 0; at < body.size() || at == 0; at += kPieceBytes) {
        const qsizetype length = std::min(kPieceBytes, body.size() - at);
        splitter.Feed(body.data() + at, size_t(length), at + length >= body.size());
        for (const QList<QByteArray>& raw : splitter.TakeRows()) {
            QStringList row;
            row.reserve(raw.size());
            for (const QByteArray& field : raw) row.append(Decode(field, layout.encoding));
            onRow(row);
        }
    }
    return layout;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče odpreti: %2.").arg(path, FileReadProblem(path, file)));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče prebrati: %2.").arg(path, FileReadProblem(path, file)));
    return bytes;
}

} // namespace

CsvTable ReadCsv(const QByteArray& bytes)
{
    QList<QStringList> rows;
    CsvTable table = ReadRows(bytes, [&rows](const QStringList& row) { rows.append(row); });
    table.rows = std::move(rows);
    return table;
}

CsvTable ReadCsvFile(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    try {
        return ReadCsv(bytes);
    } catch (const CsvError& error) {
        throw CsvError(QStringLiteral("%1: %2").arg(path, error.Message()));
    }
}

CsvTable ReadCsvFileRows(const QString& path, const CsvRowSink& onRow)
{
    const QByteArray bytes = ReadFileBytes(path);
    try {
        return ReadRows(bytes, onRow);
    } catch (const CsvError& error) {
        throw CsvError(QStringLiteral("%1: %2").arg(path, error.Message()));
    }
}
