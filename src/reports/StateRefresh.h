#pragma once

#include <QString>
#include <optional>

class GatewayJobContext;

// What a refresh of message states came to.
struct RefreshOutcome {
    bool loggedIn = false;
    int asked = 0;    // messages whose state was asked for
    int stored = 0;   // replies stored
    bool stoppedByUser = false;
    QString error;    // why it ended early; empty when it ran to its end
};

// A reply line read as a message ID and a state: the first two pieces between
// blanks, both decimal; anything after them is ignored.
struct StateReply {
    qint32 messageId;
    qint32 state;
};
std::optional<StateReply> ReadStateReply(const QString& line);

// One message's state asked for on a link logged in for queries, and the reply
// stored as the refresh stores it, under the ID the gateway names; a reply that
// cannot be read is kept as its line only. Throws GatewayError or DatabaseError.
struct AskedState {
    QString line;
    std::optional<StateReply> reply;
};
AskedState AskAndStoreState(GatewayJobContext& job, qint32 messageId);

// "Osveži", inside a gateway job: logs in for queries, asks the gateway about every
// message whose state is not 1 (the set taken once, after the login) and stores
// each readable answer, through the job's database connection, under the ID the
// gateway names. A reply that cannot be read leaves its message as it was. A broken
// or silent connection, or a state that cannot be stored, ends the refresh with its
// error; states stored before stay. A stop request ends it between two messages.
// Progress counts the messages asked about. The job ends the connection.
RefreshOutcome RefreshStates(GatewayJobContext& job);
