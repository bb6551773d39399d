#include "widgets/WrappedRowsDelegate.h"

#include <QHeaderView>
#include <QTreeView>

WrappedRowsDelegate::WrappedRowsDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view)
{
    view->setWordWrap(true);
    view->setUniformRowHeights(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setItemDelegate(this);
    // Queued: the header has finished resizing every section by then.
    connect(view->header(), &QHeaderView::sectionResized, view, &QTreeView::doItemsLayout, Qt::QueuedConnection);
}

QSize WrappedRowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style wraps a text within the option's rectangle, which the view leaves
    // empty when it asks for a row's height.
    QStyleOptionViewItem inColumn = option;
    inColumn.features |= QStyleOptionViewItem::WrapText;
    inColumn.rect = QRect(0, 0, m_view->header()->sectionSize(index.column()), option.fontMetrics.height());
    return QStyledItemDelegate::sizeHint(inColumn, index);
}
