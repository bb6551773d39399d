/*
 * Tries the candidates in order and returns the first that is a regular file, so a folder of that
 * name is passed over.
 */
#include "startup/HelpFileLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FindHelpFile(const QString& workingFolder, const QString& programFolder)
{
    const QString name = QStringLiteral("veltrano.HLP");
    const QString inWorkingFolder = QDir(workingFolder).filePath(name);
    const QDir program(programFolder);
    for (const QString& path :
         {inWorkingFolder, program.filePath(name), program.filePath(QStringLiteral("../share/veltrano/") + name)}) {
        // cleanPath folds the "..": /opt/bin/../share/veltrano becomes /opt/share/veltrano.
        if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
    }
    return inWorkingFolder;
}

QString FindHelpFile()
{
    return FindHelpFile(QDir::currentPath(), QCoreApplication::applicationDirPath());
}
