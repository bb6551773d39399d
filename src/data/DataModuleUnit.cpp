#include "data/DataModuleUnit.h"

#include "data/DatabaseError.h"
#include "data/DatabaseFiles.h"
#include "data/SchemaUpgrade.h"
#include "data/SlovenianCollation.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Enough for every statement the program has; a larger set is simply prepared anew.
constexpr int kMaxCachedStatements = 200;

const QStringList& RequiredTables()
{
    static const QStringList tables = {"Class",     "Student",     "Country",     "AreaCodeTable", "School",
                                       "Sporocila", "TestStudent", "ListBoxFeed", "SentSMS"};
    return tables;
}

void Execute(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
}

// A file opened as unchanging is read without locks or companion files.
QByteArray UnchangingUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
}

// What a reader meets when a journal or log beside the file must be rolled back or
// replayed and it may not write there.
bool IsWriteNeededFailure(int code)
{
    return code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY;
}

QString ReadFailure(const QString& databasePath, const DatabaseError& error)
{
    const QString shownPath = ShownPath(databasePath);
    const int code = error.EngineCode() & 0xFF;
    // "disk I/O error" would read like a failing disk; the cure is a user who may write.
    if (const QString leftover = UnfinishedWorkFile(databasePath); !leftover.isEmpty() && IsWriteNeededFailure(code))
        return QStringLiteral(
                   "Ob bazi je ostala datoteka »%1« iz nedokončanega dela; odprite bazo z uporabnikom, ki sme "
                   "pisati v mapo, da jo program razreši.")
            .arg(ShownPath(leftover));
    const QString reason = DatabaseError::EngineReason(error.EngineCode(), error.EngineText());
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        return QStringLiteral("Datoteka »%1« ni baza podatkov programa Veltrano: %2").arg(shownPath, reason);
    if (error.IsLocked())
        return QStringLiteral("Datoteke baze podatkov »%1« ni mogoče odpreti: %2.").arg(shownPath, reason);
    return QStringLiteral("Datoteke baze podatkov »%1« ni mogoče prebrati: %2").arg(shownPath, reason);
}

} // namespace

TPodatki::TPodatki(const QString& databasePath, int busyWaitMs) : m_databasePath(databasePath), m_busyWaitMs(busyWaitMs)
{
    Open();
}

TPodatki::~TPodatki()
{
    Close();
}

QString TPodatki::ConnectionString() const
{
    return QStringLiteral("Data Source=%1").arg(m_databasePath);
}

void TPodatki::Open()
{
    m_openError = OpenFailure();
    if (!m_openError.isEmpty()) Close();
}

QString TPodatki::OpenFailure()
{
    const QString shownPath = ShownPath(m_databasePath);
    if (!QFileInfo::exists(m_databasePath)) return QStringLiteral("Datoteke baze podatkov »%1« ni.").arg(shownPath);
    if (HasForeignWriteAheadLog(m_databasePath))
        return QStringLiteral("Poleg datoteke baze podatkov »%1« stoji datoteka »%2«, ki ni njena; program je ne "
                              "uporabi, da ne bi pomešal podatkov. Premaknite jo drugam in poskusite znova.")
            .arg(shownPath, ShownPath(m_databasePath + QStringLiteral("-wal")));
    QString failure = Attach(SQLITE_OPEN_READWRITE, m_databasePath.toUtf8());
    if (!failure.isEmpty()) return failure;
    try {
        UseRollbackJournal();
        if (QString missing = MissingTables(); !missing.isEmpty()) return missing;
        UpgradeOlderFile();
        return QString();
    } catch (const DatabaseError& error) {
        Close();
        if (!CanOpenUnchanging(error)) return ReadFailure(m_databasePath, error);
    }
    failure = Attach(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, UnchangingUri(m_databasePath));
    if (!failure.isEmpty()) return failure;
    try {
        return MissingTables();
    } catch (const DatabaseError& error) {
        return ReadFailure(m_databasePath, error);
    }
}

