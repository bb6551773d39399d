/*
 * Looks at a database file and its companions from outside, without starting the engine. One
 * function reads the journal mode from the file's header; the others test for companion files by
 * name and size. The foreign-log check joins both sources: a log counts as foreign only when it is
 * long enough to hold a page and the header says rollback. No function here writes, and a file
 * that can't be read gives Unknown instead of an error.
 */
#include "data/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The header's write and read format versions: 1 rollback journal, 2 write-ahead log.
constexpr int kWriteVersionOffset = 18;
// A file shorter than the full header, such as an empty one, is reported as Unknown.
constexpr int kHeaderSize = 100;
// sizeof counts the closing zero byte too, so the comparison covers 16 bytes, not 15.
constexpr char kMagic[] = "SQLite format 3";
// A log no longer than its own header holds no page that could be replayed.
constexpr qint64 kLogHeaderSize = 32;

} // namespace

JournalKind HeaderJournalKind(const QString& databasePath)
{
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly)) return JournalKind::Unknown;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return JournalKind::Unknown;
    const char writeVersion = header.at(kWriteVersionOffset);
    const char readVersion = header.at(kWriteVersionOffset + 1);
    // Both bytes must agree; a mixed pair such as 2 and 1 falls through to Unknown.
    if (writeVersion == 1 && readVersion == 1) return JournalKind::Rollback;
    if (writeVersion == 2 && readVersion == 2) return JournalKind::WriteAhead;
    return JournalKind::Unknown;
}

QStringList CompanionFiles(const QString& databasePath)
{
    QStringList present;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = databasePath + QLatin1String(suffix);
        if (QFileInfo::exists(companion)) present << companion;
    }
    return present;
}

bool HasForeignWriteAheadLog(const QString& databasePath)
{
    const QFileInfo log(databasePath + QStringLiteral("-wal"));
    // Unknown does not count as rollback, so a log beside an unreadable file is not called
    // foreign.
    return log.exists() && log.size() > kLogHeaderSize && HeaderJournalKind(databasePath) == JournalKind::Rollback;
}

QString UnfinishedWorkFile(const QString& databasePath)
{
    const QFileInfo journal(databasePath + QStringLiteral("-journal"));
    // The rollback journal is tested first, so its path is returned when both files hold work. An
    // empty journal has nothing to roll back.
    if (journal.exists() && journal.size() > 0) return journal.filePath();
    const QFileInfo log(databasePath + QStringLiteral("-wal"));
    if (log.exists() && log.size() > kLogHeaderSize) return log.filePath();
    return QString();
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
