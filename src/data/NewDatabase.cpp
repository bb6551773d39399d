#include "data/NewDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DatabaseFiles.h"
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

// The engine would take a companion file left by another database as this one's:
// an old log's pages would be replayed into the new file.
void RefuseToOverwrite(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Datoteka »%1« že obstaja; ne bo prepisana.").arg(QDir::toNativeSeparators(path)));
    const QStringList companions = CompanionFiles(path);
    if (!companions.isEmpty())
        throw DatabaseError(QStringLiteral("Poleg »%1« stoji datoteka »%2« druge baze; nova baza bi jo prevzela. "
                                           "Premaknite jo drugam in poskusite znova.")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(companions.first())));
}

// Pupils' names and phone numbers: readable by the owner only from the first byte.
void CreateOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče narediti: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

void CreateEmptyDatabaseFile(const QString& path)
{
    RefuseToOverwrite(path);
    CreateOwnerOnlyFile(path);
}

void CreateSchema(const QString& path)
{
    CreateEmptyDatabaseFile(path);
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owned(connection, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče narediti: %2")
                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errstr(rc))));
    ExecuteScript(connection, "PRAGMA journal_mode = DELETE;");
    // One commit for all the tables: whole or not at all, and one flush to the disk.
    ExecuteScript(connection, "BEGIN;\n" + SchemaSql().toUtf8() + "\nCOMMIT;");
}

void CreateDatabaseFile(const QString& path, bool demo)
{
    RefuseToOverwrite(path);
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
