/*
 * Lists the sent messages for a view, one page of the log at a time. Refilter builds a selection
 * from the filter and reads the first page; the view then goes through canFetchMore and fetchMore
 * until m_atEnd is set. ReadNextPage turns rows into finished lines, after LearnNames has filled
 * m_names for the numbers of the page. Reload first drops the remembered names and directory,
 * which Refilter keeps. Reading needs m_selection, so Clear, which removes it, also sets m_atEnd.
 */
#include "reports/SentMessagesModel.h"

#include "compose/SentSmsLog.h"
#include "data/DatabaseError.h"
#include "reports/SentMessages.h"

#include <algorithm>

SentMessagesModel::SentMessagesModel(TPodatki& podatki, QObject* parent)
    : QAbstractListModel(parent), m_podatki(podatki)
{
}

namespace {

// Only a search with letters in it looks for a name.
bool SearchesForAName(const QString& search)
{
    return std::any_of(search.begin(), search.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

void SentMessagesModel::Reload(const SentMessagesFilter& filter)
{
    Clear();
    Refilter(filter);
}

const RecipientDirectory& SentMessagesModel::Everybody()
{
    if (!m_everybody) m_everybody = RecipientDirectory::Load(m_podatki);
    return *m_everybody;
}

void SentMessagesModel::Refilter(const SentMessagesFilter& filter)
{
    const RecipientDirectory nobody;
    // Loaded before the reset begins: if Everybody throws, the lines and filter stay as they were.
    // A search such as "040 123" has no letters and skips the load.
    const RecipientDirectory& directory = SearchesForAName(filter.search) ? Everybody() : nobody;
    beginResetModel();
    m_lines.clear();
    m_filter = filter;
    m_selection = std::make_unique<SentMessagesSelection>(m_filter, directory, HasSentRecipients(m_podatki));
    m_atEnd = false;
    endResetModel();
    try {
        ReadNextPage();
    } catch (const DatabaseError&) {
        // The list is empty by now; without this the view would be told there is more and would
        // read again.
        m_atEnd = true;
        throw;
    }
}

void SentMessagesModel::Clear()
{
    beginResetModel();
    m_lines.clear();
    m_selection.reset();
    m_everybody.reset();
    m_names.clear();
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
    // A line too long for the list is shown whole when the pointer rests on it.
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return line.text;
    case MessageIdRole: return line.id;
    case StateRole: return line.state;
    case ResentRole: return line.resent;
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
    // The number of lines already held is the offset: with 400 lines the next read skips 400 rows.
    const std::vector<SentMessageRow> page = ReadSentMessages(m_podatki, *m_selection, int(m_lines.size()), kPageSize);
    // A short page is the last. When the log ends exactly on a full page, one more read returns
    // nothing and ends the list.
    if (page.size() < size_t(kPageSize)) m_atEnd = true;
    if (page.empty()) return;
    // Done before beginInsertRows, since this may throw DatabaseError and an insert once begun has
    // to be ended.
    LearnNames(page);
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    for (const SentMessageRow& row : page)
        m_lines.push_back(
            {row.id, row.state, row.resentAs != 0,
             // The mark before the names, which a narrow list cuts off first.
             SentMessageLine(row.state, row.whenSent, row.number + ResentMark(row.resentAs),
                             NamedRecipients(row.test, row.kind, row.recipientName, row.childName,
                                             row.recipientName.isEmpty() ? NamesOf(row.number) : QString()))
                 + SenderMark(row.sentBy)});
    endInsertRows();
}

void SentMessagesModel::LearnNames(const std::vector<SentMessageRow>& page)
{
    QStringList unknown;
    // A row that names its recipient needs nobody looked up.
    for (const SentMessageRow& row : page)
        if (row.recipientName.isEmpty() && !m_names.contains(row.number) && !unknown.contains(row.number))
            unknown.append(row.number);
    if (unknown.isEmpty()) return;
    std::optional<RecipientDirectory> found;
    // The whole directory serves when it is already loaded; otherwise only the unknown numbers are
    // read.
    if (!m_everybody) found = RecipientDirectory::LoadFor(m_podatki, unknown);
    const RecipientDirectory& directory = m_everybody ? *m_everybody : *found;
    // A number nobody has is stored too, so later pages do not look it up again.
    for (const QString& number : unknown) m_names.insert(number, directory.NamesOf(number));
}
