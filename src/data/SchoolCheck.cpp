/*
 * Reports what a school's data lacks, or upgrades its tables. Both entry points open the data with
 * Tables::Unchecked and test IsOpen before they use the backend. CheckSchool hands back an opening
 * error or a DatabaseError as text in its list, while UpgradeSchool throws. The row and counter
 * checks both rest on Count, which reads one number per query.
 */
#include "data/SchoolCheck.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "data/SchemaSteps.h"
#include "data/SchoolTables.h"

namespace {

// table and condition go into the SQL as they stand and are read as Latin-1, so they stay plain
// ASCII; why is shown to the user and read as UTF-8.
struct NeededRow {
    const char* table;
    const char* condition;
    const char* why;
};

const NeededRow kNeededRows[] = {
    {"School", "ID = 1", "vrstica šole z ID 1"},
    {"TestStudent", "ID = 1", "vzorčni učenec z ID 1"},
    {"Country", "ID = 5", "država z ID 5 (brez številke)"},
    {"AreaCodeTable", "ID = 6", "omrežna koda z ID 6 (brez številke)"},
    {"Country", "Name = 'Slovenija'", "država z imenom »Slovenija«"},
};

qint64 Count(TPodatki& podatki, const QString& sql)
{
    Query query(podatki);
    query.SetSql(sql);
    query.Open();
    // MAX over an empty table gives one row holding null, which becomes 0 here, so a counter of 0
    // passes for that table.
    return query.ReadValue(query.ColumnNames().value(0)).toLongLong();
}

QStringList RowFaults(TPodatki& podatki)
{
    QStringList faults;
    for (const NeededRow& row : kNeededRows)
        if (Count(podatki, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2")
                               .arg(QLatin1String(row.table), QLatin1String(row.condition)))
            == 0)
            faults << QStringLiteral("V tabeli %1 manjka %2.").arg(QLatin1String(row.table), QString::fromUtf8(row.why));
    return faults;
}

// A counter below the largest key would give that key again.
QStringList CounterFaults(TPodatki& podatki)
{
    QStringList faults;
    for (const QString& table : NumberedTables()) {
        const qint64 largest = Count(podatki, QStringLiteral("SELECT MAX(ID) AS N FROM %1").arg(table));
        const qint64 counter = podatki.Backend().KeyCounter(table);
        // Equal is sound: with largest key 42, a counter of 42 leads on to 43, but one of 41 would
        // give 42 again.
        if (counter < largest)
            faults << QStringLiteral("Števec ključev tabele %1 je %2, največji ključ pa %3; novi vrstici bi dal ključ, "
                                     "ki že obstaja.")
                          .arg(table)
                          .arg(counter)
                          .arg(largest);
    }
    return faults;
}

} // namespace

QStringList CheckSchool(const QString& location)
{
    TPodatki podatki(location, TPodatki::kBusyWaitMs, TPodatki::Tables::Unchecked);
    if (!podatki.IsOpen()) return {podatki.OpenError()};
    try {
        const int version = podatki.Backend().SchemaVersion();
        // A server with newer tables is refused as well as one with older tables, and its rows and
        // counters are then not looked at.
        if (podatki.IsServer() && version != CurrentSchemaVersion())
            return {QStringLiteral("Tabele so različice %1, program potrebuje %2.").arg(version).arg(CurrentSchemaVersion())};
        // A DatabaseError in either check drops the faults gathered so far and leaves only its own
        // message.
        return RowFaults(podatki) + CounterFaults(podatki);
    } catch (const DatabaseError& error) {
        return {error.Message()};
    }
}

int UpgradeSchool(const QString& location)
{
    // A file is upgraded as it is opened; a server's tables here, by their owner.
    TPodatki podatki(location, TPodatki::kBusyWaitMs, TPodatki::Tables::Unchecked);
    if (!podatki.IsOpen()) throw DatabaseError(podatki.OpenError());
    DatabaseBackend& backend = podatki.Backend();
    UpgradeSchema(backend);
    // The same floor as in UpgradeSchema: a version below the first counts as the first.
    return std::max(backend.SchemaVersion(), kFirstSchemaVersion);
}
