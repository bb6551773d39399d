#include "text/CsvReader.h"

#include "text/CsvError.h"
#include "text/FileProblem.h"
#include "text/SpreadsheetCell.h"
#include "text/Windows1250.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <functional>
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

// The rows are split a piece at a time, so a large file is never held whole.
constexpr qsizetype kPieceBytes = 64 * 1024;

// Takes the next piece of the bytes; the last call has an empty piece and last set.
using PieceVisit = std::function<void(QByteArrayView piece, bool last)>;
// Walks the bytes from their start, each time asked.
using PieceWalk = std::function<void(const PieceVisit& visit)>;

PieceWalk OverBytes(const QByteArray& bytes)
{
    return [&bytes](const PieceVisit& visit) {
        for (qsizetype at = 0; at < bytes.size(); at += kPieceBytes)
            visit(QByteArrayView(bytes).sliced(at, std::min(kPieceBytes, bytes.size() - at)), false);
        visit(QByteArrayView(), true);
    };
}

// A file that could be opened but not read through; the reason in words.
struct FileReadFailure {
    QString reason;
};

PieceWalk OverFile(QFile& file)
{
    return [&file](const PieceVisit& visit) {
        QByteArray piece(kPieceBytes, Qt::Uninitialized);
        qint64 read = 0;
        if (!file.seek(0)) read = -1;
        while (read >= 0 && (read = file.read(piece.data(), kPieceBytes)) > 0)
            visit(QByteArrayView(piece.constData(), read), false);
        if (read < 0) throw FileReadFailure{FileReadProblem(file.fileName(), file)};
        visit(QByteArrayView(), true);
    };
}

// The same walk without the first skip bytes (a byte-order mark).
PieceWalk Skipping(const PieceWalk& walk, qsizetype skip)
{
    return [walk, skip](const PieceVisit& visit) {
        qsizetype left = skip;
        walk([&](QByteArrayView piece, bool last) {
            const qsizetype dropped = std::min(left, piece.size());
            left -= dropped;
            visit(piece.sliced(dropped), last);
        });
    };
}

// How one separator splits the bytes: the fields of the first row, or the row
// (counted as a spreadsheet shows them) where a quote stops it.
struct Split {
    qsizetype firstRowFields = 0;
    qsizetype faultyLine = 0;
};

Split TrySplit(const PieceWalk& walk, char separator)
{
    CsvSplitter splitter(separator);
    Split split;
    bool firstSeen = false;
    bool ok = true;
    walk([&](QByteArrayView piece, bool last) {
        if (!ok) return;
        ok = splitter.Feed(piece.data(), size_t(piece.size()), last);
        const QList<QList<QByteArray>> rows = splitter.TakeRows();
        if (!firstSeen && !rows.isEmpty()) {
            split.firstRowFields = rows.first().size();
            firstSeen = true;
        }
        if (!ok) split = Split{0, splitter.RowsSplit() + 1};
    });
    return split;
}

bool ContainsNul(const PieceWalk& walk)
{
    bool found = false;
    walk([&found](QByteArrayView piece, bool) { found = found || piece.contains('\0'); });
    return found;
}

bool IsUtf8(const PieceWalk& walk)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // In pieces, so the check never holds the whole file as text.
    walk([&decoder](QByteArrayView piece, bool) {
        if (!decoder.hasError()) {
            const QString ignored = decoder(piece);
        }
    });
    return !decoder.hasError();
}

bool StartsWithBom(const PieceWalk& walk)
{
    QByteArray start;
    walk([&start](QByteArrayView piece, bool) {
        if (start.size() < kUtf8Bom.size()) start += piece.first(std::min(piece.size(), kUtf8Bom.size() - start.size()));
    });
    return start == kUtf8Bom;
}

CsvEncoding DetectEncoding(const PieceWalk& walk)
{
    if (StartsWithBom(walk)) return CsvEncoding::Utf8WithBom;
    return IsUtf8(walk) ? CsvEncoding::Utf8 : CsvEncoding::Windows1250;
}

QString Decode(const QByteArray& field, CsvEncoding encoding)
{
    return ReadSpreadsheetCell(encoding == CsvEncoding::Windows1250 ? DecodeWindows1250(field)
                                                                     : QString::fromUtf8(field));
}

// The encoding and separator of the bytes, as ReadCsv reads them.
CsvTable ReadLayout(const PieceWalk& walk)
{
    // A workbook or UTF-16 text, which spreadsheets also offer, is no CSV of ours.
    if (ContainsNul(walk))
        throw CsvError(QStringLiteral("Datoteka ni besedilo CSV v UTF-8 ali Windows-1250; v preglednici jo shranite "
                                      "kot »CSV UTF-8«."));
    CsvTable table;
    table.encoding = DetectEncoding(walk);
    const PieceWalk body = Skipping(walk, table.encoding == CsvEncoding::Utf8WithBom ? kUtf8Bom.size() : 0);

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

// Hands every row of the bytes, decoded, to onRow, a piece at a time.
CsvTable ReadRows(const PieceWalk& walk, const CsvRowSink& onRow)
{
    const CsvTable layout = ReadLayout(walk);
    CsvSplitter splitter(char(layout.separator.toLatin1()));
    Skipping(walk, layout.encoding == CsvEncoding::Utf8WithBom ? kUtf8Bom.size() : 0)(
        [&](QByteArrayView piece, bool last) {
            splitter.Feed(piece.data(), size_t(piece.size()), last);
            for (const QList<QByteArray>& raw : splitter.TakeRows()) {
                QStringList row;
                row.reserve(raw.size());
                for (const QByteArray& field : raw) row.append(Decode(field, layout.encoding));
                onRow(row);
            }
        });
    return layout;
}

// The file read by pieces; its errors name its path.
CsvTable ReadFileRows(const QString& path, const CsvRowSink& onRow)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče odpreti: %2.").arg(path, FileReadProblem(path, file)));
    try {
        return ReadRows(OverFile(file), onRow);
    } catch (const FileReadFailure& failure) {
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče prebrati: %2.").arg(path, failure.reason));
    } catch (const CsvError& error) {
        throw CsvError(QStringLiteral("%1: %2").arg(path, error.Message()));
    }
}

} // namespace

CsvTable ReadCsv(const QByteArray& bytes)
{
    QList<QStringList> rows;
    CsvTable table = ReadRows(OverBytes(bytes), [&rows](const QStringList& row) { rows.append(row); });
    table.rows = std::move(rows);
    return table;
}

CsvTable ReadCsvFile(const QString& path)
{
    QList<QStringList> rows;
    CsvTable table = ReadFileRows(path, [&rows](const QStringList& row) { rows.append(row); });
    table.rows = std::move(rows);
    return table;
}

CsvTable ReadCsvFileRows(const QString& path, const CsvRowSink& onRow)
{
    return ReadFileRows(path, onRow);
}
