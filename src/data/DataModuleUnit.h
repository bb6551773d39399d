#pragma once

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The data module: one connection to the school's database file. Every operation
// makes its own Query on it. The file is never created here. A file that is
// missing, locked, is not a database or lacks the tables leaves the module closed;
// the next operation that needs the connection tries to open it again, and fails
// with the reason found when that does not succeed either. A file of an older
// schema is brought up to today's on opening (see SchemaUpgrade.h), unless it
// cannot be written.
//
// The file alone holds every commit (rollback journal, each commit flushed to the
// disk), so a copy of it is a whole backup; a file still in write-ahead mode is
// turned back on opening. Another connection on the same file (a worker thread's)
// is simply another TPodatki.
class TPodatki {
public:
    // How long a statement waits for another connection's lock before it fails:
    // short, so that a locked file gives its error before the window looks frozen.
    static constexpr int kBusyWaitMs = 250;

    explicit TPodatki(const QString& databasePath = QStringLiteral("vt.mdb"), int busyWaitMs = kBusyWaitMs);
    ~TPodatki();
    TPodatki(TPodatki&) = delete;
    TPodatki& operator=(TPodatki&) = delete;

    QString DatabasePath() const { return m_databasePath; }
    QString ConnectionString() const;
    bool IsOpen() const { return m_connection != nullptr; }
    // Why the file could not be opened the last time, in words for the user; empty
    // when open.
    QString OpenError() const { return m_openError; }

    // The engine connection, opened again first when it is closed; throws
    // DatabaseError with OpenError() when that fails.
    sqlite3* Connection();
    // The key the last insert on this connection gave its row.
    qint64 LastInsertId();
    // How many rows the last INSERT, UPDATE or DELETE on this connection changed.
    qint64 ChangedRows();

    // A prepared statement for sql, reset and with no values bound; prepared once
    // per text, since loops run the same statement for every row. Throws
    // DatabaseError. The module owns it; the caller must not finalize it.
    sqlite3_stmt* PreparedStatement(const QString& sql);

private:
    void Open();
    QString OpenFailure();
    QString Attach(int openFlags, const QByteArray& name);
    void UseRollbackJournal();
    // Brings a file made by an older program to today's schema.
    void UpgradeOlderFile();
    bool CanOpenUnchanging(const class DatabaseError& error) const;
    void Close();
    QString MissingTables() const;
    void FinalizeStatements();

    QString m_databasePath;
    int m_busyWaitMs;
    QString m_openError;
    sqlite3* m_connection = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
};
