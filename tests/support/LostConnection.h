#pragma once

#include <QString>

class TempDatabase;

// The server ends a connection in the middle of an operation, as a restarted
// server or a broken network does: the first time a row of table is written by
// event (INSERT, UPDATE or DELETE) where condition holds, the server terminates
// the writing connection, either in that statement or when its transaction
// commits. The condition is written as the program writes its statements. Only
// on a server database of the test cluster.
class LostConnection {
public:
    enum class When { InTheStatement, AtTheCommit };

    LostConnection(TempDatabase& db, const QString& table, const QString& event, const QString& condition, When when);
    LostConnection(const LostConnection&) = delete;
    LostConnection& operator=(const LostConnection&) = delete;
};
