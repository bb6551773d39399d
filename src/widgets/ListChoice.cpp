/*
 * Turns a list's selection changes into the number of the chosen row, and mutes the list while
 * code changes its rows or choice.
 */
#include "widgets/ListChoice.h"

#include <QListWidget>
#include <QSignalBlocker>

ListChoice::ListChoice(QListWidget* list) : QObject(list), m_list(list)
{
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const int position = Position();
        // A selection that was merely cleared gives -1 and is dropped here.
        if (position >= 0) emit Chosen(position);
    });
}

int ListChoice::Position() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}

void ListChoice::ShowRows(const QStringList& rows)
{
    // Must come before clear(), or losing a selected row could raise a selection change.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->addItems(rows);
    m_list->setCurrentRow(-1);
}

void ListChoice::Choose(int position)
{
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(position);
}
