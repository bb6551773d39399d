#pragma once

#include "data/DatabaseBackend.h"

#include <QHash>
#include <QString>
#include <limits>

struct sqlite3;
struct sqlite3_stmt;

// The school's data in one SQLite file on this computer. The file is never
// created here. A file that is missing, locked, is not a database or lacks the
// tables leaves the backend closed; the next operation tries to open it again.
//
// The file alone holds every commit (rollback journal, each commit flushed to the
// disk), so a copy of it is a whole backup; a file still in write-ahead mode is
// turned back on opening. A file of older tables is upgraded on opening when it
// may be written.
class SqliteBackend : public DatabaseBackend {
public:
    SqliteBackend(const QString& databasePath, int busyWaitMs);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    bool IsOpen() const override { return m_connection != nullptr; }
    QString OpenError() const override { return m_openError; }
    void EnsureOpen() override;

    QueryResult Run(const QString& sql, const std::vector<QueryParameter>& parameters, bool keepRows) override;
    void Stream(const QString& sql, const std::vector<QueryParameter>& parameters, const RowVisit& onRow) override;
    qint64 LastInsertId() override;
    // The file's keys are 64-bit.
    qint64 LargestKey() const override { return std::numeric_limits<qint64>::max(); }
    qint64 ChangedRows() override;

    void Begin() override;
    void BeginQueued() override { Begin(); }
    void HoldTables(const QStringList& tables) override;
    void BeginSnapshot() override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;

    int SchemaVersion() override;
    void RunSchemaStatement(const QString& ddl) override;
    void SetSchemaVersion(int version) override;
    qint64 KeyCounter(const QString& table) override;
    void SetKeyCounter(const QString& table, qint64 value) override;

    QString Shown() const override;
    QString UserName() override;

    // The engine connection, opened again first when closed; throws DatabaseError.
    sqlite3* Connection();

private:
    void Open();
    QString OpenFailure();
    QString Attach(int openFlags, const QByteArray& name);
    void UseRollbackJournal();
    bool CanOpenUnchanging(const class DatabaseError& error) const;
    void Close();
    QString MissingTables() const;
    QString UpgradeFailure();
    // A file of tables too old for lists with owners that cannot be upgraded keeps
    // one list: read as this user's, so the list's statements find it.
    void ReadOlderListAsOwn();
    // A statement prepared once per text, since loops run the same statement for
    // every row, with the numbers of its :NAME marks found once.
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        QHash<QString, int> indexByName; // without the colon
    };

    void FinalizeStatements();
    const Prepared& PreparedStatement(const QString& sql);

    QString m_databasePath;
    int m_busyWaitMs;
    QString m_openError;
    sqlite3* m_connection = nullptr;
    QHash<QString, Prepared> m_statements;
};
