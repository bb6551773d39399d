#include "data/Transaction.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace {

void Run(const TPodatki& podatki, const char* sql)
{
    sqlite3* connection = podatki.Connection();
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
}

} // namespace

Transaction::Transaction(const TPodatki& podatki) : m_podatki(podatki)
{
    Run(m_podatki, "BEGIN IMMEDIATE");
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) sqlite3_exec(m_podatki.Connection(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    Run(m_podatki, "COMMIT");
    m_open = false;
}
