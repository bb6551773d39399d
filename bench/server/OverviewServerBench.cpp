// The sent messages overview on the PostgreSQL server (over its Unix socket), with
// logs of 20,000 and 200,000 messages, each figure beside its floor in the same run:
//   ShowOverview:   the window shown with its first page. Floor: a bare window of
//                   the same widgets and size, shown with the same page read by bare
//                   libpq on a connection of its own (the program's columns and
//                   join), the names of its numbers looked up with one statement of
//                   the program's shape, the lines formatted by hand and the reading
//                   written to the record of processing, as the program writes it.
//   SearchOverview: a number given to the search of the window just shown, its
//                   first page of finds shown. Floor: the same page and names read bare under the
//                   same LIKE into the bare window.
#include "BareOverview.h"
#include "OverviewWindowRuns.h"
#include "SentLog.h"

#include "reports/SentMessagesModel.h"
#include "windows/reports/SMSStatMgmnt.h"

#include <QDateTime>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace {

SentLog& ServerLog(benchmark::State& state)
{
    return SentLog::OfLength(int(state.range(0)), Backend::Server);
}

PGresult* Checked(PGconn* connection, PGresult* result);

// With the program's session settings, so that the floor differs from it by the
// program's work only; its statements prepared once, as a bare program would.
PGconn* ConnectBare(const QString& location)
{
    PGconn* connection = PQconnectdb(location.toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection));
    PQclear(PQexec(connection, "SET synchronous_commit TO on; SET lock_timeout TO 250"));
    const std::pair<const char*, QByteArray> statements[] = {
        {"page", OverviewPageSqlBare(true, {}, SentMessagesModel::kPageSize)},
        {"search", OverviewPageSqlBare(true, " WHERE (\"RecepientNumber\" LIKE $1)", SentMessagesModel::kPageSize)},
        {"names", NamesLookupSqlBare(true)},
        {"record", ProcessingLineSqlBare(true)}};
    for (const auto& [name, sql] : statements)
        PQclear(Checked(connection, PQprepare(connection, name, sql.constData(), 0, nullptr)));
    return connection;
}

PGresult* Run(PGconn* connection, const char* statement, const std::vector<QByteArray>& values)
{
    std::vector<const char*> texts;
    for (const QByteArray& value : values) texts.push_back(value.constData());
    return Checked(connection,
                   PQexecPrepared(connection, statement, int(texts.size()), texts.data(), nullptr, nullptr, 0));
}

PGresult* Checked(PGconn* connection, PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string error = PQerrorMessage(connection);
        PQclear(result);
        throw std::runtime_error(error);
    }
    return result;
}

QString Text(const PGresult* rows, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(rows, row, column), PQgetlength(rows, row, column));
}

QByteArray JsonArray(const QStringList& texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

// The floor's page: read, its numbers' names looked up, formatted; search is the
// LIKE pattern of a number search or empty.
QStringList ReadShownPageBare(PGconn* connection, const QByteArray& search)
{
    PGresult* rows = search.isEmpty() ? Run(connection, "page", {}) : Run(connection, "search", {search});
    QStringList numbers;
    for (int row = 0; row < PQntuples(rows); ++row)
        if (const QString number = Text(rows, row, 3); !numbers.contains(number)) numbers << number;
    QHash<QString, QString> names;
    PGresult* people = Run(connection, "names", {JsonArray(numbers), JsonArray(NumberEndingsBare(numbers))});
    for (int row = 0; row < PQntuples(people); ++row)
        AddNameBare(names, Text(people, row, 0), QByteArray(PQgetvalue(people, row, 1)).toInt(), Text(people, row, 2),
                    Text(people, row, 3), Text(people, row, 4), Text(people, row, 5));
    PQclear(people);
    QStringList lines;
    lines.reserve(PQntuples(rows));
    for (int row = 0; row < PQntuples(rows); ++row)
        lines << FormatOverviewLineBare(QByteArray(PQgetvalue(rows, row, 1)).toInt(), Text(rows, row, 2),
                                        Text(rows, row, 3), names.value(Text(rows, row, 3)));
    PQclear(rows);
    return lines;
}

void RecordReadingBare(PGconn* connection, int lines)
{
    PQclear(Run(connection, "record",
                {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(),
                 qgetenv("USER"), QByteArray::number(lines)}));
}

void BM_ServerShowOverview(benchmark::State& state)
{
    TimeOverviewShowings(ServerLog(state), state);
}

void BM_ServerBareOverview(benchmark::State& state)
{
    PGconn* connection = ConnectBare(ServerLog(state).db.Path());
    TimeBareOverviewShowings([&](const QByteArray& search) { return ReadShownPageBare(connection, search); },
          [&](int lines) { RecordReadingBare(connection, lines); }, state);
    PQfinish(connection);
}

void BM_ServerSearchOverview(benchmark::State& state)
{
    TimeOverviewSearches(ServerLog(state), state);
}

void BM_ServerBareSearchOverview(benchmark::State& state)
{
    PGconn* connection = ConnectBare(ServerLog(state).db.Path());
    TimeBareOverviewSearches([&](const QByteArray& search) { return ReadShownPageBare(connection, search); },
          [&](int lines) { RecordReadingBare(connection, lines); }, state);
    PQfinish(connection);
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_ServerBareOverview)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerShowOverview)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerBareSearchOverview)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_ServerSearchOverview)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

} // namespace
