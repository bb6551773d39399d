/*
 * Blocks writes from a second connection until the returned object is released or destroyed. For a
 * file the whole database is held and table plays no part; on the server only that table is.
 */
#include "WritesHeldBack.h"

#include "HeldByAnotherProgram.h"
#include "TempDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

class ServerTableLock : public FileWorld {
public:
    ServerTableLock(const QString& location, const QString& table) : m_connection(location)
    {
        Run(QStringLiteral("BEGIN"));
        // The lock lasts as long as the transaction; EXCLUSIVE stops writers but lets plain
        // SELECTs through.
        Run(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table));
    }
    ~ServerTableLock() override { Release(); }

    void Release() override
    {
        if (m_released) return;
        // Set before the ROLLBACK, so the destructor does not send a second one.
        m_released = true;
        Run(QStringLiteral("ROLLBACK"));
    }

private:
    void Run(const QString& sql)
    {
        Query query(m_connection);
        query.SetSql(sql);
        query.Execute();
    }

    TPodatki m_connection;
    bool m_released = false;
};

} // namespace

std::unique_ptr<FileWorld> HoldWritesBack(const TempDatabase& db, const QString& table)
{
    if (db.Kind() == Backend::File) return std::make_unique<HeldByAnotherProgram>(db.Path(), "BEGIN IMMEDIATE");
    return std::make_unique<ServerTableLock>(db.Path(), table);
}
