#pragma once

#include "records/ImportPreview.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QTreeWidget;

// What the import will do with every row, and the button that writes it.
class ImportPreviewPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportPreviewPanel(QWidget* parent);

    void ShowRows(const QList<ImportRow>& rows);
    void ShowMessage(const QString& text);

signals:
    void ImportClicked();

private:
    QTreeWidget* m_table;
    QLabel* m_summary;
    QPushButton* m_importButton;
};
