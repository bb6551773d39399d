#include "data/ServerCommit.h"

#include <libpq-fe.h>
#include <chrono>
#include <thread>

namespace {

// A backend that lost its client ends its transaction at once; one that still
// shows the transaction as running after this is stuck and its fate unknown.
constexpr int kFateTries = 30;
constexpr std::chrono::milliseconds kFateWait{100};

bool Sent(pg_conn* connection, const char* sql)
{
    return PQsendQueryParams(connection, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
           && PQpipelineSync(connection) == 1;
}

// The next result of the pipeline, skipping the null after each command's results;
// null once the connection has ended.
PGresult* NextResult(pg_conn* connection)
{
    for (int nulls = 0; nulls < 2; ++nulls) {
        if (PGresult* result = PQgetResult(connection)) return result;
        if (PQstatus(connection) != CONNECTION_OK) return nullptr;
    }
    return nullptr;
}

} // namespace

PGresult* ServerCommit::Run()
{
    if (PQenterPipelineMode(m_connection) != 1) return PQexec(m_connection, "COMMIT");
    PGresult* commit = nullptr;
    if (Send()) {
        // The id's result and its sync, then the COMMIT's.
        if (PGresult* id = NextResult(m_connection)) {
            TakeId(id);
            const bool lost = PQresultStatus(id) == PGRES_FATAL_ERROR && PQstatus(m_connection) != CONNECTION_OK;
            PQclear(id);
            if (!lost) PQclear(NextResult(m_connection));
        }
        if (PQstatus(m_connection) == CONNECTION_OK) commit = ReadCommit();
    }
    if (PQstatus(m_connection) == CONNECTION_OK) PQexitPipelineMode(m_connection);
    return commit ? commit : PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR);
}

// Each segment ends with its own sync, at which the server sends what it has: the
// id is on its way before the COMMIT runs.
bool ServerCommit::Send()
{
    return Sent(m_connection, "SELECT pg_current_xact_id_if_assigned()") && Sent(m_connection, "COMMIT");
}

bool ServerCommit::SendIdQuestion()
{
    return PQsendQueryParams(m_connection, "SELECT pg_current_xact_id_if_assigned()", 0, nullptr, nullptr, nullptr,
                             nullptr, 0) == 1
           && PQsendFlushRequest(m_connection) == 1;
}

void ServerCommit::TakeId(const PGresult* result)
{
    if (PQresultStatus(result) != PGRES_TUPLES_OK || PQntuples(result) != 1) return;
    m_idKnown = true;
    if (!PQgetisnull(result, 0, 0)) m_id = PQgetvalue(result, 0, 0);
}

PGresult* ServerCommit::ReadCommit()
{
    PGresult* commit = NextResult(m_connection);
    if (commit && PQstatus(m_connection) == CONNECTION_OK) PQclear(NextResult(m_connection));
    return commit ? commit : PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR);
}

ServerCommit::Fate ServerCommit::FateOn(pg_conn* another) const
{
    if (!m_idKnown) return Fate::Unknown;
    // A transaction that wrote nothing had nothing to store.
    if (m_id.isEmpty()) return Fate::Committed;
    if (!another || PQstatus(another) != CONNECTION_OK) return Fate::Unknown;
    const char* values[] = {m_id.constData()};
    for (int attempt = 0; attempt < kFateTries; ++attempt) {
        PGresult* result = PQexecParams(another, "SELECT pg_xact_status($1::xid8)", 1, nullptr, values, nullptr,
                                        nullptr, 0);
        const QByteArray status = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                                      ? QByteArray(PQgetvalue(result, 0, 0))
                                      : QByteArray();
        PQclear(result);
        if (status == "committed") return Fate::Committed;
        if (status == "aborted") return Fate::NotCommitted;
        if (status != "in progress") return Fate::Unknown;
        std::this_thread::sleep_for(kFateWait);
    }
    return Fate::Unknown;
}
