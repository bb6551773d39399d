#pragma once

#include "records/ImportColumns.h"

#include <QGroupBox>
#include <QList>

class QComboBox;
class QGridLayout;

// One list per column of the file, with the field the program proposes for it;
// the user may change each.
class ImportColumnsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportColumnsPanel(QWidget* parent);

    void ShowColumns(const QStringList& headings, const QList<ImportField>& proposed);
    QList<ImportField> Columns() const;

signals:
    void ColumnsChanged();

private:
    void Clear();

    QWidget* m_columns;
    QGridLayout* m_grid;
    QList<QComboBox*> m_lists; // Stolpec1, Stolpec2, ...
};
