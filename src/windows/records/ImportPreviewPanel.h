#pragma once

#include "records/ImportPreview.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// What the import will do with every row, the choices that change it, and the
// button that writes it.
class ImportPreviewPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportPreviewPanel(QWidget* parent);

    ImportOptions Options() const;
    void ShowRows(const QList<ImportRow>& rows);
    void ShowMessage(const QString& text);

signals:
    void OptionsChanged();
    void ImportClicked();

private:
    QCheckBox* PosodobiUcence;
    QCheckBox* UstvariRazrede;
    QTreeWidget* PredogledTabela;
    QLabel* PredogledPovzetek;
    QPushButton* Uvozi;
};
