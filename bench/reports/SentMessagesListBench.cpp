// The sent messages overview's first page and the text of a chosen line, with logs
// of 20,000 and 200,000 messages, beside the floor in the same run: the same rows
// read on a plain SQLite connection and formatted into the same lines, and one
// row's text read by its key with a prepared statement.
#include "SentLog.h"

#include "reports/SentMessages.h"
#include "reports/SentMessagesModel.h"
#include "reports/SentMessagesQuery.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

sqlite3* OpenBare(const SentLog& log)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(log.db.Path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("no database");
    return connection;
}

// The program makes its index at the first showing; the floor reads with it too.
SentLog& PreparedLog(int messages)
{
    SentLog& log = SentLog::OfLength(messages);
    return log;
}

// What showing the overview reads: who has which number, and the first page with names.
void BM_OverviewFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    for (auto _ : state) {
        SentMessagesModel model(log.db.Podatki());
        model.Reload({});
        if (model.rowCount() != SentMessagesModel::kPageSize) state.SkipWithError("no full page");
        benchmark::DoNotOptimize(model.index(0).data());
    }
}

void BM_BareFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    sqlite3* connection = OpenBare(log);
    for (auto _ : state) {
        const QStringList page = ReadFirstPageBare(connection, SentMessagesModel::kPageSize);
        if (page.size() != SentMessagesModel::kPageSize) state.SkipWithError("no full page");
        benchmark::DoNotOptimize(page);
    }
    sqlite3_close(connection);
}

// Typing a family's name: its first page, from everybody's names and the whole log.
void BM_SearchByNameFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    SentMessagesModel model(log.db.Podatki());
    model.Reload({});
    for (auto _ : state) {
        model.Refilter({StateChoice::All, {}, {}, QStringLiteral("Priimek17")});
        if (model.rowCount() == 0) state.SkipWithError("nothing found");
    }
}

// A click on a line: its text by the line's key, here a message in the middle of the log.
void BM_ClickLine(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    const qint32 id = qint32(state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(LoadSentText(log.db.Podatki(), id));
}

void BM_BareReadByKey(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    sqlite3* connection = OpenBare(log);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(connection, "SELECT SMSText FROM SentSMS WHERE ID = ?", -1, &row, nullptr);
    const int id = int(state.range(0) / 2);
    for (auto _ : state) {
        sqlite3_bind_int(row, 1, id);
        if (sqlite3_step(row) != SQLITE_ROW) state.SkipWithError("no row");
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                                   sqlite3_column_bytes(row, 0)));
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    sqlite3_close(connection);
}

BENCHMARK(BM_BareFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OverviewFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SearchByNameFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareReadByKey)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ClickLine)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
