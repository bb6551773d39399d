#pragma once

#include <QIdentityProxyModel>

// What a file dialog's list shows of a file's size, type and time, in Slovenian:
// the model under it writes them in the system's language ("2 bytes",
// "CSV document", "2 Jan 2027").
class SlovenianFileColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
