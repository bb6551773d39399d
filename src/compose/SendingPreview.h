#pragma once

#include "compose/SendingPlan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// "Predogled": what a sending run would do, told in words, from the very plan the
// run sends. Nothing here sends.
class SendingPreview {
public:
    explicit SendingPreview(SendingPlan plan);

    const SendingPlan& Plan() const { return m_plan; }

    // A person kept from a message by their number or its rows, or whose text could
    // not be made: name, kind and reason.
    struct SkippedLine {
        QString name;
        QString kind;
        QString reason;
    };
    const std::vector<SkippedLine>& SkippedLines() const { return m_skippedLines; }

    // The persons left out by the staff's own choice, one line per reason with its
    // count ("»Pošiljam sporočila« ni izbrano: 3"); none for a reason nobody has.
    QStringList ExcludedLines() const;
    // "Število sporočil: 5 (SMS-ov: 7)   Brez sporočila zaradi številke: 2".
    QString TotalsText() const;

    // The whole preview as rows of a table for a spreadsheet: the messages first,
    // then the skipped persons, then the counts.
    QList<QStringList> CsvRows() const;
    // The same as a page for printing (escaped HTML).
    QString PrintHtml() const;

private:
    SendingPlan m_plan;
    std::vector<SkippedLine> m_skippedLines;
};

// Writes the preview's CSV at path, readable and writable by its owner only: it
// holds children's names and their parents' numbers. Throws CsvError.
void ExportSendingPreview(const SendingPreview& preview, const QString& path);
