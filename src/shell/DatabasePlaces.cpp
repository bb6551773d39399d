/*
 * Lists where a database may lie and keeps a note of the one last used. LookedAt puts the
 * candidates in order and Find takes the first that is a server location or an existing file.
 * Remember writes the note that Remembered reads back, so it changes what both yield on later
 * calls.
 */
#include "shell/DatabasePlaces.h"

#include "data/ServerLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kDatabaseName = QStringLiteral("vt.mdb");
const QString kRememberedKey = QStringLiteral("database/path");

} // namespace

DatabasePlaces::DatabasePlaces(QString workingFolder, QString dataFolder, QString rememberFile)
    : m_workingFolder(std::move(workingFolder)), m_dataFolder(std::move(dataFolder)),
      m_rememberFile(std::move(rememberFile))
{
}

DatabasePlaces DatabasePlaces::Standard()
{
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return DatabasePlaces(QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                          QDir(configFolder).filePath(QStringLiteral("veltrano.conf")));
}

QStringList DatabasePlaces::LookedAt() const
{
    QStringList paths{QDir(m_workingFolder).filePath(kDatabaseName)};
    const QString remembered = Remembered();
    // Compared as text: a note spelt just like a listed path is not added twice.
    if (!remembered.isEmpty() && !paths.contains(remembered)) paths << remembered;
    if (!paths.contains(NewDatabasePath())) paths << NewDatabasePath();
    return paths;
}

std::optional<QString> DatabasePlaces::Find() const
{
    // The order decides: a vt.mdb in the working folder wins over the remembered database.
    for (const QString& path : LookedAt())
        if (IsServerLocation(path) || QFileInfo(path).isFile()) return path;
    return std::nullopt;
}

QString DatabasePlaces::NewDatabasePath() const
{
    return QDir(m_dataFolder).filePath(kDatabaseName);
}

bool DatabasePlaces::Remember(const QString& path) const
{
    // The note's folder may not exist yet at a first start.
    if (!QDir().mkpath(QFileInfo(m_rememberFile).absolutePath())) return false;
    QSettings note(m_rememberFile, QSettings::IniFormat);
    // A server is remembered as its address, never with a password.
    note.setValue(kRememberedKey, IsServerLocation(path) ? WithoutPassword(path) : QFileInfo(path).absoluteFilePath());
    // Written out at once, so that status() below tells of a failed write too.
    note.sync();
    return note.status() == QSettings::NoError;
}

QString DatabasePlaces::Remembered() const
{
    if (!QFileInfo::exists(m_rememberFile)) return QString();
    const QSettings note(m_rememberFile, QSettings::IniFormat);
    return note.value(kRememberedKey).toString();
}
