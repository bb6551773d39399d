#include "reports/SentMessagesModel.h"

#include "data/DatabaseError.h"
#include "reports/SentMessages.h"

SentMessagesModel::SentMessagesModel(const TPodatki& podatki, QObject* parent)
    : QAbstractListModel(parent), m_podatki(podatki)
{
}

void SentMessagesModel::Reload(const SentMessagesFilter& filter)
{
    Clear();
    m_directory = RecipientDirectory::Load(m_podatki);
    PrepareSentMessagesIndex(m_podatki);
    Refilter(filter);
}

void SentMessagesModel::Refilter(const SentMessagesFilter& filter)
{
    beginResetModel();
    m_lines.clear();
    m_filter = filter;
    m_selection = std::make_unique<SentMessagesSelection>(m_filter, m_directory);
    m_atEnd = false;
    endResetModel();
    try {
        ReadNextPage();
    } catch (const DatabaseError&) {
        m_atEnd = true;
        throw;
    }
}

void SentMessagesModel::Clear()
{
    beginResetModel();
    m_lines.clear();
    m_selection.reset();
    m_atEnd = true;
    endResetModel();
}

int SentMessagesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant SentMessagesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_lines.size())) return {};
    const Line& line = m_lines[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return line.text;
    case MessageIdRole: return line.id;
    case StateRole: return line.state;
    default: return {};
    }
}

bool SentMessagesModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void SentMessagesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    try {
        ReadNextPage();
    } catch (const DatabaseError& error) {
        m_atEnd = true;
        emit ReadFailed(error.Message());
    }
}

void SentMessagesModel::ReadNextPage()
{
    const std::vector<SentMessageRow> page = ReadSentMessages(m_podatki, *m_selection, int(m_lines.size()), kPageSize);
    if (page.size() < size_t(kPageSize)) m_atEnd = true;
    if (page.empty()) return;
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    for (const SentMessageRow& row : page)
        m_lines.push_back({row.id, row.state, SentMessageLine(row.state, row.whenSent, row.number, m_directory.NamesOf(row.number))});
    endInsertRows();
}
