#pragma once

#include "data/DataModuleUnit.h"

#include <QTemporaryDir>
#include <memory>

// A fresh database file in its own temporary folder, with the reference rows
// (and, on request, the demo school), opened through the data module.
class TempDatabase {
public:
    enum class Content { ReferenceRows, DemoSchool, TablesOnly };
    explicit TempDatabase(Content content = Content::ReferenceRows);

    TPodatki& Podatki() { return *m_podatki; }
    QString Path() const;
    QString Folder() const { return m_folder.path(); }
    // Runs one statement (test set-up and checks).
    void Exec(const QString& sql);
    qint64 ScalarInteger(const QString& sql);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TPodatki> m_podatki;
};
