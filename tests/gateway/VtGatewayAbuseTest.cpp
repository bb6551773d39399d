// vt-gateway under an unfriendly client: whatever one client does, a real client
// still logs in and sends, and the server's memory stays bounded.
#include "GatewayProcess.h"
#include "RawClient.h"
#include "RecordingNotifier.h"
#include "gateway/GatewayLink.h"
#include "CaseName.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include "WaitUntil.h"
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace {

constexpr GatewayTimings kPrompt{5000, 5000, 5000};
// Far above what the gateway needs, far below what an unbounded queue takes from
// the floods below (each sends megabytes that would come back many times over).
constexpr qint64 kAllowedGrowthKiB = 24 * 1024;
constexpr qint64 kFloodBytes = 4 * 1024 * 1024;

using Leftovers = std::vector<std::unique_ptr<RawClient>>;

struct Memory {
    qint64 residentKiB = 0; // VmRSS
    qint64 peakKiB = 0;     // VmHWM: the most it ever held
};

Memory MemoryOf(const GatewayProcess& gateway)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(gateway.ProcessId()));
    Memory memory;
    if (!status.open(QIODevice::ReadOnly)) return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        if (fields[0] == "VmRSS:") memory.residentKiB = fields[1].toLongLong();
        if (fields[0] == "VmHWM:") memory.peakKiB = fields[1].toLongLong();
    }
    return memory;
}

// A real client's sending run of one message.
void SendOneMessage(const GatewayProcess& gateway, qint32 id)
{
    RecordingNotifier notifier;
    GatewayLink link(gateway.Settings(), notifier, kPrompt);
    ASSERT_TRUE(link.OpenAndLogin(LoginPurpose::ForSending))
        << "message " << id << ": "
        << (notifier.warnings.isEmpty() ? std::string() : notifier.warnings.front().text.toStdString());
    link.SendSms(QStringLiteral("+38640123456"), QStringLiteral("Sporočilo %1").arg(id), id);
    link.CloseConnection();
    EXPECT_TRUE(notifier.warnings.isEmpty());
    bool received = false;
    for (const StoredMessage& message : gateway.ReceivedMessages()) received = received || message.id == id;
    EXPECT_TRUE(received) << id;
}

QByteArray Repeated(const QByteArray& lines)
{
    return lines.repeated(16 * 1024 / lines.size() + 1);
}

// Nothing sent before a login is answered: the first reply is the greeting.
void ExpectGreetingFirst(RawClient& client)
{
    client.Send("\rlogin\r");
    EXPECT_TRUE(client.ReadLine().startsWith("VT-GATEWAY ready"));
}

Leftovers SmsstatFloodBeforeLogin(GatewayProcess&, quint16 port)
{
    RawClient client(port);
    EXPECT_GE(client.Flood(Repeated("smsstat\r1\r1\r"), kFloodBytes), kFloodBytes);
    ExpectGreetingFirst(client);
    return {};
}

Leftovers BinaryFloodBeforeLogin(GatewayProcess&, quint16 port)
{
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(13);
    for (char& byte : bytes) byte = char(random.bounded(256));
    // Short lines, so the flood is read as lines and not closed as one overlong line.
    for (qsizetype i = 0; i < bytes.size(); i += 100) bytes[i] = '\n';
    RawClient client(port);
    EXPECT_GE(client.Flood(bytes, kFloodBytes), kFloodBytes);
    ExpectGreetingFirst(client);
    return {};
}

void ExpectClosedBeforeTheFloodEnds(RawClient& client, const QByteArray& lines)
{
    const qint64 sent = client.Flood(Repeated(lines), 16 * kFloodBytes);
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_LT(sent, 16 * kFloodBytes);
}

Leftovers StatesNeverReadAfterLogin(GatewayProcess&, quint16 port)
{
    RawClient client(port);
    EXPECT_TRUE(client.LogIn(LoginPurpose::ForQueries));
    ExpectClosedBeforeTheFloodEnds(client, "smsstat\r1\r1\r");
    return {};
}

Leftovers ReportsNeverReadAfterLogin(GatewayProcess&, quint16 port)
{
    RawClient client(port);
    EXPECT_TRUE(client.LogIn(LoginPurpose::ForQueries));
    ExpectClosedBeforeTheFloodEnds(client, "report\r200412\r");
    return {};
}

constexpr int kCap = 8;

// A stranger quiet this long gives way to a newcomer.
constexpr int kStrangerGivesWayMs = 250;

