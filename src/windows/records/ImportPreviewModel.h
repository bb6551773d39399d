#pragma once

#include "records/ImportPreviewLines.h"

#include <QAbstractTableModel>

// The preview's rows for its view, their texts made only when the view asks for
// them: a refused row in red, a row written with a caveat in amber.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ImportPreviewModel(QObject* parent);

    void ShowLines(ImportPreviewLines lines);
    const ImportPreviewLines& Lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(qsizetype row, int column) const;
    ImportPreviewLines m_lines;
};
