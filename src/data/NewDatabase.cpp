#include "data/NewDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DatabaseFiles.h"
#include "data/DemoSchool.h"
#include "data/ReferenceRows.h"
#include "data/SchemaSteps.h"
#include "data/SchemaText.h"
#include "data/Transaction.h"
#include "data/WorkingFile.h"
#include "text/FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// The first tables and every later step, as an upgraded file has them.
QString NewestSchemaScript()
{
    QString script = SchemaSql();
    for (const SchemaStep& step : SchemaSteps())
        for (const QString& statement : step.statements) script += u'\n' + statement + u';';
    return script + QStringLiteral("\nPRAGMA user_version = %1;").arg(CurrentSchemaVersion());
}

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
        const int code = sqlite3_extended_errcode(connection);
        throw DatabaseError(
            QStringLiteral("Nove baze ni bilo mogoče narediti: %1.").arg(DatabaseError::EngineReason(code, text)), code,
            text);
    }
}

void FillRows(const QString& path, const std::function<void(TPodatki&)>& fill)
{
    TPodatki podatki(path);
    if (!podatki.IsOpen()) throw DatabaseError(podatki.OpenError());
    Transaction transaction(podatki);
    fill(podatki);
    transaction.Commit();
}

// Pupils' names and phone numbers: readable by the owner only from the first byte.
void CreateOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče narediti: %2.")
                                .arg(QDir::toNativeSeparators(path), FileWriteProblem(path, file)));
}

// The tables, into an empty file.
void WriteSchema(const QString& path)
{
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owned(connection, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče narediti: %2")
                                .arg(QDir::toNativeSeparators(path),
                                     DatabaseError::EngineReason(rc, QString::fromUtf8(sqlite3_errstr(rc)))));
    ExecuteScript(connection, "PRAGMA journal_mode = DELETE;");
    // One commit for all the tables: whole or not at all, and one flush to the disk.
    ExecuteScript(connection, "BEGIN;\n" + NewestSchemaScript().toUtf8() + "\nCOMMIT;");
}

} // namespace

// The engine would take a companion file left by another database as this one's:
// an old log's pages would be replayed into the new file.
void RefuseNewFileAt(const QString& path)
{
    // A symlink would have the file made wherever it points, even where it points nowhere yet.
    if (QFileInfo(path).isSymLink())
        throw DatabaseError(QStringLiteral("»%1« je simbolna povezava; nova baza bo narejena le kot navadna datoteka.")
                                .arg(QDir::toNativeSeparators(path)));
    if (QFileInfo::exists(path))
        throw DatabaseError(
            QStringLiteral("Datoteka »%1« že obstaja; ne bo prepisana.").arg(QDir::toNativeSeparators(path)));
    const QStringList companions = CompanionFiles(path);
    if (!companions.isEmpty())
        throw DatabaseError(QStringLiteral("Poleg »%1« stoji datoteka »%2« druge baze; nova baza bi jo prevzela. "
                                           "Premaknite jo drugam in poskusite znova.")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(companions.first())));
}

void CreateEmptyDatabaseFile(const QString& path)
{
    RefuseNewFileAt(path);
    CreateOwnerOnlyFile(path);
}

void CreateSchema(const QString& path)
{
    CreateEmptyDatabaseFile(path);
    WriteSchema(path);
}

void CreateDatabaseFile(const QString& path, bool demo)
{
    CreateDatabaseFileWith(path, [demo](TPodatki& podatki) {
        InsertReferenceRows(podatki);
        if (demo) InsertDemoSchool(podatki);
    });
}

void CreateDatabaseFileWith(const QString& path, const std::function<void(TPodatki&)>& fill)
{
    RefuseNewFileAt(path);
    // Built under a working name of its own and renamed at the end, so a failure
    // leaves nothing, and no file that was there before is touched.
    const QString workingPath = CreateWorkingFile(path);
    try {
        WriteSchema(workingPath);
        FillRows(workingPath, fill);
        PublishWorkingFile(workingPath, path);
    } catch (...) {
        RemoveWithCompanions(workingPath);
        throw;
    }
}
