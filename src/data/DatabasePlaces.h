#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where the program looks for its database when no file is named on the command
// line: vt.mdb in the working folder, the file chosen at an earlier start, and
// vt.mdb in the user's data folder, in that order. The settings file and the
// promotion's safety copies then stand beside whichever file is used; a server
// remembered at an earlier start is used as it is (see TPodatki::SettingsFolder).
class DatabasePlaces {
public:
    DatabasePlaces(QString workingFolder, QString dataFolder, QString rememberFile);
    // The working folder, the user's data folder (on Linux ~/.local/share/Veltrano)
    // and the note in the user's configuration folder (~/.config/Veltrano). The
    // folders follow the application's name, which every Veltrano program sets to
    // "Veltrano", so that the program and its tools find the same database.
    static DatabasePlaces Standard();

    // The first of the places that holds a file; none when every one is empty.
    std::optional<QString> Find() const;
    // Every path looked at, in order, for telling the user.
    QStringList LookedAt() const;

    // vt.mdb in the user's data folder: where a new database goes.
    QString NewDatabasePath() const;
    QString DataFolder() const { return m_dataFolder; }
    // Keeps path for the next start; false when the note cannot be written.
    bool Remember(const QString& path) const;
    // The path kept by Remember, empty when there is none.
    QString Remembered() const;

private:
    QString m_workingFolder;
    QString m_dataFolder;
    QString m_rememberFile;
};
