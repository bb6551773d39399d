#include "data/DatabaseCopy.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/SchoolCopy.h"
#include "data/WorkingFile.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

[[noreturn]] void Fail(const QString& copyPath, const QString& reason)
{
    throw DatabaseError(QStringLiteral("Varnostne kopije baze »%1« ni mogoče narediti: %2")
                            .arg(QDir::toNativeSeparators(copyPath), reason));
}

// The engine's failure, in the user's words where there are some.
QString Reason(sqlite3* connection)
{
    return DatabaseError::EngineReason(sqlite3_extended_errcode(connection),
                                       QString::fromUtf8(sqlite3_errmsg(connection)));
}

QString Reason(int engineCode)
{
    return DatabaseError::EngineReason(engineCode, QString::fromUtf8(sqlite3_errstr(engineCode)));
}

Connection OpenEmptyFile(const QString& workingPath, const QString& copyPath)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(workingPath.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection copy(raw, &sqlite3_close);
    if (rc != SQLITE_OK) Fail(copyPath, raw ? Reason(raw) : Reason(rc));
    // The backup's last commit reaches the disk before the copy gets its name.
    if (sqlite3_exec(copy.get(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(copyPath, Reason(copy.get()));
    return copy;
}

// All pages in one step: the copy is one state of the file, never a mix.
void CopyPages(sqlite3* source, sqlite3* copy, const QString& copyPath)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) Fail(copyPath, Reason(copy));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) Fail(copyPath, Reason(stepped));
    if (finished != SQLITE_OK) Fail(copyPath, Reason(copy));
}

// The copy keeps no journal beside it, whatever mode the original runs in.
void MakeSingleFile(sqlite3* copy, const QString& copyPath)
{
    if (sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(copyPath, Reason(copy));
}

void RemovePartialCopy(const QString& workingPath)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(workingPath + QLatin1String(suffix));
}

// The pages go to a file of a working name: a copy cut short by a crash or a power
// cut never stands under a backup's name, where a user would restore it in good faith.
void CopyUnderWorkingName(sqlite3* source, const QString& workingPath, const QString& copyPath)
{
    Connection copy = OpenEmptyFile(workingPath, copyPath);
    CopyPages(source, copy.get(), copyPath);
    MakeSingleFile(copy.get(), copyPath);
}

} // namespace

void CopyDatabase(TPodatki& podatki, const QString& copyPath)
{
    // From a server, the same whole copy that vt-db makes: a file any computer opens.
    if (podatki.IsServer()) {
        try {
            CopySchool(podatki, copyPath);
        } catch (const DatabaseError& error) {
            Fail(copyPath, error.Message());
        }
        return;
    }
    sqlite3* source = podatki.Connection();
    QString workingPath;
    // Pupils' names and phone numbers: the copy is the owner's alone, like the original.
    try {
        RefuseNewFileAt(copyPath);
        workingPath = CreateWorkingFile(copyPath);
    } catch (const DatabaseError& error) {
        Fail(copyPath, error.Message());
    }
    try {
        CopyUnderWorkingName(source, workingPath, copyPath);
        PublishWorkingFile(workingPath, copyPath);
    } catch (const DatabaseError&) {
        RemovePartialCopy(workingPath);
        throw;
    }
}
