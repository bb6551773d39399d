#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class GatewayJobContext;

// A reply that left its message as it was: the message's time and number, the
// reply as read, and why it could not be used.
struct IgnoredReply {
    QDateTime whenSent;
    QString number;
    QString reply;
    QString why;
};

// What a refresh of message states came to.
struct RefreshOutcome {
    bool loggedIn = false;
    int asked = 0;   // messages whose state was asked for
    int stored = 0;  // replies stored
    int ignored = 0; // replies about another message, in a state not known, or unreadable
    QList<IgnoredReply> ignoredReplies; // the ignored replies, in the order asked
    bool stoppedByUser = false;
    QString error; // why it ended early; empty when it ran to its end
};

// A reply line read as a message ID and a state: the first two pieces between
// blanks, both decimal; anything after them is ignored.
struct StateReply {
    qint32 messageId;
    qint32 state;
};
std::optional<StateReply> ReadStateReply(const QString& line);

// One message's state asked for on a link logged in for queries, and the reply
// stored as the refresh stores it: on that message, when it names that message and
// a state the log knows. Throws GatewayError or DatabaseError.
struct AskedState {
    QString line;                    // the reply line, as read
    std::optional<StateReply> reply; // when it could be read
    bool stored = false;
};
AskedState AskAndStoreState(GatewayJobContext& job, qint32 messageId);

// "Osveži", inside a gateway job: logs in for queries, asks the gateway about every
// message whose state is not 1 (the set taken once, after the login) and stores
// each answer, through the job's database connection, on the message asked about,
// when it names that message and a state the log knows (0, 1 or 2). Any other reply
// leaves its message as it was and is counted as ignored. A broken
// or silent connection, or a state that cannot be stored, ends the refresh with its
// error; states stored before stay. A stop request ends it between two messages.
// Progress counts the messages asked about. The job ends the connection.
RefreshOutcome RefreshStates(GatewayJobContext& job);

// The line that ends a refresh's report: "Odgovorov, ki jih ni bilo mogoče
// upoštevati: N", or nothing when every reply was taken.
QString IgnoredRepliesLine(const RefreshOutcome& outcome);

// That line with the messages whose replies were not taken, one a line (time,
// number, reply and why), the first ten of them, and what the staff can do; or
// nothing when every reply was taken.
QString IgnoredRepliesReport(const RefreshOutcome& outcome);