int OpenCount(Leftovers& clients)
{
    int open = 0;
    for (auto& client : clients) open += client->ClosedByServer(0) ? 0 : 1;
    return open;
}

// The kernel completes every connect at once; the server takes them in its own time,
// closing all but the cap. The flood is over only once it has, and the strangers
// left have then been quiet long enough to give way.
Leftovers FloodOfConnections(quint16 port)
{
    Leftovers idle;
    for (int i = 0; i < 25 * kCap; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        EXPECT_TRUE(idle.back()->IsConnected()) << i;
    }
    QDeadlineTimer takenIn(20000);
    while (OpenCount(idle) > kCap && !takenIn.hasExpired()) QThread::msleep(20);
    EXPECT_LE(OpenCount(idle), kCap);
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < kStrangerGivesWayMs + 50) QThread::msleep(10);
    return idle;
}

// Once the strangers have idled a while, a newcomer takes the place of one.
void ExpectANewcomerLetInSoon(quint16 port)
{
    QDeadlineTimer deadline(5000);
    bool greeted = false;
    while (!greeted && !deadline.hasExpired()) {
        RawClient newcomer(port);
        newcomer.Send("login\r");
        greeted = newcomer.ReadLine().startsWith("VT-GATEWAY");
        if (!greeted) QThread::msleep(20);
    }
    EXPECT_TRUE(greeted);
}

// Idle strangers stay open while the real client logs in.
Leftovers IdleConnectionsPastTheCap(GatewayProcess&, quint16 port)
{
    Leftovers idle = FloodOfConnections(port);
    ExpectANewcomerLetInSoon(port);
    return idle;
}

// A client whose login is under way when a flood of connections comes is never
// the one evicted, however long it has waited since its last line.
Leftovers LoginUnderWayWhileConnectionsFlood(GatewayProcess&, quint16 port)
{
    auto client = std::make_unique<RawClient>(port);
    client->Send("login\r");
    EXPECT_TRUE(client->ReadLine().startsWith("VT-GATEWAY"));
    // A client far away: its next line is long in coming, longer than any stranger has idled.
    QThread::msleep(300);
    Leftovers flood = FloodOfConnections(port);
    EXPECT_TRUE(client->FinishLogin(LoginPurpose::ForSending));
    EXPECT_FALSE(client->ClosedByServer(0));
    // Logged in, it keeps its place; the strangers give way once they have idled.
    ExpectANewcomerLetInSoon(port);
    flood.push_back(std::move(client));
    return flood;
}

void AtMostTheCapStaysOpen(GatewayProcess&, Leftovers& idle)
{
    int open = 0;
    for (auto& client : idle) open += client->ClosedByServer(20) ? 0 : 1;
    EXPECT_LE(open, kCap);
}

constexpr int kIdleTimeoutMs = 400;

Leftovers ConnectionIdlePastTheTimeout(GatewayProcess&, quint16 port)
{
    RawClient client(port);
    client.Send("login\r");
    EXPECT_TRUE(client.ReadLine().startsWith("VT-GATEWAY"));
    // Bytes now and then keep it open well past the time-out...
    for (int i = 0; i < 6; ++i) {
        QThread::msleep(kIdleTimeoutMs / 5);
        client.Send("\r");
    }
    EXPECT_FALSE(client.ClosedByServer(0));
    // ...silence closes it.
    QElapsedTimer idle;
    idle.start();
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_GE(idle.elapsed(), kIdleTimeoutMs - 50);
    return {};
}

constexpr int kRefusalDelayMs = 100;

Leftovers LoginGuesses(GatewayProcess&, quint16 port)
{
    RawClient client(port);
    QElapsedTimer clock;
    clock.start();
    QByteArray guesses;
    for (int guess = 1; guess <= 20; ++guess) guesses += "login\r1001\r" + QByteArray::number(guess) + '\r';
    client.Send(guesses);
    const QByteArray replies = client.ReadUntilQuiet(2000);
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_EQ(replies.count("false"), 3) << replies.toStdString();
    EXPECT_GE(clock.elapsed(), 3 * kRefusalDelayMs - 20);
    return {};
}

Leftovers ResetsInTheMiddle(GatewayProcess&, quint16 port)
{
    for (int i = 0; i < 100; ++i) {
        RawClient client(port);
        client.Send(i % 2 ? QByteArray("login\r1001\r") : QByteArray("login\r\x01\xff\x80half a li"));
        client.Reset();
    }
    return {};
}

