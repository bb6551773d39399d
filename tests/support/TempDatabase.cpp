/*
 * Builds a fresh database for one test and opens it through TPodatki. On the server it is a copy
 * of the cluster template that matches the content; otherwise it is a file made in the temporary
 * folder. Both ways meet in Path(), which the constructor uses to connect, so the database must
 * exist and m_serverDatabase be set before that.
 */
#include "TempDatabase.h"

#include "PostgresCluster.h"

#include "data/DemoSchool.h"
#include "data/NewDatabase.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <stdexcept>

namespace {

const char* TemplateOf(TempDatabase::Content content)
{
    switch (content) {
    case TempDatabase::Content::TablesOnly: return PostgresCluster::kTablesTemplate;
    case TempDatabase::Content::DemoSchool: return PostgresCluster::kDemoTemplate;
    default: return PostgresCluster::kReferenceTemplate;
    }
}

} // namespace

TempDatabase::TempDatabase(Content content, Backend backend) : m_backend(backend)
{
    if (!m_folder.isValid()) throw std::runtime_error("no temporary folder");
    if (backend == Backend::Server) {
        // This computer's files that go with a server (safety copies, settings) stay in the test's folder.
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toUtf8());
        m_serverDatabase = PostgresCluster::Shared().CreateDatabase(QString::fromLatin1(TemplateOf(content)));
    } else if (content == Content::TablesOnly) {
        CreateSchema(Path());
    } else {
        CreateDatabaseFile(Path(), content == Content::DemoSchool);
    }
    m_podatki = std::make_unique<TPodatki>(Path());
    if (!m_podatki->IsOpen()) throw std::runtime_error(m_podatki->OpenError().toStdString());
}

TempDatabase::~TempDatabase()
{
    // Our own connection closes first, so that DropDatabase does not have to cut it off. The catch
    // below keeps an exception from leaving the destructor, which would end the test program.
    m_podatki.reset();
    if (!m_serverDatabase.isEmpty()) {
        try {
            PostgresCluster::Shared().DropDatabase(m_serverDatabase);
        } catch (const std::exception&) {
            // The cluster takes it along when it is removed.
        }
    }
}

QString TempDatabase::Path() const
{
    if (m_backend == Backend::Server) return PostgresCluster::Shared().Location(m_serverDatabase);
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
    // Takes the first column by whatever name the engine gave it, so a SELECT COUNT(*) needs no
    // alias.
    return query.ReadInteger(query.ColumnNames().value(0));
}
