#include "text/FileProblem.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace {

const QString kIsFolder = QStringLiteral("to je mapa, ne datoteka");

QString ShownFolder(const QFileInfo& info)
{
    return QDir::toNativeSeparators(info.absolutePath());
}

} // namespace

QString FileReadProblem(const QString& path, const QFileDevice& file)
{
    const QFileInfo info(path);
    if (info.isDir()) return kIsFolder;
    if (!info.exists()) return QStringLiteral("datoteka ne obstaja");
    if (!info.isReadable()) return QStringLiteral("ni dovoljenja za branje datoteke");
    return file.errorString();
}

QString FileWriteProblem(const QString& path, const QFileDevice& file)
{
    const QFileInfo info(path);
    if (info.isDir()) return kIsFolder;
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return QStringLiteral("mapa %1 ne obstaja").arg(ShownFolder(info));
    if (!folder.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("ni dovoljenja za pisanje v mapo %1").arg(ShownFolder(info));
    if (file.error() == QFileDevice::ResourceError) return QStringLiteral("na disku ni dovolj prostora");
    return file.errorString();
}
