#pragma once

#include "data/QueryParameter.h"
#include "data/QueryResult.h"
#include "data/RowCells.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One connection to the school's data: the file on this computer or a server.
// Query and Transaction speak to it; nothing above the data folder knows which
// one it has. Every failure is a DatabaseError in words for the user.
class DatabaseBackend {
public:
    virtual ~DatabaseBackend() = default;

    virtual bool IsOpen() const = 0;
    // Why the last attempt to open failed, in words for the user; empty when open.
    virtual QString OpenError() const = 0;
    // Opens again when closed (a file that was missing may be there by now, a
    // server that was gone may be back); throws DatabaseError with OpenError().
    virtual void EnsureOpen() = 0;

    // Runs one statement with named parameters; keepRows copies its whole result.
    virtual QueryResult Run(const QString& sql, const std::vector<QueryParameter>& parameters, bool keepRows) = 0;
    // Takes each row of a streamed statement: the result's columns (and no rows) and
    // the row's cells.
    using RowVisit = std::function<void(const QueryResult& columns, const RowCells& row)>;
    // Runs one statement and hands each row to onRow as it is read, so that a large
    // result is not held whole where the engine allows; onRow runs no statement.
    virtual void Stream(const QString& sql, const std::vector<QueryParameter>& parameters, const RowVisit& onRow) = 0;
    // The key the last insert on this connection gave its row.
    virtual qint64 LastInsertId() = 0;
    // The largest key a table's counter can give.
    virtual qint64 LargestKey() const = 0;
    // How many rows the last INSERT, UPDATE or DELETE changed.
    virtual qint64 ChangedRows() = 0;

    virtual void Begin() = 0;
    // A transaction whose caller never goes on after a failed statement: its writes
    // may wait and travel together, so a statement's failure may surface only at the
    // next read, ChangedRows(), LastInsertId() or Commit(), and then nothing of the
    // transaction is committed. The file runs each statement at once.
    virtual void BeginQueued() = 0;
    // Within a transaction: no other connection writes these tables until it ends
    // (others still read them); their writes wait a few seconds, then fail.
    virtual void HoldTables(const QStringList& tables) = 0;
    // A transaction that reads one state of every table, whatever others commit
    // meanwhile; ended by Rollback().
    virtual void BeginSnapshot() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // A transaction is open on this connection.
    virtual bool InTransaction() const = 0;

    // The version of the tables, 0 where none was ever written.
    virtual int SchemaVersion() = 0;
    // Runs one statement of a schema step and records its version, within the
    // caller's transaction.
    virtual void RunSchemaStatement(const QString& ddl) = 0;
    virtual void SetSchemaVersion(int version) = 0;

    // The highest key a table's counter has given (deleted rows included), and
    // setting it so that the next key is above value.
    virtual qint64 KeyCounter(const QString& table) = 0;
    virtual void SetKeyCounter(const QString& table, qint64 value) = 0;

    // Where the data is, for the user: a file's path or server and database.
    virtual QString Shown() const = 0;
    // Who works on this connection: the login role on a server, the computer's
    // user on a file.
    virtual QString UserName() = 0;
};
