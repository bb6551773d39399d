#pragma once

#include "records/ImportPreview.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The preview's rows as the window shows them, held compactly: a school's file
// can have a hundred thousand rows, and the window shows every one. The pupils'
// names are kept as UTF-8 in pieces of a fixed size, so that growing never copies
// them all; a class's name and a text of reasons once for all the rows that have it.
class ImportPreviewLines {
public:
    // Room for the rows a file is known to have.
    void Reserve(qsizetype rows) { m_lines.reserve(size_t(rows)); }
    void Append(const ImportRow& row);

    qsizetype Size() const { return qsizetype(m_lines.size()); }
    int RowNumber(qsizetype index) const { return m_lines[size_t(index)].rowNumber; }
    ImportAction Action(qsizetype index) const { return m_lines[size_t(index)].action; }
    bool Caveat(qsizetype index) const { return m_lines[size_t(index)].caveat; }
    // "Ana Novak", "7.a", and the reasons as one text, as the preview shows them.
    QString Pupil(qsizetype index) const;
    QString ClassName(qsizetype index) const { return m_classNames.Text(m_lines[size_t(index)].classIndex); }
    QString Reasons(qsizetype index) const { return m_reasons.Text(m_lines[size_t(index)].reasonsIndex); }

    // Whether the row is the one shown at index, as a row read again must be
    // before it is written.
    bool Shows(qsizetype index, const ImportRow& row) const;

    int ToWrite() const { return m_toWrite; }
    int Skipped() const { return m_skipped; }
    int Refused() const { return m_refused; }
    // Parents without a number who will get nothing, over the rows to be written.
    int WithoutNumber() const { return m_withoutNumber; }

private:
    // Texts that many rows share, each kept once.
    class SharedTexts {
    public:
        qint32 Add(const QString& text);
        QString Text(qint32 index) const { return m_texts.at(index); }

    private:
        QStringList m_texts;
        QHash<QString, qint32> m_indexes;
    };
    struct Line {
        qint32 piece;     // of m_pupils
        qint32 pupilStart; // in the piece
        qint32 pupilLength;
        qint32 rowNumber;
        qint32 classIndex;
        qint32 reasonsIndex;
        quint8 sendOffWithoutNumber; // of three persons at most
        ImportAction action;
        bool caveat;
    };
    static QString PupilOf(const ImportRow& row);
    static QString ReasonsOf(const ImportRow& row);

    std::vector<Line> m_lines;
    std::vector<QByteArray> m_pupils;
    SharedTexts m_classNames;
    SharedTexts m_reasons;
    int m_toWrite = 0;
    int m_skipped = 0;
    int m_refused = 0;
    int m_withoutNumber = 0;
};
