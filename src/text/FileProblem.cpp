#include "text/FileProblem.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString kIsFolder = QStringLiteral("to je mapa, ne datoteka");
// A file that is there and may be used, yet will not open, is most often held by another program.
const QString kHeld = QStringLiteral("datoteko ima morda odprto ali zaklenjeno drug program");
const QString kTooManyOpen = QStringLiteral("odprtih je preveč datotek; zaprite kakšen program in poskusite znova");

QString ShownFolder(const QFileInfo& info)
{
    return QDir::toNativeSeparators(info.absolutePath());
}

enum class Access { Read, Write };

// Asked with the rights the program acts with: the access() behind QFileInfo uses the
// real user's, which differ for a program started through sudo or as a service.
bool May(Access access, const QFileInfo& info)
{
#ifdef Q_OS_UNIX
    const int mode = access == Access::Read ? R_OK : W_OK;
    return faccessat(AT_FDCWD, QFile::encodeName(info.absoluteFilePath()).constData(), mode, AT_EACCESS) == 0;
#else
    return access == Access::Read ? info.isReadable() : info.isWritable();
#endif
}

bool DiskFull(const QFileInfo& info, const QFileDevice& file, qint64 bytesWanted)
{
    if (file.error() == QFileDevice::ResourceError) return true;
    const QStorageInfo disk(info.absolutePath());
    return disk.isValid() && disk.isReady() && disk.bytesAvailable() < bytesWanted;
}

} // namespace

QString FileReadProblem(const QString& path, const QFileDevice& file)
{
    const QFileInfo info(path);
    if (info.isDir()) return kIsFolder;
    if (!info.exists()) return QStringLiteral("datoteka ne obstaja");
    if (!May(Access::Read, info)) return QStringLiteral("ni dovoljenja za branje datoteke");
    if (file.error() == QFileDevice::ResourceError) return kTooManyOpen;
    if (file.error() == QFileDevice::OpenError) return kHeld;
    return QStringLiteral("branje se je ustavilo zaradi napake diska ali omrežja");
}

QString FileWriteProblem(const QString& path, const QFileDevice& file, qint64 bytesWanted)
{
    const QFileInfo info(path);
    if (info.isDir()) return kIsFolder;
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return QStringLiteral("mapa %1 ne obstaja").arg(ShownFolder(info));
    if (info.exists() && !May(Access::Write, info)) return QStringLiteral("ni dovoljenja za pisanje v datoteko");
    // A new file, or a whole one written beside the old and renamed, needs the folder.
    const bool needsFolder = !info.exists() || qobject_cast<const QSaveFile*>(&file) != nullptr;
    if (needsFolder && !May(Access::Write, folder))
        return QStringLiteral("ni dovoljenja za pisanje v mapo %1").arg(ShownFolder(info));
    if (DiskFull(info, file, bytesWanted)) return QStringLiteral("na disku ni več prostora");
    // Only a file that is there can be held by another program.
    if (file.error() == QFileDevice::OpenError && info.exists()) return kHeld;
    return QStringLiteral("pisanje se je ustavilo zaradi napake diska ali omrežja");
}
