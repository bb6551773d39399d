#pragma once

#include "records/ImportPreview.h"

#include <QString>
#include <QStringList>
#include <vector>

// The preview's rows as the window shows them, held compactly: a school's file
// can have a hundred thousand rows, and the window shows every one. Each text is
// kept once in one buffer; a class's name once for all its rows.
class ImportPreviewLines {
public:
    void Clear();
    void Append(const ImportRow& row);

    qsizetype Size() const { return qsizetype(m_lines.size()); }
    int RowNumber(qsizetype index) const { return m_lines[size_t(index)].rowNumber; }
    ImportAction Action(qsizetype index) const { return m_lines[size_t(index)].action; }
    bool Caveat(qsizetype index) const { return m_lines[size_t(index)].caveat; }
    // "Ana Novak", "7.a", and the reasons as one text, as the preview shows them.
    QString Pupil(qsizetype index) const;
    QString ClassName(qsizetype index) const { return m_classNames.at(m_lines[size_t(index)].classIndex); }
    QString Reasons(qsizetype index) const;

    // Whether the row is the one shown at index, as a row read again must be
    // before it is written.
    bool Shows(qsizetype index, const ImportRow& row) const;

    int ToWrite() const { return m_toWrite; }
    int Skipped() const { return m_skipped; }
    int Refused() const { return m_refused; }
    // Parents without a number who will get nothing, over the rows to be written.
    int WithoutNumber() const { return m_withoutNumber; }

private:
    struct Line {
        qsizetype textStart; // the pupil, then the reasons, in m_texts
        qint32 pupilLength;
        qint32 reasonsLength;
        qint32 rowNumber;
        qint32 classIndex;
        qint32 sendOffWithoutNumber;
        ImportAction action;
        bool caveat;
    };
    static QString PupilOf(const ImportRow& row);
    static QString ReasonsOf(const ImportRow& row);
    qint32 ClassIndex(const QString& className);

    std::vector<Line> m_lines;
    QString m_texts;
    QStringList m_classNames;
    int m_toWrite = 0;
    int m_skipped = 0;
    int m_refused = 0;
    int m_withoutNumber = 0;
};
