// A sending run on the PostgreSQL server over its Unix socket, to 500 listed
// students through the gateway job against a prompt vt-gateway, beside a bare libpq
// client making the same commits against the same gateway.
//
// The floor (BM_BareLibpqSending): per message its SentSMS row (with the send
// mark's default) and its SentRecipient row committed together before the first
// line, as one INSERT … RETURNING whose CTE writes both rows, prepared once and run
// in autocommit: one statement, one round trip, one commit. Then the four lines on
// a plain POSIX socket, each waited on for its reply. The program writes nothing
// after a confirmed message, so neither does the bare client.
//
// A second reference writes the same two rows as the program sends them: the two
// inserts (the second keyed by lastval()) in one pipeline, committed together at
// its sync.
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
#include "compose/SentSmsLog.h"
#include "data/DemoSchool.h"
#include "data/Query.h"
#include "gateway/GatewayLink.h"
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

// What the bare client writes of one message.
struct BareMessage {
    QByteArray number;
    QByteArray text;
    QByteArray studentId;
    QByteArray kind;
    QByteArray personName;
    QByteArray childName; // empty for a pupil: NULL, as the program writes it
};

constexpr const char* kSentSmsInsert =
    "INSERT INTO \"SentSMS\" (\"RecepientNumber\", \"SMSText\", \"State\", \"WhenSent\") VALUES ($1, $2, 0, $3) "
    "RETURNING \"ID\"";
constexpr const char* kRecipientColumns =
    "INSERT INTO \"SentRecipient\" (\"SentID\", \"SentBy\", \"StudentID\", \"Kind\", \"RecipientName\", "
    "\"ChildName\") ";

