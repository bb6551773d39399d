/*
 * Ties a SQLite transaction to an object's lifetime, from BEGIN in the constructor to COMMIT or
 * the destructor's ROLLBACK.
 */
#include "data/Transaction.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace {

void Run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
}

} // namespace

Transaction::Transaction(TPodatki& podatki) : m_connection(podatki.Connection())
{
    // IMMEDIATE takes the write lock now, so a competing writer fails here and not midway.
    Run(m_connection, "BEGIN IMMEDIATE");
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    // When COMMIT throws, m_open stays true and the destructor still rolls back.
    Run(m_connection, "COMMIT");
    m_open = false;
}
