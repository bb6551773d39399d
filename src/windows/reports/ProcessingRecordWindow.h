#pragma once

#include "widgets/ModalWindow.h"

#include <QString>
#include <functional>

class ProcessingRecordFilterPanel;
class QLabel;
class QPushButton;
class QTableView;
class TPodatki;
class TextTableModel;

// "Dnevnik obdelave": who processed which personal data and when, newest first,
// for a period, one user and a name, and its export.
class ProcessingRecordWindow : public ModalWindow {
    Q_OBJECT
public:
    ProcessingRecordWindow(TPodatki& podatki, QWidget* mainWindow);

    // Tests answer the save dialog themselves.
    using ExportPathChooser = std::function<QString(QWidget*, const QString&)>;
    void SetExportPathChooser(ExportPathChooser chooser) { m_choosePath = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void List();
    void Export();

    TPodatki& m_podatki;
    ProcessingRecordFilterPanel* m_filter;
    QTableView* m_table;
    TextTableModel* m_model = nullptr;
    QLabel* m_count;
    QPushButton* m_export;
    ExportPathChooser m_choosePath;
};
