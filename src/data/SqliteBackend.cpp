#include "data/SqliteBackend.h"

#include "data/DatabaseError.h"
#include "data/DatabaseFiles.h"
#include "data/SchemaSteps.h"
#include "data/SchoolTables.h"
#include "data/SlovenianCollation.h"
#include "data/SystemUserName.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace {

// Enough for every statement the program has; a larger set is simply prepared anew.
constexpr int kMaxCachedStatements = 200;

void Execute(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
}

qint64 ScalarInteger(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError::FromEngine(connection);
    const int rc = sqlite3_step(statement);
    const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DatabaseError::FromEngine(connection);
    return value;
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

[[noreturn]] void ThrowEngineError(sqlite3* connection)
{
    throw DatabaseError::FromEngine(connection);
}

// Leaves a cached statement reset on every path, so it holds no lock or values.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindValue(sqlite3* connection, sqlite3_stmt* statement, int index, const QVariant& value)
{
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::LongLong) {
        rc = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) ThrowEngineError(connection);
}

// Each given value by its mark's number; every mark must get one.
void BindParameters(sqlite3* connection, sqlite3_stmt* statement, const QHash<QString, int>& indexByName,
                    const std::vector<QueryParameter>& parameters)
{
    const int count = sqlite3_bind_parameter_count(statement);
    QVarLengthArray<bool, 32> bound(count + 1, false);
    for (const QueryParameter& parameter : parameters) {
        const int index = indexByName.value(parameter.name, 0);
        if (index == 0) throw DatabaseError(QStringLiteral("Parametra :%1 ni v poizvedbi.").arg(parameter.name));
        BindValue(connection, statement, index, parameter.value);
        bound[index] = true;
    }
    for (int i = 1; i <= count; ++i)
        if (!bound[i])
            throw DatabaseError(QStringLiteral("Parameter %1 nima vrednosti.")
                                    .arg(QString::fromUtf8(sqlite3_bind_parameter_name(statement, i))));
}

QHash<QString, int> ParameterIndexes(sqlite3_stmt* statement)
{
    QHash<QString, int> indexes;
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        if (name && name[0] == ':') indexes.insert(QString::fromUtf8(name + 1), i);
    }
    return indexes;
}

QVariant CellValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

QString Utf8OrEmpty(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

void ReadColumns(sqlite3_stmt* statement, QueryResult& result)
{
    QStringList names, tables, origins;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        names << Utf8OrEmpty(sqlite3_column_name(statement, i));
        tables << Utf8OrEmpty(sqlite3_column_table_name(statement, i));
        origins << Utf8OrEmpty(sqlite3_column_origin_name(statement, i));
    }
    result.SetColumns(names, tables, origins);
}

// Steps the statement to its end, copying every row.
QueryResult ReadAll(sqlite3_stmt* statement)
{
    // The first step comes before the names: a statement prepared before a change of
    // its tables is prepared anew by that step, and only then are its columns current.
    int rc = sqlite3_step(statement);
    QueryResult result;
    ReadColumns(statement, result);
    const int columns = result.ColumnCount();
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
        for (int i = 0; i < columns; ++i) result.AppendCell(CellValue(statement, i));
    if (rc != SQLITE_DONE) ThrowEngineError(sqlite3_db_handle(statement));
    return result;
}

// The row a statement stands on.
class StatementCells : public RowCells {
public:
    explicit StatementCells(sqlite3_stmt* statement) : m_statement(statement) {}
    QVariant Value(int column) const override { return CellValue(m_statement, column); }
    QString Text(int column) const override
    {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER: return QString::number(qint64(sqlite3_column_int64(m_statement, column)));
        case SQLITE_FLOAT: return QString::number(sqlite3_column_double(m_statement, column));
        case SQLITE_NULL: return QString();
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
        }
        }
    }

private:
    sqlite3_stmt* m_statement;
};

} // namespace

SqliteBackend::SqliteBackend(const QString& databasePath, int busyWaitMs)
    : m_databasePath(databasePath), m_busyWaitMs(busyWaitMs)
{
    Open();
}

SqliteBackend::~SqliteBackend()
{
    Close();
}

