// "Osveži" over 1,000 open messages against a prompt vt-gateway, through the gateway
// job as the window runs it, beside the bare protocol limit: the same 1,000 state
// queries on one plain socket, with nothing else done, and the same again with each
// state stored by plain SQLite, one commit per message as the refresh does.
//
// Round trips on 127.0.0.1 cost what the scheduler makes of them, so one run of
// each says little on a busy machine: the benchmarks are repeated, in random
// order, and the medians compared.
#include "BareGatewayClient.h"
#include "GatewayProcess.h"
#include "SchoolRows.h"
#include "StoreRecord.h"
#include "TempDatabase.h"
#include "ThrowingNotifier.h"

#include "jobs/GatewayJob.h"
#include "reports/StateRefresh.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kOpenMessages = 1000;

// 1,000 messages in state 0 in the log, and a gateway that knows each of them and
// answers its state query at once (still 0, so every run asks about all of them).
struct Setting {
    Setting()
    {
        const QDateTime sent = QDateTime::currentDateTime();
        QFile store(storeFolder.filePath(QStringLiteral("store.txt")));
        store.open(QIODevice::WriteOnly);
        for (int i = 0; i < kOpenMessages; ++i) {
            const qint64 id = InsertSentMessage(db, {QStringLiteral("+38631%1").arg(100000 + i),
                                                     QStringLiteral("Jutri ni pouka."), 0, sent.addSecs(-i)});
            store.write(
                FormatStoreRecord({i + 1, GatewayProcess::kAccount, qint32(id), 0, sent,
                                   QStringLiteral("+38631%1").arg(100000 + i), QStringLiteral("Jutri ni pouka.")}));
            ids.push_back(qint32(id));
        }
        store.close();
        gateway = std::make_unique<GatewayProcess>(
            QStringList{"--store", store.fileName(), "--state-delay-ms", "86400000", "--piece-gap-ms", "0"});
    }
    TempDatabase db;
    QTemporaryDir storeFolder;
    std::unique_ptr<GatewayProcess> gateway;
    std::vector<qint32> ids;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// As "Osveži" runs it: a job with its own connection, login, 1,000 queries each
// stored, exit.
void BM_RefreshThroughTheJob(benchmark::State& state)
{
    Setting& setting = TheSetting();
    ThrowingNotifier notifier;
    int asked = 0;
    for (auto _ : state) {
        GatewayJob job({setting.gateway->Settings(), setting.db.Path()}, notifier);
        RefreshOutcome outcome;
        job.Start([&outcome](GatewayJobContext& context) { outcome = RefreshStates(context); });
        job.WaitForFinished();
        job.RethrowFailure();
        if (!outcome.error.isEmpty() || outcome.stored != kOpenMessages)
            state.SkipWithError("not every state was stored");
        asked = outcome.asked;
    }
    state.counters["messages"] = asked;
    state.counters["messages/s"] = benchmark::Counter(double(asked) * state.iterations(), benchmark::Counter::kIsRate);
}

// The bare limit: per message the three lines and the reply read until its "END"
// line, on one plain socket; the state line is the one before "END".
QByteArray BareQueryState(BareGatewayClient& client, qint32 id)
{
    const QByteArray idLine = QByteArray::number(id) + '\r';
    const QList<QByteArray> lines = client.WriteAndReadUntil("smsstat\r" + idLine + idLine, "END\r\n").split('\n');
    return lines.size() >= 3 ? lines[lines.size() - 3].trimmed() : QByteArray();
}

void BM_BareProtocolLimit(benchmark::State& state)
{
    Setting& setting = TheSetting();
    for (auto _ : state) {
        BareGatewayClient client(setting.gateway->Settings(), LoginPurpose::ForQueries);
        for (qint32 id : setting.ids) benchmark::DoNotOptimize(BareQueryState(client, id));
    }
    state.counters["messages"] = kOpenMessages;
    state.counters["messages/s"] = benchmark::Counter(double(kOpenMessages) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

// A plain SQLite connection as the program opens its file: rollback journal,
// every commit flushed.
class BareDatabase {
public:
    explicit BareDatabase(const QString& path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK) throw std::runtime_error("no database");
        sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "UPDATE SentSMS SET State = ?1 WHERE ID = ?2", -1, &m_update, nullptr);
    }
    ~BareDatabase()
    {
        sqlite3_finalize(m_update);
        sqlite3_close(m_db);
    }
    void StoreState(qint32 id, qint32 stateValue)
    {
        sqlite3_bind_int(m_update, 1, stateValue);
        sqlite3_bind_int(m_update, 2, id);
        if (sqlite3_step(m_update) != SQLITE_DONE) throw std::runtime_error("not stored");
        sqlite3_reset(m_update);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_update = nullptr;
};

void BM_BareProtocolAndPlainSqlite(benchmark::State& state)
{
    Setting& setting = TheSetting();
    for (auto _ : state) {
        BareDatabase database(setting.db.Path());
        BareGatewayClient client(setting.gateway->Settings(), LoginPurpose::ForQueries);
        for (qint32 id : setting.ids) {
            const QList<QByteArray> fields = BareQueryState(client, id).split(' ');
            database.StoreState(fields.value(0).toInt(), fields.value(1).toInt());
        }
    }
    state.counters["messages"] = kOpenMessages;
    state.counters["messages/s"] = benchmark::Counter(double(kOpenMessages) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

constexpr int kRepetitions = 8;

BENCHMARK(BM_BareProtocolLimit)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareProtocolAndPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_RefreshThroughTheJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace
