#pragma once

#include "Backend.h"
#include "data/DataModuleUnit.h"

#include <QTemporaryDir>
#include <memory>

// A fresh database in its own temporary folder (a file there, or a database of
// the test cluster), with the reference rows (and, on request, the demo school),
// opened through the data module.
class TempDatabase {
public:
    enum class Content { ReferenceRows, DemoSchool, TablesOnly };
    explicit TempDatabase(Content content = Content::ReferenceRows, Backend backend = Backend::File);
    explicit TempDatabase(Backend backend) : TempDatabase(Content::ReferenceRows, backend) {}
    ~TempDatabase();

    TPodatki& Podatki() { return *m_podatki; }
    // The file's path or the server database's connection words.
    QString Path() const;
    QString Folder() const { return m_folder.path(); }
    Backend Kind() const { return m_backend; }
    // The server database's name; empty for a file.
    QString ServerDatabase() const { return m_serverDatabase; }
    // Runs one statement (test set-up and checks).
    void Exec(const QString& sql);
    qint64 ScalarInteger(const QString& sql);

private:
    QTemporaryDir m_folder;
    Backend m_backend;
    QString m_serverDatabase;
    std::unique_ptr<TPodatki> m_podatki;
};
