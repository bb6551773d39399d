/*
 * Shows the list of messages beside a read-only text and keeps the two in step while the model is
 * reloaded. A new selection is reported by message ID through LineChosen; the text itself has to
 * come back through ShowText(), as the panel does not load it. m_shownId remembers whose text is
 * shown. On a reset it moves to m_lineToFind, and the first rows inserted afterwards are searched
 * for it, so the choice survives a reload.
 */
#include "windows/reports/SentMessagesPanel.h"

#include "reports/SentMessagesModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Adding the content to the group's layout makes the group its parent, whatever parent it was
// created with.
QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content);
    return group;
}

} // namespace

SentMessagesPanel::SentMessagesPanel(QAbstractItemModel* model, QWidget* parent)
    : QWidget(parent), m_list(new QListView(this)), m_text(new QPlainTextEdit(this))
{
    m_list->setObjectName(QStringLiteral("SMSListBox"));
    // Must come before the connections below: setModel gives the view a new selection model, and a
    // connection to the earlier one would never report a choice.
    m_list->setModel(model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every line has the same height: the view need not measure the lines it has not shown.
    m_list->setUniformItemSizes(true);
    m_text->setObjectName(QStringLiteral("SMSMemo"));
    m_text->setReadOnly(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        MakeGroup("PorociloGroupBox", QStringLiteral("Seznam poslanih sporočil in stanje sporočila"), m_list, this), 3);
    layout->addWidget(MakeGroup("GroupBox1", QStringLiteral("Besedilo izbranega sporočila"), m_text, this), 1);
    // A choice selects its line; the current line that focus alone gives the list is no choice.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { SelectionChanged(selected); });
    // A model reset clears the selection without emitting selectionChanged, so the text has to be
    // cleared from here.
    connect(model, &QAbstractItemModel::modelReset, this, &SentMessagesPanel::ListReset);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { LinesAdded(first, last); });
}

void SentMessagesPanel::ListReset()
{
    // A reload empties the list and fills it anew: two resets, one line to find.
    if (m_shownId) m_lineToFind = m_shownId;
    // With message 7 shown, the first reset moves 7 to m_lineToFind. The second finds m_shownId
    // empty and so does not overwrite the 7.
    m_shownId.reset();
    m_text->clear();
}

void SentMessagesPanel::LinesAdded(int first, int last)
{
    // Taken and cleared at once, so only the first batch of rows is searched. Rows that arrive
    // later cannot pull the selection away from what the user has chosen since.
    const std::optional<qint32> wanted = m_lineToFind;
    m_lineToFind.reset();
    if (!wanted) return;
    QAbstractItemModel* model = m_list->model();
    for (int row = first; row <= last; ++row) {
        const QModelIndex line = model->index(row, 0);
        if (line.data(SentMessagesModel::MessageIdRole).toInt() != *wanted) continue;
        // Selecting the line runs SelectionChanged(), which emits LineChosen; that is how the text
        // comes back after a reload.
        m_list->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
        return;
    }
}

void SentMessagesPanel::SelectionChanged(const QItemSelection& selected)
{
    // Emitted before the early return, because deselecting a line also changes what Chosen()
    // gives.
    emit ChoiceChanged();
    const QModelIndexList added = selected.indexes();
    // Only newly selected lines are in here. When a line is merely deselected, the text shown
    // stays.
    if (added.isEmpty()) return;
    // A click chooses one line; shift and a click several: the text follows the line clicked.
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // The current line may lie outside the newly selected ones; the last of those then stands in
    // for it.
    const QModelIndex shown = added.contains(current) ? current : added.last();
    m_shownId = shown.data(SentMessagesModel::MessageIdRole).toInt();
    emit LineChosen(*m_shownId);
}

void SentMessagesPanel::ShowText(const QString& text)
{
    m_text->setPlainText(text);
}

QList<ChosenMessage> SentMessagesPanel::Chosen() const
{
    QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    // Qt does not promise selectedIndexes() in row order; it can follow the order in which lines
    // were chosen.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<ChosenMessage> chosen;
    for (const QModelIndex& row : rows)
        chosen.append(
            {row.data(SentMessagesModel::MessageIdRole).toInt(), row.data(SentMessagesModel::StateRole).toInt(),
             row.data(SentMessagesModel::ResentRole).toBool()});
    return chosen;
}
