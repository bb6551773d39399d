/*
 * Builds a database file in a temporary folder and opens it, throwing when the folder or the
 * opened database is not usable. The order is fixed: the folder, then the file in it, then
 * TPodatki on that file. Exec and ScalarInteger each use a Query of their own on it.
 */
#include "TempDatabase.h"

#include "data/DemoSchool.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <stdexcept>

TempDatabase::TempDatabase(Content content)
{
    if (!m_folder.isValid()) throw std::runtime_error("no temporary folder");
    if (content == Content::TablesOnly) {
        CreateSchema(Path());
    } else {
        CreateDatabaseFile(Path(), content == Content::DemoSchool);
    }
    m_podatki = std::make_unique<TPodatki>(Path());
    if (!m_podatki->IsOpen()) throw std::runtime_error(m_podatki->OpenError().toStdString());
}

QString TempDatabase::Path() const
{
    return m_folder.filePath(QStringLiteral("vt.mdb"));
}

void TempDatabase::Exec(const QString& sql)
{
    Query query(*m_podatki);
    query.SetSql(sql);
    query.Execute();
}

qint64 TempDatabase::ScalarInteger(const QString& sql)
{
    Query query(*m_podatki);
    query.SetSql(sql);
    query.Open();
    // Reads the first column by the name the result gives it, so the SQL needs no alias.
    return query.ReadInteger(query.ColumnNames().value(0));
}