// Lines the simulator must keep as they stand: a comment, a text that is not UTF-8,
// an ID beyond 32 bits (cut, it would be ID 1) and a record written unlike its own.
const QByteArray kStoreAsWritten = "# kept as written\n"
                                   "1\t1001\t7\t1\t2004-12-03T14:07:00.000\t+38640123456\tNe UTF-8: \xe8\x9a\n"
                                   "2\t1001\t4294967297\t2\t2004-12-03T14:08:00.000\t+38640123457\tPredolga\n"
                                   "3\t1001\t0017\t1\t2004-12-03T14:09:00.000\t+38640123458\tNicle\n";

Leftovers StoreLinesAsWritten(GatewayProcess& gateway, quint16)
{
    const QString errors = gateway.ErrorOutput();
    EXPECT_TRUE(errors.contains(QStringLiteral("vrstica 3"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("vrstica 4"))) << errors.toStdString();
    RecordingNotifier notifier;
    GatewayLink queries(gateway.Settings(), notifier, kPrompt);
    EXPECT_TRUE(queries.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(queries.QueryState(17), QStringLiteral("17 1"));
    // Message 1 is the real client's, not the record whose ID was too big.
    EXPECT_EQ(queries.QueryState(1), QStringLiteral("1 1"));
    queries.CloseConnection();
    return {};
}

void StoreStillHoldsEveryLineAsWritten(GatewayProcess& gateway, Leftovers&)
{
    QFile store(gateway.StorePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray content = store.readAll();
    EXPECT_TRUE(content.contains(kStoreAsWritten)) << content.toStdString();
}

const QByteArray kReadableRecord = "1\t1001\t7\t1\t2004-12-03T14:07:00.000\t+38640123456\tJutri ni pouka.\n";
const QByteArray kUnreadableRecord = "2\t1001\tseven\t1\tnot a time\t+38640123456\tPokvarjen zapis\n";

Leftovers UnreadableStoreRecord(GatewayProcess& gateway, quint16 port)
{
    const QString errors = gateway.ErrorOutput();
    EXPECT_TRUE(errors.contains(QStringLiteral("vrstica 3"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ostane"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Pokvarjen"))) << errors.toStdString();
    // The readable record beside it is still served.
    RecordingNotifier notifier;
    GatewayLink queries(gateway.Settings(), notifier, kPrompt);
    EXPECT_TRUE(queries.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(queries.QueryState(7), QStringLiteral("7 1"));
    queries.CloseConnection();
    Q_UNUSED(port);
    return {};
}

void UnreadableRecordStaysInTheStore(GatewayProcess& gateway, Leftovers&)
{
    QFile store(gateway.StorePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray content = store.readAll();
    EXPECT_TRUE(content.contains(kUnreadableRecord)) << content.toStdString();
    EXPECT_TRUE(content.contains(kReadableRecord)) << content.toStdString();
}

struct AbuseCase {
    const char* name;
    QStringList options;
    Leftovers (*abuse)(GatewayProcess& gateway, quint16 port);
    void (*afterwards)(GatewayProcess& gateway, Leftovers& leftovers) = nullptr;
    QByteArray storeAtStart = {};
};

using CaseTable::PrintTo;

class AbuseTest : public ::testing::TestWithParam<AbuseCase> {
protected:
    QString StoreAtStart() const
    {
        const QString path = m_folder.filePath(QStringLiteral("store.txt"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("# an earlier run\n" + GetParam().storeAtStart);
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_P(AbuseTest, RealClientStillLogsInAndSendsAndMemoryStaysBounded)
{
    const QStringList options =
        QStringList{
            "--state-delay-ms", "0", "--store", StoreAtStart(), "--refusal-delay-ms", QString::number(kRefusalDelayMs)}
        + GetParam().options;
    GatewayProcess gateway(options);
    SendOneMessage(gateway, 1);
    const Memory baseline = MemoryOf(gateway);
    ASSERT_GT(baseline.residentKiB, 0);

    Leftovers leftovers = GetParam().abuse(gateway, gateway.Port());
    SendOneMessage(gateway, 2);
    if (GetParam().afterwards) GetParam().afterwards(gateway, leftovers);

#ifdef VELTRANO_SANITIZED
    GTEST_SKIP() << "memory bound not measured: AddressSanitizer's own shadow memory and quarantine count against it";
#endif
    const Memory after = MemoryOf(gateway);
    EXPECT_LE(after.residentKiB, baseline.residentKiB + kAllowedGrowthKiB) << baseline.residentKiB;
    EXPECT_LE(after.peakKiB, baseline.peakKiB + kAllowedGrowthKiB) << baseline.peakKiB;
}

INSTANTIATE_TEST_SUITE_P(Abuses, AbuseTest,
                         ::testing::Values(AbuseCase{"SmsstatFloodBeforeLogin", {}, SmsstatFloodBeforeLogin},
                                           AbuseCase{"BinaryFloodBeforeLogin", {}, BinaryFloodBeforeLogin},
                                           AbuseCase{"StatesNeverReadAfterLogin", {}, StatesNeverReadAfterLogin},
                                           AbuseCase{"ReportsNeverReadAfterLogin", {}, ReportsNeverReadAfterLogin},
                                           AbuseCase{"IdleConnectionsPastTheCap",
                                                     {"--max-connections", QString::number(kCap)},
                                                     IdleConnectionsPastTheCap,
                                                     AtMostTheCapStaysOpen},
                                           AbuseCase{"LoginUnderWayWhileConnectionsFlood",
                                                     {"--max-connections", QString::number(kCap)},
                                                     LoginUnderWayWhileConnectionsFlood},
                                           AbuseCase{"ConnectionIdlePastTheTimeout",
                                                     {"--idle-timeout-ms", QString::number(kIdleTimeoutMs)},
                                                     ConnectionIdlePastTheTimeout},
                                           AbuseCase{"LoginGuesses", {}, LoginGuesses},
                                           AbuseCase{"ResetsInTheMiddle", {}, ResetsInTheMiddle},
                                           AbuseCase{"UnreadableStoreRecord",
                                                     {},
                                                     UnreadableStoreRecord,
                                                     UnreadableRecordStaysInTheStore,
                                                     kReadableRecord + kUnreadableRecord},
                                           AbuseCase{"StoreLinesKeptAsWritten",
                                                     {},
                                                     StoreLinesAsWritten,
                                                     StoreStillHoldsEveryLineAsWritten,
                                                     kStoreAsWritten}),
                         CaseName());

// Connections that ask to log in and then send a byte every 100 ms, never a line
// end, from a thread of their own so they go on while the test's client logs in.
class Drippers {
public:
    Drippers(quint16 port, int count) : m_thread([this, port, count] { Run(port, count); }) {}
    ~Drippers()
    {
        m_stop = true;
        m_thread.join();
    }
    bool AllConnected() const { return m_connected == m_count; }

private:
    void Run(quint16 port, int count)
    {
        m_count = count;
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            if (!clients.back()->IsConnected()) continue;
            clients.back()->Send("login\r");
            ++m_connected;
        }
        while (!m_stop) {
            for (auto& client : clients)
                if (!client->ClosedByServer(0)) client->Send("1");
            QThread::msleep(100);
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_count{-1};
    std::atomic<int> m_connected{0};
    std::thread m_thread;
};

bool LogsInAndSends(const GatewayProcess& gateway, qint32 id)
{
    RecordingNotifier notifier;
    GatewayLink link(gateway.Settings(), notifier, GatewayTimings{});
    if (!link.OpenAndLogin(LoginPurpose::ForSending)) return false;
    link.SendSms(QStringLiteral("+38640123456"), QStringLiteral("Sporočilo %1").arg(id), id);
    link.CloseConnection();
    return notifier.warnings.isEmpty();
}

// Dripping connections hold no place for long: past the cap they give way once
// their login has lasted half the time-out, and the time-out closes them.
TEST(DrippingLogins, HonestClientLogsInWithinTwoSecondsWhileTwoHundredDrip)
{
    GatewayProcess gateway({"--state-delay-ms", "0", "--login-timeout-ms", "1000"});
    Drippers drippers(gateway.Port(), 200);
    ASSERT_EVENTUALLY(drippers.AllConnected());
    QElapsedTimer clock;
    clock.start();
    int tries = 0;
    EXPECT_TRUE(WaitUntil([&] { return ++tries && LogsInAndSends(gateway, 1); }, 2000));
    ::testing::Test::RecordProperty("tries", tries);
    ::testing::Test::RecordProperty("logged_in_after_ms", int(clock.elapsed()));
    ASSERT_EQ(gateway.ReceivedMessages().size(), 1);
    EXPECT_EQ(gateway.ReceivedMessages().first().id, 1);
}

} // namespace
