#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// A table of plain texts that only shows them: a long list costs one string list
// per row, not one item object per cell.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextTableModel(QStringList headers, std::vector<QStringList> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    std::vector<QStringList> m_rows;
};