void SqliteBackend::Open()
{
    m_openError = OpenFailure();
    if (!m_openError.isEmpty()) Close();
}

QString SqliteBackend::OpenFailure()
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
        failure = MissingTables();
        return failure.isEmpty() ? UpgradeFailure() : failure;
    } catch (const DatabaseError& error) {
        Close();
        if (!CanOpenUnchanging(error)) return ReadFailure(m_databasePath, error);
    }
    failure = Attach(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, UnchangingUri(m_databasePath));
    if (!failure.isEmpty()) return failure;
    try {
        failure = MissingTables();
        if (failure.isEmpty()) ReadOlderListAsOwn();
        return failure;
    } catch (const DatabaseError& error) {
        return ReadFailure(m_databasePath, error);
    }
}

QString SqliteBackend::Attach(int openFlags, const QByteArray& name)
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

void SqliteBackend::UseRollbackJournal()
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

// A write-ahead file without its log, in a folder where no log can be made, can be
// written by no one: read as unchanging, it shows all its rows.
bool SqliteBackend::CanOpenUnchanging(const DatabaseError& error) const
{
    return (error.EngineCode() & 0xFF) == SQLITE_READONLY
           && HeaderJournalKind(m_databasePath) == JournalKind::WriteAhead
           && !QFileInfo::exists(m_databasePath + QStringLiteral("-wal"));
}

void SqliteBackend::Close()
{
    FinalizeStatements();
    if (m_connection) sqlite3_close(m_connection);
    m_connection = nullptr;
}

void SqliteBackend::FinalizeStatements()
{
    for (const Prepared& prepared : std::as_const(m_statements)) sqlite3_finalize(prepared.statement);
    m_statements.clear();
}

const SqliteBackend::Prepared& SqliteBackend::PreparedStatement(const QString& sql)
{
    sqlite3* connection = Connection();
    if (const auto cached = m_statements.constFind(sql); cached != m_statements.cend()) {
        sqlite3_reset(cached->statement);
        sqlite3_clear_bindings(cached->statement);
        return *cached;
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
    return *m_statements.insert(sql, Prepared{statement, ParameterIndexes(statement)});
}

// The tables checked by name; the list of the missing ones, for the user.
QString SqliteBackend::MissingTables() const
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
    for (const QString& table : SchoolTables())
        if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
    if (missing.isEmpty()) return QString();
    return QStringLiteral("V datoteki baze podatkov »%1« manjkajo tabele: %2.")
        .arg(ShownPath(m_databasePath), missing.join(QStringLiteral(", ")));
}

sqlite3* SqliteBackend::Connection()
{
    // A file that was missing or locked may be there by now.
    if (!m_connection) Open();
    if (!m_connection) throw DatabaseError(m_openError);
    return m_connection;
}

qint64 SqliteBackend::LastInsertId()
{
    return sqlite3_last_insert_rowid(Connection());
}

qint64 SqliteBackend::ChangedRows()
{
    return sqlite3_changes64(Connection());
}

void SqliteBackend::EnsureOpen()
{
    Connection();
}

QueryResult SqliteBackend::Run(const QString& sql, const std::vector<QueryParameter>& parameters, bool keepRows)
{
    sqlite3* connection = Connection();
    const Prepared& prepared = PreparedStatement(sql);
    const StatementReset reset{prepared.statement};
    BindParameters(connection, prepared.statement, prepared.indexByName, parameters);
    QueryResult result = ReadAll(prepared.statement);
    return keepRows ? result : QueryResult();
}

void SqliteBackend::Stream(const QString& sql, const std::vector<QueryParameter>& parameters, const RowVisit& onRow)
{
    sqlite3* connection = Connection();
    const Prepared& prepared = PreparedStatement(sql);
    sqlite3_stmt* statement = prepared.statement;
    const StatementReset reset{statement};
    BindParameters(connection, statement, prepared.indexByName, parameters);
    // As in ReadAll: the names are read after the first step.
    int rc = sqlite3_step(statement);
    QueryResult columns;
    ReadColumns(statement, columns);
    const StatementCells cells(statement);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) onRow(columns, cells);
    if (rc != SQLITE_DONE) ThrowEngineError(connection);
}

