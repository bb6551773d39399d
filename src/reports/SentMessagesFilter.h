#pragma once

#include <QDate>
#include <QString>

// Which states the overview lists.
enum class StateChoice {
    All,
    Sending, // 0
    Sent,    // 1
    NotSent, // 2
    Other,   // any other state a gateway reported
};

// What the staff narrowed the overview to. An invalid date leaves that end of the
// period open; an empty search finds everything.
struct SentMessagesFilter {
    StateChoice state = StateChoice::All;
    QDate from;
    QDate to;
    QString search;
    // Only the messages this user sent ("Pošiljatelj: jaz"); empty for everybody's.
    QString sentBy;
};
