/*
 * Chooses a file or a server backend once, from the location text, and passes the calls on to it
 * for the object's whole life. Work on the data goes through Backend(), which reopens a closed
 * connection or throws, while IsOpen, OpenError and Shown ask the backend as it stands.
 */
#include "data/DataModuleUnit.h"

#include "data/DatabaseError.h"
#include "data/PrivateFolder.h"
#include "data/ServerBackend.h"
#include "data/ServerLocation.h"
#include "data/SqliteBackend.h"

#include <QFileInfo>
#include <QStandardPaths>

TPodatki::TPodatki(const QString& databasePath, int busyWaitMs, Tables tables)
    : m_databasePath(databasePath), m_server(IsServerLocation(databasePath))
{
    // Only the server backend is told whether to check the tables; for a file the argument has no
    // effect.
    if (m_server) m_backend = std::make_unique<ServerBackend>(databasePath, tables == Tables::Checked, busyWaitMs);
    else m_backend = std::make_unique<SqliteBackend>(databasePath, busyWaitMs);
}

TPodatki::~TPodatki() = default;

QString TPodatki::ConnectionString() const
{
    return QStringLiteral("Data Source=%1").arg(m_databasePath);
}

bool TPodatki::IsOpen() const
{
    return m_backend->IsOpen();
}

QString TPodatki::OpenError() const
{
    return m_backend->OpenError();
}

QString TPodatki::Shown() const
{
    return m_backend->Shown();
}

DatabaseBackend& TPodatki::Backend()
{
    // Runs on each call, so a connection lost between two operations is tried again by the next
    // one.
    m_backend->EnsureOpen();
    return *m_backend;
}

QString TPodatki::UserName()
{
    // A name that was set answers without opening the connection; otherwise this can throw as
    // Backend() does.
    return m_userName.isEmpty() ? Backend().UserName() : m_userName;
}

QDateTime TPodatki::Now() const
{
    return m_now.isValid() ? m_now : QDateTime::currentDateTime();
}

bool TPodatki::IsVerified() const
{
    // The cast gives null for a file, which counts as verified because no network lies between.
    const auto* server = dynamic_cast<const ServerBackend*>(m_backend.get());
    return !server || server->IsVerified();
}

PasswordNeed TPodatki::PasswordWanted() const
{
    const auto* server = dynamic_cast<const ServerBackend*>(m_backend.get());
    return server ? server->PasswordWanted() : PasswordNeed::None;
}

QString TPodatki::SettingsFolder() const
{
    if (!m_server) return QFileInfo(m_databasePath).absolutePath();
    // Made, as every folder of the program's in the home, for its owner only.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    MakePrivateFolder(folder);
    return folder;
}

QString TPodatki::LocalFilesFolder() const
{
    if (!m_server) return QFileInfo(m_databasePath).absolutePath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    MakePrivateFolder(folder);
    return folder;
}

sqlite3* TPodatki::Connection()
{
    // Asks the file backend directly instead of through Backend(), so a server is refused before a
    // connection to it is tried.
    auto* file = dynamic_cast<SqliteBackend*>(m_backend.get());
    if (!file) throw DatabaseError(QStringLiteral("Ta podatkovna baza je na strežniku, ne v datoteki."));
    return file->Connection();
}

qint64 TPodatki::LastInsertId()
{
    return Backend().LastInsertId();
}

qint64 TPodatki::ChangedRows()
{
    return Backend().ChangedRows();
}
