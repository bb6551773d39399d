// Showing the sent messages overview with a log of 20,000 messages (years of a
// large school), and choosing its last line, beside plain SQLite walking the same
// statement and reading the same columns, in the same run.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "reports/SentMessages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kLoggedMessages = 20000;

TempDatabase& TheLog()
{
    static TempDatabase db = [] {
        TempDatabase log;
        log.Exec(QStringLiteral("BEGIN"));
        const QDateTime first(QDate(2004, 9, 1), QTime(8, 0));
        for (int i = 0; i < kLoggedMessages; ++i)
            InsertSentMessage(log, {QStringLiteral("+38631%1").arg(100000 + i % 900), QStringLiteral("Jutri, 15.03.2005, odpade pouk zaradi kulturnega dne. Razrednik %1.").arg(i),
                                    i % 3, first.addSecs(600 * i)});
        log.Exec(QStringLiteral("COMMIT"));
        return log;
    }();
    return db;
}

void BM_ListSentMessages(benchmark::State& state)
{
    TempDatabase& db = TheLog();
    for (auto _ : state) benchmark::DoNotOptimize(ListSentMessages(db.Podatki()));
    state.counters["rows"] = kLoggedMessages;
}

void BM_LoadSentTextOfTheLastLine(benchmark::State& state)
{
    TempDatabase& db = TheLog();
    for (auto _ : state) benchmark::DoNotOptimize(LoadSentTextAt(db.Podatki(), kLoggedMessages - 1));
    state.counters["rows"] = kLoggedMessages;
}

// The floor: the list statement stepped through on a plain connection, the columns
// of each row read as text.
void BM_PlainSqliteWalk(benchmark::State& state)
{
    TempDatabase& db = TheLog();
    sqlite3* connection = nullptr;
    if (sqlite3_open(db.Path().toUtf8().constData(), &connection) != SQLITE_OK) throw std::runtime_error("no database");
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(connection, kSentMessagesStatement, -1, &rows, nullptr);
    for (auto _ : state) {
        qint64 bytes = 0;
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(rows); ++column) {
                benchmark::DoNotOptimize(sqlite3_column_text(rows, column));
                bytes += sqlite3_column_bytes(rows, column);
            }
        sqlite3_reset(rows);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(rows);
    sqlite3_close(connection);
    state.counters["rows"] = kLoggedMessages;
}

BENCHMARK(BM_PlainSqliteWalk)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ListSentMessages)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LoadSentTextOfTheLastLine)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
