/*
 * Looks for the help file in the working folder, beside the program and in the share folder;
 * failing all, returns the working folder's path for the caller to report.
 */
#include "shell/HelpFileLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FindHelpFile()
{
    const QString name = QStringLiteral("veltrano.HLP");
    const QString inWorkingFolder = QDir::current().filePath(name);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& path : {inWorkingFolder, programFolder.filePath(name),
                                programFolder.filePath(QStringLiteral("../share/veltrano/") + name)}) {
        if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
    }
    return inWorkingFolder;
}