QString TPodatki::Attach(int openFlags, const QByteArray& name)
{
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &connection, openFlags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = connection ? QString::fromUtf8(sqlite3_errmsg(connection))
                                          : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(connection);
        return QStringLiteral("Datoteke baze podatkov »%1« ni mogoče odpreti: %2")
            .arg(ShownPath(m_databasePath), DatabaseError::EngineReason(rc, reason));
    }
    m_connection = connection;
    sqlite3_busy_timeout(m_connection, m_busyWaitMs);
    sqlite3_extended_result_codes(m_connection, 1);
    RegisterSlovenianCollation(m_connection);
    return QString();
}

void TPodatki::UseRollbackJournal()
{
    try {
        // Every commit in the file itself: a write-ahead log is checkpointed into it
        // and removed, and none is made again.
        Execute(m_connection, "PRAGMA journal_mode = DELETE");
    } catch (const DatabaseError& error) {
        // A file that cannot be written keeps its mode; reading is all it offers.
        if ((error.EngineCode() & 0xFF) != SQLITE_READONLY) throw;
    }
    // A commit is on the disk before it is reported done, so a power cut loses none.
    Execute(m_connection, "PRAGMA synchronous = FULL");
}

void TPodatki::UpgradeOlderFile()
{
    try {
        UpgradeSchema(m_connection);
    } catch (const DatabaseError& error) {
        // A file that cannot be written stays readable as it is; a lock is waited for
        // at the next operation, like any other.
        if ((error.EngineCode() & 0xFF) != SQLITE_READONLY) throw;
    }
}

// A write-ahead file without its log, in a folder where no log can be made, can be
// written by no one: read as unchanging, it shows all its rows.
bool TPodatki::CanOpenUnchanging(const DatabaseError& error) const
{
    return (error.EngineCode() & 0xFF) == SQLITE_READONLY
           && HeaderJournalKind(m_databasePath) == JournalKind::WriteAhead
           && !QFileInfo::exists(m_databasePath + QStringLiteral("-wal"));
}

void TPodatki::Close()
{
    FinalizeStatements();
    if (m_connection) sqlite3_close(m_connection);
    m_connection = nullptr;
}

void TPodatki::FinalizeStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements)) sqlite3_finalize(statement);
    m_statements.clear();
}

sqlite3_stmt* TPodatki::PreparedStatement(const QString& sql)
{
    sqlite3* connection = Connection();
    if (sqlite3_stmt* cached = m_statements.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(connection, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail)
        != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
    if (!statement) throw DatabaseError(QStringLiteral("Poizvedba je prazna."));
    if (!QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DatabaseError(QStringLiteral("Poizvedba sme imeti le en stavek."));
    }
    if (m_statements.size() >= kMaxCachedStatements) FinalizeStatements();
    m_statements.insert(sql, statement);
    return statement;
}

// The tables checked by name; the list of the missing ones, for the user.
QString TPodatki::MissingTables() const
{
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT name FROM sqlite_master WHERE type = 'table'";
    if (sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(m_connection);
    QStringList present;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw DatabaseError::FromEngine(m_connection);

    QStringList missing;
    for (const QString& table : RequiredTables())
        if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
    if (missing.isEmpty()) return QString();
    return QStringLiteral("V datoteki baze podatkov »%1« manjkajo tabele: %2.")
        .arg(ShownPath(m_databasePath), missing.join(QStringLiteral(", ")));
}

sqlite3* TPodatki::Connection()
{
    // A file that was missing or locked may be there by now.
    if (!m_connection) Open();
    if (!m_connection) throw DatabaseError(m_openError);
    return m_connection;
}

qint64 TPodatki::LastInsertId()
{
    return sqlite3_last_insert_rowid(Connection());
}

qint64 TPodatki::ChangedRows()
{
    return sqlite3_changes64(Connection());
}
