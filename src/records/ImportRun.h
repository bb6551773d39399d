#pragma once

#include "records/ImportPreview.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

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

// The same, a row at a time as the preview reads them, so that no list of every
// row is held: Write each row (refused and skipped ones too, which are counted),
// then Finish. Destroyed unfinished, it leaves nothing written.
class ImportStream {
public:
    explicit ImportStream(TPodatki& podatki, const QString& fileName = QString());
    ~ImportStream();
    ImportStream(const ImportStream&) = delete;
    ImportStream& operator=(const ImportStream&) = delete;

    void Write(const ImportRow& row);
    // After a failure the rows are still counted but no longer written.
    bool Failed() const;
    ImportSummary Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