// libpq alone: one connection over the same socket, its statements prepared once.
class BareServerLog {
public:
    explicit BareServerLog(const QString& location)
    {
        m_connection = PQconnectdb(location.toUtf8().constData());
        if (PQstatus(m_connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        PQclear(PQexec(m_connection, "SET synchronous_commit TO on"));
        m_sentBy = PQuser(m_connection);
        constexpr Oid kTextType = 25, kInt4Type = 23;
        const Oid bothTypes[] = {kTextType, kTextType, kTextType, kTextType, kInt4Type, kInt4Type, kTextType, kTextType};
        Prepare("both",
                QByteArray("WITH sent AS (") + kSentSmsInsert + ") " + kRecipientColumns
                    + "SELECT \"ID\", $4, $5, $6, $7, $8 FROM sent RETURNING \"SentID\"",
                8, bothTypes);
        Prepare("sms", kSentSmsInsert, 3, nullptr);
        Prepare("recipient", QByteArray(kRecipientColumns) + "VALUES (lastval(), $1, $2, $3, $4, $5)", 5, nullptr);
    }
    ~BareServerLog() { PQfinish(m_connection); }
    BareServerLog(const BareServerLog&) = delete;
    BareServerLog& operator=(const BareServerLog&) = delete;

    // The floor: both rows in one statement, in autocommit.
    qint32 Insert(const BareMessage& message)
    {
        const QByteArray when = Now();
        const char* values[] = {message.number.constData(),     message.text.constData(), when.constData(),
                                m_sentBy.constData(),           message.studentId.constData(),
                                message.kind.constData(),       message.personName.constData(),
                                message.childName.isEmpty() ? nullptr : message.childName.constData()};
        PGresult* result = PQexecPrepared(m_connection, "both", 8, values, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        const qint32 id = QByteArray(PQgetvalue(result, 0, 0)).toInt();
        PQclear(result);
        return id;
    }

    // The same rows as the program sends them: two inserts in one pipeline, which the
    // server runs as one transaction committed at the sync.
    qint32 InsertPipelined(const BareMessage& message)
    {
        const QByteArray when = Now();
        const char* sms[] = {message.number.constData(), message.text.constData(), when.constData()};
        const char* recipient[] = {m_sentBy.constData(), message.studentId.constData(), message.kind.constData(),
                                   message.personName.constData(),
                                   message.childName.isEmpty() ? nullptr : message.childName.constData()};
        if (PQenterPipelineMode(m_connection) != 1) throw std::runtime_error(PQerrorMessage(m_connection));
        bool sent = PQsendQueryPrepared(m_connection, "sms", 3, sms, nullptr, nullptr, 0) == 1;
        sent = sent && PQsendQueryPrepared(m_connection, "recipient", 5, recipient, nullptr, nullptr, 0) == 1;
        sent = sent && PQpipelineSync(m_connection) == 1;
        if (!sent) throw std::runtime_error(PQerrorMessage(m_connection));
        qint32 id = 0;
        for (int command = 0; command < 2; ++command) {
            PGresult* result = PQgetResult(m_connection);
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
                throw std::runtime_error(PQerrorMessage(m_connection));
            if (command == 0) id = QByteArray(PQgetvalue(result, 0, 0)).toInt();
            PQclear(result);
            PQgetResult(m_connection); // the null after each command's result
        }
        PGresult* sync = PQgetResult(m_connection);
        if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC) throw std::runtime_error("no pipeline sync");
        PQclear(sync);
        if (PQexitPipelineMode(m_connection) != 1) throw std::runtime_error(PQerrorMessage(m_connection));
        return id;
    }

private:
    static QByteArray Now()
    {
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    }

    void Prepare(const char* name, const QByteArray& sql, int parameters, const Oid* types)
    {
        PGresult* prepared = PQprepare(m_connection, name, sql.constData(), parameters, types);
        if (PQresultStatus(prepared) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(m_connection));
        PQclear(prepared);
    }

    PGconn* m_connection = nullptr;
    QByteArray m_sentBy;
};

void SendBare(benchmark::State& state, bool pipelined)
{
    Setting& setting = TheSetting();
    std::vector<BareMessage> messages;
    for (const PlannedMessage& message : setting.plan.messages)
        messages.push_back({message.recipientNumber.toUtf8(), message.text.toUtf8(),
                            QByteArray::number(message.studentId), QByteArray::number(StoredKind(message.kind)),
                            message.personName.toUtf8(), message.childName.toUtf8()});
    for (auto _ : state) {
        BareServerLog log(setting.db.Path());
        BareGatewayClient client(setting.gateway.Settings(), LoginPurpose::ForSending);
        for (const BareMessage& message : messages) {
            const qint32 id = pipelined ? log.InsertPipelined(message) : log.Insert(message);
            client.RoundTrip("smssend");
            client.RoundTrip(message.number);
            client.RoundTrip(message.text);
            client.RoundTrip(QByteArray::number(id));
        }
    }
    CountMessages(state, int(messages.size()));
}

// The floor: both rows in one statement in autocommit, one round trip to the server per message.
void BM_BareLibpqSending(benchmark::State& state)
{
    SendBare(state, false);
}

void BM_BareLibpqSendingPipelined(benchmark::State& state)
{
    SendBare(state, true);
}

// Where the time goes: the program's gateway link alone and the bare client alone,
// the same lines to the same gateway, no record.
void BM_ProgramLinkAlone(benchmark::State& state)
{
    Setting& setting = TheSetting();
    CountingNotifier notifier;
    qint32 id = 2'000'000;
    for (auto _ : state) {
        GatewayLink link(setting.gateway.Settings(), notifier);
        link.OpenAndLogin(LoginPurpose::ForSending);
        for (const PlannedMessage& message : setting.plan.messages)
            link.SendSms(message.recipientNumber, message.text, ++id);
        link.CloseConnection();
    }
    CountMessages(state, int(setting.plan.messages.size()));
}

void BM_BareGatewayAlone(benchmark::State& state)
{
    Setting& setting = TheSetting();
    qint32 id = 3'000'000;
    for (auto _ : state) {
        BareGatewayClient client(setting.gateway.Settings(), LoginPurpose::ForSending);
        for (const PlannedMessage& message : setting.plan.messages) {
            client.RoundTrip("smssend");
            client.RoundTrip(message.recipientNumber.toUtf8());
            client.RoundTrip(message.text.toUtf8());
            client.RoundTrip(QByteArray::number(++id));
        }
    }
    CountMessages(state, int(setting.plan.messages.size()));
}

constexpr int kRepetitions = 10;

BENCHMARK(BM_BareLibpqSending)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareLibpqSendingPipelined)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ProgramSendingOnServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ProgramLinkAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_BareGatewayAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

} // namespace
