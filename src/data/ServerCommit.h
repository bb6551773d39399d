#pragma once

#include <QByteArray>

struct pg_conn;
struct pg_result;

// A transaction's COMMIT on a server, and what became of it when the connection
// ended before its reply. The transaction's id is asked for in the same round
// trip, just before the COMMIT and flushed by the server before the COMMIT runs,
// so that a connection made afterwards can ask the server whether it was stored.
class ServerCommit {
public:
    enum class Fate { Committed, NotCommitted, Unknown };

    explicit ServerCommit(pg_conn* connection) : m_connection(connection) {}

    // Sends the COMMIT and returns its result, which the caller frees; a failed
    // one (or null) when the connection ended.
    pg_result* Run();

    // For a caller whose pipeline carries the transaction's writes: queues the
    // question for its id and asks the server to send its answers so far, so the
    // id leaves the server before the commit that follows in the same pipeline.
    // The caller hands the id's result to TakeId.
    bool SendIdQuestion();
    void TakeId(const pg_result* result);

    // After the connection ended: what became of the transaction, asked on
    // another connection to the same server (null: none could be made).
    Fate FateOn(pg_conn* another) const;

private:
    bool Send();
    pg_result* ReadCommit();

    pg_conn* m_connection;
    bool m_idKnown = false; // the server told the transaction's id (empty: it wrote nothing)
    QByteArray m_id;
};
