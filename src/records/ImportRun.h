#pragma once

#include "records/ImportPreview.h"

#include <QList>
#include <QString>
#include <QStringList>

// What an import wrote, or why it wrote nothing.
struct ImportSummary {
    int added = 0;
    int updated = 0;
    int skipped = 0;
    int refused = 0;
    QString failure;               // empty when the rows were written
    QStringList skippedAndRefused; // their rows, as the preview shows them

    bool Written() const { return failure.isEmpty(); }
    // "Dodanih: 3, posodobljenih: 0, preskočenih: 1, zavrnjenih: 2." or the failure.
    QString Text() const;
};

// Writes every added and updated row of the preview, and the classes they need,
// in one transaction with its line in the record of processing (fileName without
// its folder): all of them or, on any error, none.
ImportSummary RunImport(TPodatki& podatki, const QList<ImportRow>& rows, const QString& fileName = QString());
