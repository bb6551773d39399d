/*
 * Packs each preview row into a small line that points into shared stores: a piece and an offset
 * for the pupil's name, an index for the class name and another for the joined reasons. Append
 * fills the stores and keeps the totals by action, and the readers turn a line's offsets back into
 * text. Nothing is removed or moved afterwards, so an index or offset once given stays good.
 */
#include "records/ImportPreviewLines.h"

#include <algorithm>

namespace {

// Bytes in a piece of the names, unless one name is longer.
constexpr qsizetype kPieceSize = 1 << 16;

} // namespace

QString ImportPreviewLines::PupilOf(const ImportRow& row)
{
    return (row.record.name + u' ' + row.record.surname).trimmed();
}

QString ImportPreviewLines::ReasonsOf(const ImportRow& row)
{
    return row.reasons.join(QStringLiteral("; "));
}

qint32 ImportPreviewLines::SharedTexts::Add(const QString& text)
{
    const auto found = m_indexes.constFind(text);
    if (found != m_indexes.constEnd()) return *found;
    m_texts.append(text);
    m_indexes.insert(text, qint32(m_texts.size() - 1));
    return qint32(m_texts.size() - 1);
}

void ImportPreviewLines::Append(const ImportRow& row)
{
    const QByteArray pupil = PupilOf(row).toUtf8();
    // A new piece begins when the name would not fit in the capacity left, so adding a name never
    // reallocates a piece: with 65530 bytes used of 65536, a name of 10 bytes opens the next one.
    if (m_pupils.empty() || m_pupils.back().size() + pupil.size() > m_pupils.back().capacity()) {
        m_pupils.emplace_back();
        m_pupils.back().reserve(std::max(kPieceSize, pupil.size()));
    }
    const qsizetype start = m_pupils.back().size();
    m_pupils.back() += pupil;
    m_lines.push_back({qint32(m_pupils.size() - 1), qint32(start), qint32(pupil.size()), row.rowNumber,
                       m_classNames.Add(row.className), m_reasons.Add(ReasonsOf(row)),
                       quint8(row.sendOffWithoutNumber), row.action, row.caveat});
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
    return QString::fromUtf8(m_pupils[size_t(line.piece)].constData() + line.pupilStart, line.pupilLength);
}

bool ImportPreviewLines::Shows(qsizetype index, const ImportRow& row) const
{
    // An index outside the lines is answered with false rather than read, so a row beyond those
    // shown matches nothing.
    if (index < 0 || index >= Size()) return false;
    const Line& line = m_lines[size_t(index)];
    return line.rowNumber == row.rowNumber && line.action == row.action && line.caveat == row.caveat &&
           line.sendOffWithoutNumber == row.sendOffWithoutNumber && ClassName(index) == row.className &&
           Pupil(index) == PupilOf(row) && Reasons(index) == ReasonsOf(row);
}
