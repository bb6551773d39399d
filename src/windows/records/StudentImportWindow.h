#pragma once

#include "records/ImportPreview.h"
#include "text/CsvTable.h"
#include "widgets/ModalWindow.h"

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

    TPodatki& m_podatki;
    ImportFilePanel* m_file;
    ImportColumnsPanel* m_columns;
    ImportPreviewPanel* m_preview;
    ImportOptionsPanel* m_options;
    CsvTable m_table;
    QList<ImportRow> m_rows;
    bool m_imported = false;
    bool m_sized = false;
};
