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

    // The same in pieces, for a caller whose pipeline carries the transaction's
    // writes before them: Send queues the id's question and the COMMIT with their
    // syncs; the caller reads its writes' results and hands the id's to TakeId,
    // then ReadCommit reads the COMMIT's result (as Run returns it) and its sync.
    bool Send();
    void TakeId(const pg_result* result);
    pg_result* ReadCommit();

    // After the connection ended: what became of the transaction, asked on
    // another connection to the same server (null: none could be made).
    Fate FateOn(pg_conn* another) const;

private:
    pg_conn* m_connection;
    bool m_idKnown = false; // the server told the transaction's id (empty: it wrote nothing)
    QByteArray m_id;
};
