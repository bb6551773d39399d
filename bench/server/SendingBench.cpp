// A sending run on the PostgreSQL server over its Unix socket, to 500 listed
// students through the gateway job against a prompt vt-gateway, beside a bare libpq
// client making the same commits against the same gateway: per message its
// SentSMS row (with the send mark's default) committed before the first line, one
// INSERT … RETURNING in autocommit, then the four lines on a plain POSIX socket,
// each waited on for its reply. The program writes nothing after a confirmed
// message, so neither does the bare client.
//
// A second reference writes the same row as a plain client does, BEGIN, insert and
// COMMIT each waited on; the program sends its BEGIN and savepoint with the insert
// in one pipeline, so it waits on the server twice per message, the floor once.
//
// The cluster is the tests' private one (synchronous_commit on, fsync off, as the
// tests run it), so the figures weigh the round trips rather than the disk.
// Repetitions are interleaved at random and the medians compared.
#include "BareGatewayClient.h"
#include "SendingBenchText.h"
#include "GatewayProcess.h"
#include "PostgresCluster.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "data/DemoSchool.h"
#include "data/Query.h"
#include "gateway/GatewayNotifier.h"
#include "jobs/GatewayJob.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kListedStudents = 500;
// Every kind ticked: as many messages as the numbers allow.
const QString kText = kSendingBenchText;

struct Setting {
    Setting() : db(TempDatabase::Content::DemoSchool, Backend::Server)
    {
        db.Exec(QStringLiteral("DELETE FROM Student"));
        InsertGeneratedStudents(db.Podatki(), kListedStudents);
        Query query(db.Podatki());
        query.SetSql(QStringLiteral("SELECT ID FROM Student"));
        query.Open();
        std::vector<qint32> ids;
        for (; !query.AtEnd(); query.Next()) ids.push_back(query.ReadInteger(QStringLiteral("ID")));
        RecipientList(db.Podatki()).AddStudents(ids);
        plan = SendingRun(db.Podatki(), kText, kEveryone, QDate::currentDate()).Plan();
    }
    TempDatabase db;
    GatewayProcess gateway;
    SendingPlan plan;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void CountMessages(benchmark::State& state, int messages)
{
    state.counters["messages"] = messages;
    state.counters["messages/s"] = benchmark::Counter(double(messages) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// The run as the staff wait for it after confirming: the job's thread and its own
// connection to the server, login, every message with its record, exit.
void BM_ProgramSendingOnServer(benchmark::State& state)
{
    Setting& setting = TheSetting();
    CountingNotifier notifier;
    const SendingRun run(setting.db.Podatki(), kText, kEveryone, QDate::currentDate());
    int handedOver = 0;
    for (auto _ : state) {
        GatewayJob job({setting.gateway.Settings(), setting.db.Path()}, notifier);
        SendingOutcome outcome;
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(setting.plan, context); });
        job.WaitForFinished();
        job.RethrowFailure();
        if (!outcome.AllHandedOver()) state.SkipWithError("not every message was handed over");
        handedOver = outcome.handedOver;
    }
    CountMessages(state, handedOver);
}

// libpq alone: one connection over the same socket, one prepared insert.
class BareServerLog {
public:
    explicit BareServerLog(const QString& location)
    {
        m_connection = PQconnectdb(location.toUtf8().constData());
        if (PQstatus(m_connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        PQclear(PQexec(m_connection, "SET synchronous_commit TO on"));
        PGresult* prepared = PQprepare(m_connection, "insert",
                                       "INSERT INTO \"SentSMS\" (\"RecepientNumber\", \"SMSText\", \"State\", "
                                       "\"WhenSent\") VALUES ($1, $2, 0, $3) RETURNING \"ID\"",
                                       3, nullptr);
        if (PQresultStatus(prepared) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        PQclear(prepared);
    }
    ~BareServerLog() { PQfinish(m_connection); }
    BareServerLog(const BareServerLog&) = delete;
    BareServerLog& operator=(const BareServerLog&) = delete;

    // The same row in a transaction of its own, as a plain client writes it: BEGIN,
    // the insert and COMMIT, each waited on.
    qint32 InsertInTransaction(const QByteArray& number, const QByteArray& text)
    {
        Exec("BEGIN");
        const qint32 id = Insert(number, text);
        Exec("COMMIT");
        return id;
    }

    qint32 Insert(const QByteArray& number, const QByteArray& text)
    {
        const QByteArray when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const char* values[] = {number.constData(), text.constData(), when.constData()};
        PGresult* result = PQexecPrepared(m_connection, "insert", 3, values, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        const qint32 id = QByteArray(PQgetvalue(result, 0, 0)).toInt();
        PQclear(result);
        return id;
    }

private:
    void Exec(const char* sql)
    {
        PGresult* result = PQexec(m_connection, sql);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        PQclear(result);
    }

    PGconn* m_connection = nullptr;
};

void SendBare(benchmark::State& state, bool ownTransaction)
{
    Setting& setting = TheSetting();
    std::vector<std::pair<QByteArray, QByteArray>> messages;
    for (const PlannedMessage& message : setting.plan.messages)
        messages.emplace_back(message.recipientNumber.toUtf8(), message.text.toUtf8());
    for (auto _ : state) {
        BareServerLog log(setting.db.Path());
        BareGatewayClient client(setting.gateway.Settings(), LoginPurpose::ForSending);
        for (const auto& [number, text] : messages) {
            const qint32 id = ownTransaction ? log.InsertInTransaction(number, text) : log.Insert(number, text);
            client.RoundTrip("smssend");
            client.RoundTrip(number);
            client.RoundTrip(text);
            client.RoundTrip(QByteArray::number(id));
        }
    }
    CountMessages(state, int(messages.size()));
}

// The floor: the insert alone in autocommit, one round trip to the server per message.
void BM_BareLibpqSending(benchmark::State& state)
{
    SendBare(state, false);
}

void BM_BareLibpqSendingInTransaction(benchmark::State& state)
{
    SendBare(state, true);
}

constexpr int kRepetitions = 10;

BENCHMARK(BM_BareLibpqSending)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareLibpqSendingInTransaction)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ProgramSendingOnServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace
