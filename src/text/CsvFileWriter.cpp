#include "text/CsvFileWriter.h"

#include "text/CsvError.h"
#include "text/CsvWriter.h"
#include "text/FileProblem.h"

namespace {

// Rows are handed to the file in pieces of about this size.
constexpr qsizetype kPieceBytes = 64 * 1024;

} // namespace

CsvFileWriter::CsvFileWriter(const QString& path) : m_path(path), m_file(path)
{
    if (IsNeitherFileNorFolder(path))
        throw CsvError(QStringLiteral("Datoteke %1 ni mogoče zapisati: to ni navadna datoteka (naprava ali cev); "
                                      "izberite drugo ime.")
                           .arg(path));
    // Pupils' names and their parents' numbers: the owner's alone, also where the
    // file replaced was open to others (the new file takes the old one's rights).
    if (!m_file.open(QIODevice::WriteOnly) || !m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Fail();
    m_pending = kCsvByteOrderMark;
}

void CsvFileWriter::Write(const QStringList& row)
{
    AppendCsvRow(m_pending, row);
    if (m_pending.size() >= kPieceBytes) Flush();
}

void CsvFileWriter::Flush()
{
    if (m_file.write(m_pending) != m_pending.size()) Fail();
    m_pending.clear();
}

void CsvFileWriter::Commit()
{
    Flush();
    if (!m_file.commit()) Fail();
}

void CsvFileWriter::Fail()
{
    throw CsvError(QStringLiteral("Datoteke %1 ni mogoče zapisati: %2.").arg(m_path, FileWriteProblem(m_path, m_file)));
}
