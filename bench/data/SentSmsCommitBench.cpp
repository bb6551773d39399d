// One logged message: a SentSMS insert committed to the disk (rollback journal,
// every commit flushed), beside the bare engine doing the same insert with the same
// settings on a file of its own in the same folder, and the same bare insert with
// the write-ahead log and fewer flushes the file used before, in the same run.
#include "TempDatabase.h"

#include "compose/SentSmsLog.h"
#include "data/NewDatabase.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString kNumber = QStringLiteral("+38641234567");
const QString kText = QStringLiteral(
    "Spostovani gospod Janez Zagar, Ucenec1 Zagar danes, 05.03.2004, ni bil pri pouku.");

void BM_RecordSentSms(benchmark::State& state)
{
    TempDatabase db;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) benchmark::DoNotOptimize(RecordSentSms(db.Podatki(), kNumber, kText, now));
}

// The bare engine on a new file of the same schema: one prepared insert per row.
void BareInsert(benchmark::State& state, const char* settings)
{
    TempDatabase folder(TempDatabase::Content::TablesOnly);
    const QString path = folder.Folder() + QStringLiteral("/bare.mdb");
    CreateSchema(path);
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(connection, settings, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES (?, ?, 0, ?)", -1,
                       &insert, nullptr);
    const QByteArray number = kNumber.toUtf8();
    const QByteArray text = kText.toUtf8();
    const QByteArray when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(connection));
        sqlite3_reset(insert);
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(connection));
    }
    sqlite3_finalize(insert);
    sqlite3_close(connection);
}

void BM_BareEngineSameSettings(benchmark::State& state)
{
    BareInsert(state, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
}

void BM_BareEngineWriteAheadLog(benchmark::State& state)
{
    BareInsert(state, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

constexpr int kRepetitions = 8;

BENCHMARK(BM_BareEngineSameSettings)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_RecordSentSms)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareEngineWriteAheadLog)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace
