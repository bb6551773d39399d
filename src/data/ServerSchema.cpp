#include "data/ServerSchema.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/DemoSchool.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "data/SchemaSteps.h"
#include "data/SchemaText.h"
#include "data/SchoolTables.h"
#include "data/ServerStatement.h"
#include "data/Transaction.h"

#include <QRegularExpression>

namespace {

QString WithoutComments(const QString& ddl)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    return QString(ddl).remove(comment).trimmed();
}

void RefuseDatabaseWithTables(TPodatki& podatki)
{
    QStringList quoted;
    for (const QString& table : SchoolTables()) quoted << u'\'' + table + u'\'';
    Query present(podatki);
    present.SetSql(QStringLiteral("SELECT COUNT(*) AS Present FROM pg_class WHERE relkind IN ('r', 'p') "
                                  "AND pg_table_is_visible(oid) AND relname IN (%1)")
                       .arg(quoted.join(u',')));
    present.Open();
    if (present.ReadInteger(QStringLiteral("Present")) > 0)
        throw DatabaseError(QStringLiteral("V bazi %1 že so tabele programa Veltrano; nova baza se naredi le v prazni "
                                           "bazi.")
                                .arg(podatki.Shown()));
}

} // namespace

QString ServerDdl(const QString& fileDdl)
{
    QString ddl = WithoutComments(fileDdl);
    ddl.replace(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("INTEGER GENERATED ALWAYS AS IDENTITY PRIMARY KEY"));
    return ServerStatement(ddl).Text();
}

QStringList ServerSchemaStatements()
{
    // Strength 2: letters and their marks count, letter case does not; equal names
    // are then ordered by ID. Such a collation is not deterministic, which LIKE
    // refuses, so it is named in ORDER BY only.
    QStringList statements = {
        QStringLiteral("CREATE COLLATION slovenian (provider = icu, locale = 'sl-u-ks-level2', deterministic = false)"),
        QStringLiteral("CREATE TABLE \"SchemaVersion\" (\"Version\" INTEGER NOT NULL)"),
        // Every role that may log in checks the version at start.
        QStringLiteral("GRANT SELECT ON \"SchemaVersion\" TO PUBLIC"),
        QStringLiteral("INSERT INTO \"SchemaVersion\" (\"Version\") VALUES (%1)").arg(kFirstSchemaVersion)};
    for (const QString& statement : SchemaSql().split(u';'))
        if (!WithoutComments(statement).isEmpty()) statements << statement;
    return statements;
}

void CreateServerTablesWith(const QString& location, const std::function<void(TPodatki&)>& fill)
{
    TPodatki podatki(location, TPodatki::kBusyWaitMs, TPodatki::Tables::Unchecked);
    if (!podatki.IsOpen()) throw DatabaseError(podatki.OpenError());
    RefuseDatabaseWithTables(podatki);
    // Tables and rows in one transaction: a failure leaves the database empty.
    Transaction transaction(podatki);
    DatabaseBackend& backend = podatki.Backend();
    for (const QString& statement : ServerSchemaStatements()) backend.RunSchemaStatement(statement);
    RunSchemaSteps(backend, kFirstSchemaVersion);
    fill(podatki);
    transaction.Commit();
}

void CreateServerTables(const QString& location)
{
    CreateServerTablesWith(location, [](TPodatki&) {});
}

void CreateServerDatabase(const QString& location, bool demo)
{
    CreateServerTablesWith(location, [demo](TPodatki& podatki) {
        InsertReferenceRows(podatki);
        if (demo) InsertDemoSchool(podatki);
    });
}
