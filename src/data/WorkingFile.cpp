#include "data/WorkingFile.h"

#include "data/DatabaseError.h"
#include "text/FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// A file or a symlink (even one that points nowhere) stands at path.
bool SomethingStandsAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString CreateWorkingFile(const QString& path)
{
    const QFileInfo target(path);
    // Named unlike any database or backup, so nobody opens a half-made one.
    QTemporaryFile working(target.absoluteDir().filePath(QStringLiteral(".vt-nedokoncano-XXXXXX.tmp")));
    working.setAutoRemove(false);
    if (!working.open())
        throw DatabaseError(
            QStringLiteral("Datoteke »%1« ni mogoče narediti: %2.")
                .arg(QDir::toNativeSeparators(path), FileWriteProblem(working.fileTemplate(), working)));
    // Created for its owner alone, before the first byte goes in.
    working.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return working.fileName();
}

void PublishWorkingFile(const QString& workingPath, const QString& path)
{
    if (SomethingStandsAt(path))
        throw DatabaseError(
            QStringLiteral("Datoteka »%1« že obstaja; ne bo prepisana.").arg(QDir::toNativeSeparators(path)));
    if (!QFile::rename(workingPath, path))
        throw DatabaseError(QStringLiteral("Datoteke »%1« ni mogoče shraniti.").arg(QDir::toNativeSeparators(path)));
}
