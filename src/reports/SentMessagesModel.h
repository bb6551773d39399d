#pragma once

#include "reports/RecipientDirectory.h"
#include "reports/SentMessagesFilter.h"
#include "reports/SentMessagesQuery.h"

#include <QAbstractListModel>
#include <memory>
#include <vector>

class TPodatki;

// The overview's lines, read from the log a page at a time as the list is scrolled
// (canFetchMore/fetchMore), so a log of many years costs no more to show than one
// page. A line keeps its message's ID and state; its text is read by that ID.
class SentMessagesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { MessageIdRole = Qt::UserRole + 1, StateRole };
    static constexpr int kPageSize = 200;

    explicit SentMessagesModel(const TPodatki& podatki, QObject* parent = nullptr);

    // Reads who has which number anew and lists the log from its first page under
    // filter. Throws DatabaseError; the model is then empty.
    void Reload(const SentMessagesFilter& filter);
    // The same filter again, with the directory read before: after a refresh.
    void Refilter(const SentMessagesFilter& filter);
    // Nothing listed and nothing read: the window's state until it is shown.
    void Clear();

    const SentMessagesFilter& Filter() const { return m_filter; }
    const RecipientDirectory& Directory() const { return m_directory; }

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
        QString text;
    };
    void ReadNextPage();

    const TPodatki& m_podatki;
    RecipientDirectory m_directory;
    SentMessagesFilter m_filter;
    std::unique_ptr<SentMessagesSelection> m_selection;
    std::vector<Line> m_lines;
    bool m_atEnd = true;
};
