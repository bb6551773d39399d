#pragma once

#include "records/ImportPreviewLines.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class ImportPreviewModel;
class QTreeView;

// What the import will do with every row, and the button that writes it.
class ImportPreviewPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportPreviewPanel(QWidget* parent);

    void ShowLines(ImportPreviewLines lines);
    // The rows shown, which "Uvozi" must find again in the file.
    const ImportPreviewLines& Lines() const;
    void ShowMessage(const QString& text);

signals:
    void ImportClicked();

private:
    ImportPreviewModel* m_rows;
    QTreeView* m_table;
    QLabel* m_summary;
    QPushButton* m_importButton;
};
