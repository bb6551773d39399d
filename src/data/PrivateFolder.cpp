#include "data/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool MakePrivateFolder(const QString& path)
{
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    QString folder = target;
    // A dangling symlink is not missing: making a folder there would follow it.
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& each : missing) {
        // Another process may make it meanwhile; a folder there is all that counts.
        if (!QDir().mkdir(each, ownerOnly) && !QFileInfo(each).isDir()) return false;
    }
    return QFileInfo(target).isDir();
}
