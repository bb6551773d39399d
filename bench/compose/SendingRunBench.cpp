// A sending run to 1,000 listed students through the gateway job against a prompt
// vt-gateway, beside the bare protocol limit: the same number of messages as four
// request/reply round trips each on one plain POSIX socket, with one durable
// commit per message in plain SQLite (rollback journal, synchronous=FULL), the row
// committed before the first line as the program does, nothing else done.
//
// Round trips on 127.0.0.1 cost what the scheduler makes of them, so one run of
// each says little on a busy machine: the benchmarks are repeated, in random
// order, and the medians compared.
#include "BareGatewayClient.h"
#include "SendingBenchText.h"
#include "GatewayProcess.h"
#include "TempDatabase.h"
#include "ThrowingNotifier.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "compose/SentSmsLog.h"
#include "data/DemoSchool.h"
#include "data/Query.h"
#include "jobs/GatewayJob.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewayNotifier.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <vector>
#include <stdexcept>

namespace {

constexpr int kListedStudents = 1000;
// Every kind ticked: as many messages as the numbers allow.
const QString kText = kSendingBenchText;

// One school with 1,000 generated students in the list, and one gateway, for the
// whole program run.
struct Setting {
    Setting() : db(TempDatabase::Content::DemoSchool)
    {
        db.Exec(QStringLiteral("DELETE FROM Student"));
        InsertGeneratedStudents(db.Podatki(), kListedStudents);
        Query query(db.Podatki());
        query.SetSql(QStringLiteral("SELECT ID FROM Student"));
        query.Open();
        std::vector<qint32> ids;
        for (; !query.AtEnd(); query.Next()) ids.push_back(query.ReadInteger(QStringLiteral("ID")));
        RecipientList(db.Podatki()).AddStudents(ids);
        messageCount = SendingRun(db.Podatki(), kText, kEveryone, QDate::currentDate()).Plan().MessageCount();
    }
    TempDatabase db;
    GatewayProcess gateway;
    int messageCount = 0;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// The run as the staff wait for it after confirming: the job's thread and database
// connection, login, every message with its record, exit, and the end signalled
// back to this thread.
void BM_SendingRun(benchmark::State& state)
{
    Setting& setting = TheSetting();
    CountingNotifier notifier;
    const SendingRun run(setting.db.Podatki(), kText, kEveryone, QDate::currentDate());
    int handedOver = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SendingPlan plan = run.Plan();
        GatewayJob job({setting.gateway.Settings(), setting.db.Path()}, notifier);
        SendingOutcome outcome;
        state.ResumeTiming();
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        job.WaitForFinished();
        job.RethrowFailure();
        if (!outcome.AllHandedOver()) state.SkipWithError("not every message was handed over");
        handedOver = outcome.handedOver;
    }
    state.counters["messages"] = handedOver;
    state.counters["messages/s"] = benchmark::Counter(double(handedOver) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

// The plan made before the confirmation question: the three passes and every
// personalised text.
void BM_SendingPlan(benchmark::State& state)
{
    Setting& setting = TheSetting();
    const SendingRun run(setting.db.Podatki(), kText, kEveryone, QDate::currentDate());
    for (auto _ : state) benchmark::DoNotOptimize(run.Plan());
    state.counters["messages"] = setting.messageCount;
}

// Where the run's time goes: the link alone, with a record step that only counts.
void BM_LinkWithoutRecord(benchmark::State& state)
{
    Setting& setting = TheSetting();
    ThrowingNotifier notifier;
    const SendingPlan plan = SendingRun(setting.db.Podatki(), kText, kEveryone, QDate::currentDate()).Plan();
    qint32 id = 2'000'000;
    for (auto _ : state) {
        GatewayLink link(setting.gateway.Settings(), notifier);
        link.OpenAndLogin(LoginPurpose::ForSending);
        for (const PlannedMessage& message : plan.messages) link.SendSms(message.recipientNumber, message.text, ++id);
        link.CloseConnection();
    }
    state.counters["messages"] = plan.MessageCount();
}

// ... and the record step alone, one SentSMS row per message.
void BM_RecordStep(benchmark::State& state)
{
    Setting& setting = TheSetting();
    const QString text = kText;
    for (auto _ : state)
        for (int i = 0; i < setting.messageCount; ++i)
            benchmark::DoNotOptimize(RecordSentSms(setting.db.Podatki(), QStringLiteral("+38631234567"), text,
                                                   QDateTime::currentDateTime()));
    state.counters["messages"] = setting.messageCount;
}

// One durable commit per message in plain SQLite, on a file of its own with the
// program's SentSMS table.
class BareLog {
public:
    BareLog()
    {
        const QByteArray path = m_folder.filePath(QStringLiteral("bare.db")).toUtf8();
        if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) throw std::runtime_error("no bare database");
        Exec("PRAGMA journal_mode = DELETE");
        Exec("PRAGMA synchronous = FULL");
        Exec("CREATE TABLE SentSMS (ID INTEGER PRIMARY KEY AUTOINCREMENT, RecepientNumber TEXT, SMSText TEXT, "
             "State INTEGER, WhenSent TEXT)");
        sqlite3_prepare_v2(m_db, "INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES (?, ?, 0, ?)",
                           -1, &m_insert, nullptr);
    }
    ~BareLog()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    void Begin() { Exec("BEGIN IMMEDIATE"); }
    qint32 Insert(const QByteArray& number, const QByteArray& text)
    {
        const QByteArray when = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(m_insert, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_insert, 3, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_insert) != SQLITE_DONE) throw std::runtime_error("bare insert failed");
        sqlite3_reset(m_insert);
        return qint32(sqlite3_last_insert_rowid(m_db));
    }
    void Commit() { Exec("COMMIT"); }

private:
    void Exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    QTemporaryDir m_folder;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// The bare limit: login, then per message its row committed first, then four
// lines on a plain POSIX socket, each waited on for its reply.
void SendBareMessage(BareGatewayClient& client, const QByteArray& number, const QByteArray& text, BareLog& log)
{
    log.Begin();
    const qint32 id = log.Insert(number, text);
    log.Commit();
    client.RoundTrip("smssend");
    client.RoundTrip(number);
    client.RoundTrip(text);
    client.RoundTrip(QByteArray::number(id));
}

void BM_BareProtocolLimit(benchmark::State& state)
{
    Setting& setting = TheSetting();
    const QByteArray text = QByteArrayLiteral(
        "Spostovani gospa Mojca Novak, Luka Novak danes, 01.01.2026, ni bil pri pouku. "
        "Prosimo, sporocite razlog razredniku prof. Marija Zupan.");
    BareLog log;
    for (auto _ : state) {
        BareGatewayClient client(setting.gateway.Settings(), LoginPurpose::ForSending);
        for (int i = 0; i < setting.messageCount; ++i) SendBareMessage(client, "+38631234567", text, log);
    }
    state.counters["messages"] = setting.messageCount;
    state.counters["messages/s"] = benchmark::Counter(double(setting.messageCount) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

constexpr int kRepetitions = 12;

BENCHMARK(BM_BareProtocolLimit)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_SendingRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_LinkWithoutRecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_SendingPlan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace
