#pragma once

#include "data/DatabaseBackend.h"
#include "data/PasswordNeed.h"

#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;
class ServerCommit;
class ServerStatement;

// The school's data on a PostgreSQL server, through libpq. The connection is a
// libpq URI or key=value words; the password comes from libpq's own ways
// (~/.pgpass, a service file, PGPASSWORD) or from ServerPasswords, never from a
// file the program writes. A host that is neither a Unix socket nor loopback gets
// TLS that verifies the server unless the location names its own sslmode.
//
// Every commit is flushed on the server before it is reported done
// (synchronous_commit on). A lost connection closes the backend; the next
// operation connects again. A commit whose reply was lost is looked up on a new
// connection at once (ServerCommit), so the caller hears what became of it.
class ServerBackend : public DatabaseBackend {
public:
    // checkSchema false: opened for the tools that make or upgrade the tables.
    // lockWaitMs: how long a statement waits for another connection's lock.
    ServerBackend(const QString& location, bool checkSchema, int lockWaitMs);
    ~ServerBackend() override;
    ServerBackend(const ServerBackend&) = delete;
    ServerBackend& operator=(const ServerBackend&) = delete;

    bool IsOpen() const override { return m_connection != nullptr; }
    QString OpenError() const override { return m_openError; }
    void EnsureOpen() override;

    QueryResult Run(const QString& sql, const std::vector<QueryParameter>& parameters, bool keepRows) override;
    void Stream(const QString& sql, const std::vector<QueryParameter>& parameters, const RowVisit& onRow) override;
    qint64 LastInsertId() override;
    qint64 ChangedRows() override;
    // The key columns are INTEGER identities: 32-bit.
    qint64 LargestKey() const override { return 2147483647; }

    void Begin() override;
    void BeginQueued() override;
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

    // Whether the server's certificate is checked against its name (sslmode
    // verify-full), or the data goes over a Unix socket or loopback.
    bool IsVerified() const { return m_verified; }
    // Whether the last attempt to connect failed for want of a password.
    PasswordNeed PasswordWanted() const { return m_passwordNeed; }

private:
    struct Prepared;
    struct Queued;

    void Open(bool checkSchema);
    bool m_checkSchema = true;
    int m_lockWaitMs;
    QString Connect();
    QString SchemaFailure();
    void Close();
    Prepared& PreparedFor(const QString& sql);
    pg_result* Execute(Prepared& prepared, const std::vector<QueryParameter>& parameters);
    std::vector<const char*> ParameterValues(const Prepared& prepared, const std::vector<QueryParameter>& parameters,
                                             QByteArrayList& texts);
    pg_result* ExecuteInTransaction(Prepared& prepared, const std::vector<const char*>& values);
    // Sends a transaction's BEGIN that waits for its first statement, and the statements
    // queued after it, before anything else runs.
    void BeginOnServer();
    // Sends the pending BEGIN, the queued statements and, when committing, COMMIT in one
    // pipeline and reads their results; throws the first failure's error.
    void SendQueued(bool committing);
    void TakeQueuedResult(const Queued& queued, pg_result* result);
    void ReadOrigins(Prepared& prepared, pg_result* result);
    // Hands each row of the statement to onRow as it comes; false when the statement
    // must be prepared again before any row came.
    bool StreamRows(Prepared& prepared, const std::vector<const char*>& values, const RowVisit& onRow, bool guarded,
                    bool mayPrepareAgain);
    void AbandonStream(bool guarded) noexcept;
    void FollowGivenKey(const QString& table, qint64 key);
    void Simple(const char* sql);
    // committing: the failed statement commits by itself, so a lost connection leaves its fate unknown.
    [[noreturn]] void Fail(pg_result* result, bool committing = false);
    QString SequenceOf(const QString& table);
    void LearnLostCommitsFate(const ServerCommit& commit);

    QString m_location;
    QString m_openError;
    pg_conn* m_connection = nullptr;
    bool m_verified = false;
    PasswordNeed m_passwordNeed = PasswordNeed::None;
    bool m_inTransaction = false;
    bool m_brokenTransaction = false;
    // The transaction's BEGIN, sent with its first statement; empty once sent.
    QByteArray m_pendingBegin;
    // This transaction's BEGIN, sent again after its first statement failed.
    QByteArray m_begin;
    // The last statement began the transaction, without a savepoint.
    bool m_statementOpenedTransaction = false;
    // The last statement's savepoint was never made, so there is nothing to roll back to.
    bool m_savepointLost = false;
    // This transaction's writes wait to travel with the next read or the commit.
    bool m_queueing = false;
    std::vector<Queued> m_queued;
    // Read once per connection, asked again after this connection changes it or rolls
    // back: on a server only vt-db upgrade changes it, and the program checks it at start.
    int m_schemaVersion = -1;
    qint64 m_lastInsertId = 0;
    qint64 m_changedRows = 0;
    int m_nextStatement = 0;
    QHash<QString, std::shared_ptr<Prepared>> m_prepared;
    QHash<QString, QString> m_sequences;
};
