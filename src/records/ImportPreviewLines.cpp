#include "records/ImportPreviewLines.h"

#include <algorithm>

namespace {

// Characters in a piece of the texts, unless one text is longer.
constexpr qsizetype kPieceSize = 1 << 15;

} // namespace

QString ImportPreviewLines::PupilOf(const ImportRow& row)
{
    return (row.record.name + u' ' + row.record.surname).trimmed();
}

QString ImportPreviewLines::ReasonsOf(const ImportRow& row)
{
    return row.reasons.join(QStringLiteral("; "));
}

// A file names few classes: a short list searched from the last one found.
qint32 ImportPreviewLines::ClassIndex(const QString& className)
{
    if (!m_lines.empty() && m_classNames.at(m_lines.back().classIndex) == className) return m_lines.back().classIndex;
    const qsizetype found = m_classNames.indexOf(className);
    if (found >= 0) return qint32(found);
    m_classNames.append(className);
    return qint32(m_classNames.size() - 1);
}

qint32 ImportPreviewLines::Store(const QString& text)
{
    if (m_texts.empty() || m_texts.back().size() + text.size() > m_texts.back().capacity()) {
        m_texts.emplace_back();
        m_texts.back().reserve(std::max(kPieceSize, text.size()));
    }
    m_texts.back() += text;
    return qint32(m_texts.size() - 1);
}

void ImportPreviewLines::Append(const ImportRow& row)
{
    const QString pupil = PupilOf(row);
    const QString reasons = ReasonsOf(row);
    const qint32 piece = Store(pupil + reasons);
    const qsizetype start = m_texts[size_t(piece)].size() - pupil.size() - reasons.size();
    m_lines.push_back({piece, qint32(start), qint32(pupil.size()), qint32(reasons.size()), row.rowNumber,
                       ClassIndex(row.className), quint8(row.sendOffWithoutNumber), row.action, row.caveat});
    switch (row.action) {
    case ImportAction::Refuse: ++m_refused; break;
    case ImportAction::Skip: ++m_skipped; break;
    case ImportAction::Add:
    case ImportAction::Update:
        ++m_toWrite;
        m_withoutNumber += row.sendOffWithoutNumber;
        break;
    }
}

QString ImportPreviewLines::Pupil(qsizetype index) const
{
    const Line& line = m_lines[size_t(index)];
    return m_texts[size_t(line.piece)].mid(line.textStart, line.pupilLength);
}

QString ImportPreviewLines::Reasons(qsizetype index) const
{
    const Line& line = m_lines[size_t(index)];
    return m_texts[size_t(line.piece)].mid(line.textStart + line.pupilLength, line.reasonsLength);
}

bool ImportPreviewLines::Shows(qsizetype index, const ImportRow& row) const
{
    if (index < 0 || index >= Size()) return false;
    const Line& line = m_lines[size_t(index)];
    return line.rowNumber == row.rowNumber && line.action == row.action && line.caveat == row.caveat &&
           line.sendOffWithoutNumber == row.sendOffWithoutNumber && ClassName(index) == row.className &&
           Pupil(index) == PupilOf(row) && Reasons(index) == ReasonsOf(row);
}
