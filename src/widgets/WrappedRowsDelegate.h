#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Rows of a tree view as high as their wrapped texts in the columns' present
// widths, so that a long text is read whole; the view lays its rows out again
// whenever a column's width changes. The view must wrap its texts and must not
// give every row one height.
class WrappedRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WrappedRowsDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* m_view;
};
