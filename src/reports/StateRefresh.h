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
    int unknown = 0; // messages the gateway said it does not know
    int ignored = 0; // replies that are no state line of the message asked about
    QList<IgnoredReply> ignoredReplies; // the ignored replies, in the order asked
    bool stoppedByUser = false;
    QString error; // why it ended early; empty when it ran to its end
};

// The state in a reply line that is exactly the asked message's ID in decimal, one
// blank and 0, 1 or 2; nothing for any other line.
std::optional<qint32> ReadStateReply(const QString& line, qint32 messageId);

// One message's state asked for on a link logged in for queries, and the reply
// stored as the refresh stores it. Throws GatewayError or DatabaseError.
struct AskedState {
    QString line;                // the reply line, as read
    std::optional<qint32> state; // when the line gave this message's state; it is then stored
    // The gateway does not know the message: a refusal (IsRefusalLine) or nothing before END.
    bool unknown = false;
};
AskedState AskAndStoreState(GatewayJobContext& job, qint32 messageId);

// "Osveži", inside a gateway job: logs in for queries, asks the gateway about every
// message whose state is not 1 (the set taken once, after the login) and stores
// each state line (ReadStateReply), through the job's database connection, on the
// message asked about. A message sent again in its state 0 (the gateway said it
// did not know it) is not asked about. Any other reply leaves its message as it
// was and is counted. A broken or silent connection, or a state that cannot be
// stored, ends the refresh with its error; states stored before stay. A stop
// request ends it between two messages. Progress counts the messages asked about.
// The job ends the connection.
RefreshOutcome RefreshStates(GatewayJobContext& job);

// The lines that end a refresh's report: "Sporočil, ki jih strežnik ne pozna: N"
// and "Odgovorov, ki jih ni bilo mogoče upoštevati: N", each only when N is not 0.
QString IgnoredRepliesLine(const RefreshOutcome& outcome);

// Those lines with the messages whose replies were not taken, one a line (time,
// number, reply and why), the first ten of them, and what the staff can do; or
// nothing when every reply was taken.
QString IgnoredRepliesReport(const RefreshOutcome& outcome);
