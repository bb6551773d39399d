#pragma once

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The data module: the one connection to the school's database file. Every
// operation makes its own Query on it. The file is never created here; a file that
// is missing, is not a database or lacks the tables leaves the module closed, and
// every operation then fails with the reason found at opening.
class TPodatki {
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int kBusyWaitMs = 5000;

    explicit TPodatki(const QString& databasePath = QStringLiteral("vt.mdb"), int busyWaitMs = kBusyWaitMs);
    ~TPodatki();
    TPodatki(const TPodatki&) = delete;
    TPodatki& operator=(const TPodatki&) = delete;

    QString DatabasePath() const { return m_databasePath; }
    QString ConnectionString() const;
    bool IsOpen() const { return m_connection != nullptr; }
    // Why the file could not be opened, in words for the user; empty when open.
    QString OpenError() const { return m_openError; }

    // The engine connection; throws DatabaseError with OpenError() when closed.
    sqlite3* Connection() const;
    // The key the last insert on this connection gave its row.
    qint64 LastInsertId() const;

    // A prepared statement for sql, reset and with no values bound; prepared once
    // per text, since loops run the same statement for every row. Throws
    // DatabaseError. The module owns it; the caller must not finalize it.
    sqlite3_stmt* PreparedStatement(const QString& sql) const;

private:
    void Open();
    void Close();
    QString MissingTables() const;
    void FinalizeStatements() const;

    QString m_databasePath;
    int m_busyWaitMs;
    QString m_openError;
    sqlite3* m_connection = nullptr;
    mutable QHash<QString, sqlite3_stmt*> m_statements;
};
