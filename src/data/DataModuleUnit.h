#pragma once

#include "data/PasswordNeed.h"

#include <QDateTime>
#include <QString>
#include <memory>

class DatabaseBackend;
struct sqlite3;

// The data module: one connection to the school's data, either the database file
// on this computer or a PostgreSQL server (a libpq URI "postgresql://…" or
// "service=NAME"). Every operation makes its own Query on it and never knows which
// of the two it has. Data that cannot be reached leaves the module closed; the
// next operation that needs the connection tries again, and fails with the reason
// found when that does not succeed either.
//
// Another connection to the same data (a worker thread's) is simply another TPodatki.
class TPodatki {
public:
    // How long a statement waits for another connection's lock before it fails:
    // short, so that a locked file gives its error before the window looks frozen.
    static constexpr int kBusyWaitMs = 250;

    // Unchecked: a server database opened for the tools that make or upgrade its tables.
    enum class Tables { Checked, Unchecked };

    explicit TPodatki(const QString& databasePath = QStringLiteral("vt.mdb"), int busyWaitMs = kBusyWaitMs,
                      Tables tables = Tables::Checked);
    ~TPodatki();
    TPodatki(TPodatki&) = delete;
    TPodatki& operator=(TPodatki&) = delete;

    // The file's path or the server's connection text, as given (without a password).
    QString DatabasePath() const { return m_databasePath; }
    QString ConnectionString() const;
    bool IsServer() const { return m_server; }
    bool IsOpen() const;
    // Why the data could not be reached the last time, in words for the user; empty
    // when open.
    QString OpenError() const;
    // Where the data is, for the user.
    QString Shown() const;
    // False for a server reached over the network without a verified certificate
    // (a location that names a weaker sslmode).
    bool IsVerified() const;
    // Whether the server refused the connection for want of a password (none for a file).
    PasswordNeed PasswordWanted() const;
    // Where this computer keeps the files that belong with the data (safety copies):
    // beside a file, in the user's data folder for a server.
    QString LocalFilesFolder() const;
    // Where veltrano.ini is: beside a file, in the user's configuration folder for
    // a server, whose data every computer of the office shares.
    QString SettingsFolder() const;

    // Who works on this connection (see DatabaseBackend::UserName), unless a user
    // was given to it: tests play two staff on one computer that way, and a
    // worker's connection carries the user of the window that started it.
    QString UserName();
    void SetUserName(const QString& userName) { m_userName = userName; }
    // The time a write records as its own; tests fix it so that the messages that
    // name it are known in advance.
    QDateTime Now() const;
    void SetNow(const QDateTime& now) { m_now = now; }

    // The backend, opened again first when it is closed; throws DatabaseError with
    // OpenError() when that fails.
    DatabaseBackend& Backend();
    // The SQLite connection of a file; throws DatabaseError on a server.
    sqlite3* Connection();
    // The key the last insert on this connection gave its row.
    qint64 LastInsertId();
    // How many rows the last INSERT, UPDATE or DELETE on this connection changed.
    qint64 ChangedRows();

private:
    QString m_databasePath;
    bool m_server;
    std::unique_ptr<DatabaseBackend> m_backend;
    QString m_userName;
    QDateTime m_now;
};
