#pragma once

#include "reports/SentMessagesFilter.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class Query;
class RecipientDirectory;
class TPodatki;

// One row of the message log as the overview lists it.
struct SentMessageRow {
    qint32 id = 0;
    qint32 state = 0;
    QString whenSent; // as stored
    QString number;
    QString text; // read only when asked for
    bool test = false; // a test send
    qint32 resentAs = 0; // the message sent again in its place, if one was
    // Who sent it and to whom, as recorded at sending; empty for older rows.
    QString sentBy;
    qint32 kind = 0; // 1 učenec, 2 oče, 3 mati; 0 when not recorded
    QString recipientName;
    QString childName;
};

// A filter turned into the WHERE of the overview's statement, with every value the
// staff typed as a bound parameter. A name is looked up in the directory, and the
// numbers of those who have it go to the statement as one JSON array.
class SentMessagesSelection {
public:
    // sendersRecorded: the tables record who sent what; without that nothing is
    // anybody's own.
    SentMessagesSelection(const SentMessagesFilter& filter, const RecipientDirectory& directory,
                          bool sendersRecorded = true);

    // "" or " WHERE ...".
    QString Where() const { return m_where; }
    void Bind(Query& query) const;

private:
    QString m_where;
    std::vector<std::pair<QString, QVariant>> m_values;
};

// Rows [offset, offset + count) of the selection in the overview's order. Throws
// DatabaseError.
std::vector<SentMessageRow> ReadSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, int offset,
                                             int count, bool withText = false);

// Every row of the selection in the overview's order, handed to onRow as read and
// not kept, for an export of a log of any size. onRow runs no statement. Throws
// DatabaseError.
void StreamSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, bool withText,
                        const std::function<void(const SentMessageRow& row)>& onRow);
