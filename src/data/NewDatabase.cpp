#include "data/NewDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DemoSchool.h"
#include "data/ReferenceRows.h"
#include "data/SchemaText.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

void RemoveWithCompanions(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

void ExecuteScript(sqlite3* connection, const QByteArray& script)
{
    char* message = nullptr;
    if (sqlite3_exec(connection, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(connection));
        sqlite3_free(message);
        throw DatabaseError(text, sqlite3_extended_errcode(connection));
    }
}

void FillRows(const QString& path, bool demo)
{
    TPodatki podatki(path);
    Transaction transaction(podatki);
    InsertReferenceRows(podatki);
    if (demo) InsertDemoSchool(podatki);
    transaction.Commit();
}

} // namespace

void CreateSchema(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Datoteka »%1« že obstaja; ne bo prepisana.").arg(QDir::toNativeSeparators(path)));
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owned(connection, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče narediti: %2")
                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errstr(rc))));
    ExecuteScript(connection, "PRAGMA journal_mode = WAL;");
    ExecuteScript(connection, SchemaSql().toUtf8());
}

void CreateDatabaseFile(const QString& path, bool demo)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Datoteka »%1« že obstaja; ne bo prepisana.").arg(QDir::toNativeSeparators(path)));
    // Built under a working name and renamed at the end, so a failure leaves nothing.
    const QString workingPath = path + QStringLiteral(".new");
    RemoveWithCompanions(workingPath);
    try {
        CreateSchema(workingPath);
        FillRows(workingPath, demo);
    } catch (...) {
        RemoveWithCompanions(workingPath);
        throw;
    }
    if (!QFile::rename(workingPath, path)) {
        RemoveWithCompanions(workingPath);
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče shraniti.").arg(QDir::toNativeSeparators(path)));
    }
}
