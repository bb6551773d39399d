// The export of "Dnevnik obdelave" (the whole record, no filter) of 20,000 and
// 200,000 lines beside its floor, on the file and on the PostgreSQL server (the
// tests' private cluster over its Unix socket), interleaved over five rounds:
//   BM_ExportRecord  ExportProcessingRecord, as the window's "Izvozi" runs it
//   BM_BareExport    the same file written bare: one plain SQLite statement of the
//                    same columns and order stepped to its end; the time turned from
//                    "2026-12-01 08:00:00" into "01.12.2026 08:00:00" by hand, the
//                    action's name taken from an array, keys of 0 left empty, every
//                    cell guarded against formulas and quoted as the program's CSV
//                    writer does, written through a stdio buffer to a file of the
//                    owner's alone, flushed to the disk and renamed into place
//   BM_ServerExportRecord | BM_BareServerExport: the same on the server, the floor
//                    through bare libpq in single-row mode
// Each reports how far the export raised this process's resident memory. Both
// files are compared once, so the floor writes what the program writes.
#include "BareCsvCell.h"
#include "BareCsvFile.h"
#include "PeakResident.h"
#include "TempDatabase.h"

#include "data/ProcessingRecord.h"
#include "reports/ProcessingRecordList.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kActions = 20;

// Straight through SQLite: 200,000 lines through the data module would take long.
void FillRecord(TempDatabase& db, int lines)
{
    sqlite3* connection = nullptr;
    sqlite3_open(db.Path().toUtf8().constData(), &connection);
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO ProcessingRecord (DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, "
                       "Detail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    const QDateTime first(QDate(2020, 9, 1), QTime(7, 30));
    static const char* const users[] = {"ana", "bojan", "tajnistvo", "=ravnatelj"};
    for (int i = 0; i < lines; ++i) {
        const QByteArray when = first.addSecs(qint64(i) * 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QByteArray file = i % 7 == 0 ? QByteArray("ucenci; 7.a.csv") : QByteArray();
        const QByteArray detail = i % 3 == 0 ? QByteArray("razredi 3, 5") : QByteArray();
        sqlite3_bind_text(insert, 1, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, users[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, 1 + i % kActions);
        sqlite3_bind_int(insert, 4, i % 5 == 0 ? 0 : 1 + i % 900);
        sqlite3_bind_int(insert, 5, i % 4 == 0 ? 0 : 1 + i % 30);
        sqlite3_bind_int(insert, 6, i % 50);
        sqlite3_bind_text(insert, 7, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 8, detail.constData(), int(detail.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("record not written");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

// The same kinds of line on the server, made there in one statement.
void FillServerRecord(TempDatabase& db, int lines)
{
    PGconn* connection = PQconnectdb(db.Path().toUtf8().constData());
    const std::string insert =
        "INSERT INTO \"ProcessingRecord\" (\"DoneAt\", \"DoneBy\", \"Action\", \"StudentID\", \"ClassID\", "
        "\"Amount\", \"FileName\", \"Detail\") SELECT to_char(timestamp '2020-09-01 07:30:00' + i * interval "
        "'600 seconds', 'YYYY-MM-DD HH24:MI:SS'), (ARRAY['ana', 'bojan', 'tajnistvo', '=ravnatelj'])[i % 4 + 1], "
        "1 + i % 20, CASE WHEN i % 5 = 0 THEN 0 ELSE 1 + i % 900 END, CASE WHEN i % 4 = 0 THEN 0 ELSE 1 + i % 30 "
        "END, i % 50, CASE WHEN i % 7 = 0 THEN 'ucenci; 7.a.csv' ELSE '' END, CASE WHEN i % 3 = 0 THEN "
        "'razredi 3, 5' ELSE '' END FROM generate_series(0, "
        + std::to_string(lines - 1) + ") AS i";
    PGresult* result = PQexec(connection, insert.c_str());
    const bool written = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(connection);
    if (!written) throw std::runtime_error("record not written");
}

struct Record {
    Record(int count, Backend backend) : lines(count), db(TempDatabase::Content::ReferenceRows, backend)
    {
        if (backend == Backend::Server) FillServerRecord(db, lines);
        else FillRecord(db, lines);
        for (int action = 1; action <= kActions; ++action)
            actionNames.push_back(ProcessingActionName(ProcessingAction(action)).toStdString());
    }
    const int lines;
    TempDatabase db;
    QTemporaryDir folder;
    std::vector<std::string> actionNames; // of 1, 2, …
};

Record& TheRecord(int lines, Backend backend)
{
    static std::map<std::pair<int, Backend>, std::unique_ptr<Record>> records;
    auto& record = records[{lines, backend}];
    if (!record) record = std::make_unique<Record>(lines, backend);
    return *record;
}

// A row of either engine: its text cells ("" for null) and their numbers.
struct SqliteRow {
    sqlite3_stmt* statement;
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
    }
    long long Integer(int column) const { return sqlite3_column_int64(statement, column); }
};

struct ServerRow {
    PGresult* result;
    std::string Text(int column) const
    {
        return std::string(PQgetvalue(result, 0, column), size_t(PQgetlength(result, 0, column)));
    }
    long long Integer(int column) const { return std::atoll(PQgetvalue(result, 0, column)); }
};

template <class Row>
std::string Key(const Row& row, int column)
{
    const long long key = row.Integer(column);
    return key ? std::to_string(key) : std::string();
}

template <class Row>
void AppendLine(std::string& line, const Row& row, const std::vector<std::string>& actionNames)
{
    // Every stored time here is of the program's own form.
    const std::string when = row.Text(0);
    AppendBareCsvCell(line, when.substr(8, 2) + "." + when.substr(5, 2) + "." + when.substr(0, 4) + when.substr(10),
                      true);
    AppendBareCsvCell(line, row.Text(1), false);
    AppendBareCsvCell(line, actionNames[size_t(row.Integer(2) - 1)], false);
    AppendBareCsvCell(line, Key(row, 3), false);
    AppendBareCsvCell(line, Key(row, 4), false);
    AppendBareCsvCell(line, std::to_string(row.Integer(5)), false);
    AppendBareCsvCell(line, row.Text(6), false);
    AppendBareCsvCell(line, row.Text(7), false);
    line += "\r\n";
}

constexpr const char* kHeadings = "\xEF\xBB\xBF" "Kdaj;Kdo;Dejanje;Učenec;Razred;Število;Datoteka;Podrobnosti\r\n";

int BareServerExport(PGconn* connection, const std::vector<std::string>& actionNames, const std::string& path)
{
    BareCsvFile file(path, kHeadings);
    PQsendQuery(connection, "SELECT \"DoneAt\", \"DoneBy\", \"Action\", \"StudentID\", \"ClassID\", \"Amount\", "
                            "\"FileName\", \"Detail\" FROM \"ProcessingRecord\" ORDER BY \"DoneAt\" DESC, \"ID\" DESC");
    PQsetSingleRowMode(connection);
    std::string line;
    int rows = 0;
    bool failed = false;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            line.clear();
            AppendLine(line, ServerRow{result}, actionNames);
            file.Write(line);
            ++rows;
        } else if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            failed = true;
        }
        PQclear(result);
    }
    file.Commit();
    return failed ? -1 : rows;
}

int BareExport(sqlite3* connection, const std::vector<std::string>& actionNames, const std::string& path)
{
    BareCsvFile file(path, kHeadings);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, Detail "
                       "FROM ProcessingRecord ORDER BY DoneAt DESC, ID DESC",
                       -1, &statement, nullptr);
    std::string line;
    int rows = 0;
    for (const SqliteRow row{statement}; sqlite3_step(statement) == SQLITE_ROW; ++rows) {
        line.clear();
        AppendLine(line, row, actionNames);
        file.Write(line);
    }
    sqlite3_finalize(statement);
    file.Commit();
    return rows;
}

void Export(benchmark::State& state, Backend backend, bool bare)
{
    Record& record = TheRecord(int(state.range(0)), backend);
    const QString path = record.folder.filePath(bare ? QStringLiteral("bare.csv") : QStringLiteral("dnevnik.csv"));
    const std::string barePath = path.toStdString();
    PGconn* server = nullptr;
    if (bare && backend == Backend::Server) server = PQconnectdb(record.db.Path().toUtf8().constData());
    double rise = 0;
    for (auto _ : state) {
        const PeakResident peak;
        const int written = !bare  ? ExportProcessingRecord(record.db.Podatki(), {}, path)
                            : server ? BareServerExport(server, record.actionNames, barePath)
                                     : BareExport(record.db.Podatki().Connection(), record.actionNames, barePath);
        rise = std::max(rise, peak.RiseMB());
        if (written != record.lines) state.SkipWithError("not every line was written");
    }
    if (server) PQfinish(server);
    if (bare) {
        // The floor must write the very file the program writes.
        const QString project = record.folder.filePath(QStringLiteral("dnevnik.csv"));
        ExportProcessingRecord(record.db.Podatki(), {}, project);
        QFile mine(project), floor(path);
        if (!mine.open(QIODevice::ReadOnly) || !floor.open(QIODevice::ReadOnly) || mine.readAll() != floor.readAll())
            state.SkipWithError("the bare file differs from the program's");
    }
    state.counters["lines"] = record.lines;
    state.counters["rise_MB"] = rise;
}

void BM_ExportRecord(benchmark::State& state)
{
    Export(state, Backend::File, false);
}

void BM_BareExport(benchmark::State& state)
{
    Export(state, Backend::File, true);
}

void BM_ServerExportRecord(benchmark::State& state)
{
    Export(state, Backend::Server, false);
}

void BM_BareServerExport(benchmark::State& state)
{
    Export(state, Backend::Server, true);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(20000)->Arg(200000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_ExportRecord)->Apply(Sizes);
BENCHMARK(BM_BareServerExport)->Apply(Sizes);
BENCHMARK(BM_ServerExportRecord)->Apply(Sizes);

} // namespace
