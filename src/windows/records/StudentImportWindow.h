#pragma once

#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "widgets/ModalWindow.h"

#include <functional>
#include <optional>

class ImportColumnsPanel;
class ImportFilePanel;
class ImportOptionsPanel;
class ImportPreviewPanel;
class TPodatki;

// Pupils from a spreadsheet's CSV file: the file is read, each column given a
// field, every row previewed with what will happen and why, and "Uvozi" writes
// the accepted rows all together or none.
class StudentImportWindow : public ModalWindow {
    Q_OBJECT
public:
    StudentImportWindow(TPodatki& podatki, QWidget* mainWindow);

    // Whether the last "Uvozi" wrote anything, for the windows that list pupils.
    bool Imported() const { return m_imported; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PreberiDatotekoClick();
    void RefreshPreview();
    void UvoziClick();
    // Takes each row read again; false stops the reading.
    using ShownRowSink = std::function<bool(const ImportRow& row)>;
    // The file read again through the previewer, a row at a time; false when its
    // headings are no longer those read or onRow stopped it.
    bool PreviewFileAgain(ImportPreviewer& previewer, const ShownRowSink& onRow) const;
    void ShowFileChanged();
    // The rows shown, read again and written; none when the file or the stored
    // pupils no longer give the rows shown.
    std::optional<ImportSummary> WriteShownRows();

    TPodatki& m_podatki;
    ImportFilePanel* m_file;
    ImportColumnsPanel* m_columns;
    ImportPreviewPanel* m_preview;
    ImportOptionsPanel* m_options;
    // The file read, which the preview and "Uvozi" read again a row at a time, so
    // that no school's worth of rows is held; its headings as they were read.
    QString m_readPath;
    QStringList m_headings;
    qsizetype m_fileRows = 0;
    bool m_imported = false;
    bool m_sized = false;
};
