#include "text/FileProblem.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

const QString kIsFolder = QStringLiteral("to je mapa, ne datoteka");
// A file that is there and may be used, yet will not open, is most often held by another program.
const QString kHeld = QStringLiteral("datoteko ima morda odprto ali zaklenjeno drug program");
const QString kTooManyOpen = QStringLiteral("odprtih je preveč datotek; zaprite kakšen program in poskusite znova");

QString ShownFolder(const QFileInfo& info)
{
    return QDir::toNativeSeparators(info.absolutePath());
}

// The file's own rights for its owner, its group and the others; the "user" rights
// Qt gives are the system's answer for this program, which for an administrator's
// program says yes where the rights say no to all.
constexpr QFileDevice::Permissions kAnyRead = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                               | QFileDevice::WriteOther;

// Refused when the system says no, or when the rights give it to nobody.
bool MayRead(const QFileInfo& info)
{
    return info.isReadable() && (info.permissions() & kAnyRead);
}

bool MayWrite(const QFileInfo& info)
{
    return info.isWritable() && (info.permissions() & kAnyWrite);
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
    if (!MayRead(info)) return QStringLiteral("ni dovoljenja za branje datoteke");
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
    if (info.exists() && !MayWrite(info)) return QStringLiteral("ni dovoljenja za pisanje v datoteko");
    // A new file, or a whole one written beside the old and renamed, needs the folder.
    const bool needsFolder = !info.exists() || qobject_cast<const QSaveFile*>(&file) != nullptr;
    if (needsFolder && !MayWrite(folder))
        return QStringLiteral("ni dovoljenja za pisanje v mapo %1").arg(ShownFolder(info));
    if (DiskFull(info, file, bytesWanted)) return QStringLiteral("na disku ni več prostora");
    // Only a file that is there can be held by another program.
    if (file.error() == QFileDevice::OpenError && info.exists()) return kHeld;
    return QStringLiteral("pisanje se je ustavilo zaradi napake diska ali omrežja");
}
