#pragma once

#include "reports/RecipientDirectory.h"
#include "reports/SentMessagesFilter.h"
#include "reports/SentMessagesQuery.h"

#include <QAbstractListModel>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

class TPodatki;

// The overview's lines, read from the log a page at a time as the list is scrolled
// (canFetchMore/fetchMore), so a log of many years costs no more to show than one
// page. A line keeps its message's ID and state; its text is read by that ID.
class SentMessagesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { MessageIdRole = Qt::UserRole + 1, StateRole, ResentRole };
    static constexpr int kPageSize = 200;

    explicit SentMessagesModel(TPodatki& podatki, QObject* parent = nullptr);

    // Forgets who had which number and lists the log from its first page under
    // filter. Throws DatabaseError; the model is then empty.
    void Reload(const SentMessagesFilter& filter);
    // Lists the log anew under filter, from its first page. Throws DatabaseError.
    void Refilter(const SentMessagesFilter& filter);
    // Nothing listed and nothing read: the window's state until it is shown.
    void Clear();

    const SentMessagesFilter& Filter() const { return m_filter; }
    // Everybody's numbers, read at the first need after a Reload (a search for a
    // name, an export). Throws DatabaseError.
    const RecipientDirectory& Everybody();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Errors cannot pass through the view: a page that cannot be read ends the list
    // and is told through ReadFailed.
    void fetchMore(const QModelIndex& parent) override;

signals:
    void ReadFailed(const QString& error);

private:
    struct Line {
        qint32 id;
        qint32 state;
        bool resent;
        QString text;
    };
    void ReadNextPage();

    // Who has each number of the lines read so far; a page asks only for its own numbers.
    QString NamesOf(const QString& number) const { return m_names.value(number); }
    void LearnNames(const std::vector<SentMessageRow>& page);

    TPodatki& m_podatki;
    std::optional<RecipientDirectory> m_everybody;
    QHash<QString, QString> m_names;
    SentMessagesFilter m_filter;
    std::unique_ptr<SentMessagesSelection> m_selection;
    std::vector<Line> m_lines;
    bool m_atEnd = true;
};