void SqliteBackend::Begin()
{
    // The write lock at once: a transaction never fails half-way for want of it.
    Execute(Connection(), "BEGIN IMMEDIATE");
}

void SqliteBackend::HoldTables(const QStringList&)
{
    // The transaction's write lock, taken at its start, already holds the whole file.
}

void SqliteBackend::BeginSnapshot()
{
    // A read transaction sees the file as its first read found it.
    Execute(Connection(), "BEGIN DEFERRED");
}

void SqliteBackend::Commit()
{
    Execute(Connection(), "COMMIT");
}

void SqliteBackend::Rollback() noexcept
{
    if (m_connection) sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Files made before the tables had versions read 0: they hold the first version.
bool SqliteBackend::InTransaction() const
{
    return m_connection && !sqlite3_get_autocommit(m_connection);
}

int SqliteBackend::SchemaVersion()
{
    return int(ScalarInteger(Connection(), "PRAGMA user_version"));
}

void SqliteBackend::RunSchemaStatement(const QString& ddl)
{
    Execute(Connection(), ddl.toUtf8().constData());
}

void SqliteBackend::SetSchemaVersion(int version)
{
    Execute(Connection(), (QByteArray("PRAGMA user_version = ") + QByteArray::number(version)).constData());
}

qint64 SqliteBackend::KeyCounter(const QString& table)
{
    const Prepared& prepared = PreparedStatement(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :TABLE"));
    sqlite3_stmt* statement = prepared.statement;
    const StatementReset reset{statement};
    BindParameters(m_connection, statement, prepared.indexByName, {{QStringLiteral("TABLE"), table}});
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(statement, 0);
    if (rc != SQLITE_DONE) ThrowEngineError(m_connection);
    return 0;
}

void SqliteBackend::SetKeyCounter(const QString& table, qint64 value)
{
    for (const char* sql : {"DELETE FROM sqlite_sequence WHERE name = :TABLE",
                            "INSERT INTO sqlite_sequence (name, seq) VALUES (:TABLE, :SEQ)"}) {
        const Prepared& prepared = PreparedStatement(QString::fromLatin1(sql));
        sqlite3_stmt* statement = prepared.statement;
        const StatementReset reset{statement};
        std::vector<QueryParameter> parameters = {{QStringLiteral("TABLE"), table}};
        if (sqlite3_bind_parameter_count(statement) == 2) parameters.push_back({QStringLiteral("SEQ"), value});
        BindParameters(m_connection, statement, prepared.indexByName, parameters);
        if (sqlite3_step(statement) != SQLITE_DONE) ThrowEngineError(m_connection);
    }
}

QString SqliteBackend::Shown() const
{
    return ShownPath(m_databasePath);
}

// A file of older tables gets the newer ones; a file that cannot be written is
// read as it is. A file of newer tables than this program knows is not used.
QString SqliteBackend::UpgradeFailure()
{
    const int version = SchemaVersion();
    if (version > CurrentSchemaVersion())
        return QStringLiteral("Datoteko baze podatkov »%1« je uredila novejša različica programa Veltrano "
                              "(različica tabel %2, ta program pozna do %3); uporabite novejši program.")
            .arg(ShownPath(m_databasePath))
            .arg(version)
            .arg(CurrentSchemaVersion());
    if (version >= CurrentSchemaVersion()) return QString();
    try {
        UpgradeSchema(*this);
    } catch (const DatabaseError& error) {
        if ((error.EngineCode() & 0xFF) != SQLITE_READONLY) throw;
        ReadOlderListAsOwn();
    }
    return QString();
}

void SqliteBackend::ReadOlderListAsOwn()
{
    if (SchemaVersion() >= kOwnListsSchemaVersion) return;
    // A temporary view is found before the file's table of the same name; the file
    // itself is not changed. The user's name is quoted as SQL text.
    QString owner = UserName();
    owner.replace(u'\'', QStringLiteral("''"));
    Execute(m_connection, QStringLiteral("CREATE TEMP VIEW ListBoxFeed AS SELECT '%1' AS Owner, StudentID, "
                                         "ListBoxPosition FROM main.ListBoxFeed")
                              .arg(owner)
                              .toUtf8()
                              .constData());
}

QString SqliteBackend::UserName()
{
    return SystemUserName();
}
