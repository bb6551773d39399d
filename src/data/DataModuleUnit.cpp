#include "data/DataModuleUnit.h"

#include "data/DatabaseError.h"
#include "data/SlovenianCollation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace {

// Enough for every statement the program has; a larger set is simply prepared anew.
constexpr int kMaxCachedStatements = 200;

const QStringList& RequiredTables()
{
    static const QStringList tables = {"Class", "Student", "Country", "AreaCodeTable", "School",
                                       "Sporocila", "TestStudent", "ListBoxFeed", "SentSMS"};
    return tables;
}

QString EngineText(sqlite3* connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

} // namespace

TPodatki::TPodatki(const QString& databasePath, int busyWaitMs)
    : m_databasePath(databasePath), m_busyWaitMs(busyWaitMs)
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
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(m_databasePath).absoluteFilePath());
    if (!QFileInfo::exists(m_databasePath)) {
        m_openError = QStringLiteral("Datoteke baze podatkov »%1« ni.").arg(shownPath);
        return;
    }
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(m_databasePath.toUtf8().constData(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        m_openError = QStringLiteral("Datoteke baze podatkov »%1« ni mogoče odpreti: %2")
                          .arg(shownPath, connection ? EngineText(connection) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(connection);
        return;
    }
    m_connection = connection;
    sqlite3_busy_timeout(m_connection, m_busyWaitMs);
    sqlite3_extended_result_codes(m_connection, 1);
    // In WAL mode this never corrupts the file; a power cut may only lose the last
    // commits, and it spares a disk flush per logged message.
    sqlite3_exec(m_connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    RegisterSlovenianCollation(m_connection);

    QString missing;
    try {
        missing = MissingTables();
    } catch (const DatabaseError& error) {
        // A locked or unreadable file is no broken one: the cause is the engine's.
        const int code = error.EngineCode() & 0xFF;
        const QString reason = code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                                   ? QStringLiteral("Datoteka »%1« ni baza podatkov programa Veltrano: %2")
                                   : QStringLiteral("Datoteke baze podatkov »%1« ni mogoče prebrati: %2");
        m_openError = reason.arg(shownPath, EngineText(m_connection));
        Close();
        return;
    }
    if (!missing.isEmpty()) {
        m_openError = QStringLiteral("V datoteki baze podatkov »%1« manjkajo tabele: %2.").arg(shownPath, missing);
        Close();
    }
}

void TPodatki::Close()
{
    FinalizeStatements();
    if (m_connection) sqlite3_close(m_connection);
    m_connection = nullptr;
}

void TPodatki::FinalizeStatements() const
{
    for (sqlite3_stmt* statement : std::as_const(m_statements)) sqlite3_finalize(statement);
    m_statements.clear();
}

sqlite3_stmt* TPodatki::PreparedStatement(const QString& sql) const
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
    if (sqlite3_prepare_v3(connection, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           &tail) != SQLITE_OK)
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
    return missing.join(QStringLiteral(", "));
}

sqlite3* TPodatki::Connection() const
{
    if (!m_connection) throw DatabaseError(m_openError);
    return m_connection;
}

qint64 TPodatki::LastInsertId() const
{
    return sqlite3_last_insert_rowid(Connection());
}
