// Messages per second that SendSms hands to a prompt vt-gateway over loopback,
// beside the bare limit of the protocol measured in the same run: four request
// and reply round trips per message on one socket, with nothing else done.
#include "GatewayProcess.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewayNotifier.h"
#include "gateway/HandshakeAnswer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

GatewayProcess* g_gateway = nullptr;
double g_bareMessagesPerSecond = 0;

const QString kNumber = QStringLiteral("+38640123456");
const QString kText = QStringLiteral("Spoštovani, jutri ob 8.00 bo roditeljski sestanek v učilnici 12. Lep pozdrav, razrednik");

class CountingNotifier : public GatewayNotifier {
public:
    void ShowWarning(const QString&, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

QByteArray RoundTrip(QTcpSocket& socket, const QByteArray& line)
{
    socket.write(line);
    socket.waitForReadyRead(1000);
    return socket.readAll();
}

bool BareLogin(QTcpSocket& socket)
{
    RoundTrip(socket, "login\r");
    const qint64 challenge = RoundTrip(socket, QByteArray::number(GatewayProcess::kAccount) + '\r').trimmed().toLongLong();
    const qint32 answer = HandshakeAnswer(LoginPurpose::ForSending, GatewayProcess::kAccount, challenge,
                                          QLatin1String(GatewayProcess::kKey));
    return RoundTrip(socket, QByteArray::number(answer) + '\r').trimmed() == "true";
}

void BM_BareProtocolLimit(benchmark::State& state)
{
    QTcpSocket socket;
    socket.connectToHost(GatewayProcess::Address(), g_gateway->Port());
    if (!socket.waitForConnected(5000) || !BareLogin(socket)) {
        state.SkipWithError("no login");
        return;
    }
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray number = kNumber.toLatin1() + '\r';
    const QByteArray text = kText.toLatin1() + '\r';
    qint32 id = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundTrip(socket, "smssend\r"));
        benchmark::DoNotOptimize(RoundTrip(socket, number));
        benchmark::DoNotOptimize(RoundTrip(socket, text));
        benchmark::DoNotOptimize(RoundTrip(socket, QByteArray::number(++id) + '\r'));
    }
    g_bareMessagesPerSecond = double(state.iterations()) * 1e9 / double(clock.nsecsElapsed());
    socket.write("exit\r");
    socket.waitForBytesWritten(1000);
    state.SetItemsProcessed(state.iterations());
}

void BM_SendSms(benchmark::State& state)
{
    CountingNotifier notifier;
    GatewayLink link(g_gateway->Settings(), notifier);
    if (!link.OpenAndLogin(LoginPurpose::ForSending)) {
        state.SkipWithError("no login");
        return;
    }
    qint32 id = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) link.SendSms(kNumber, kText, ++id);
    const double messagesPerSecond = double(state.iterations()) * 1e9 / double(clock.nsecsElapsed());
    link.CloseConnection();
    state.SetItemsProcessed(state.iterations());
    // Against the bare run just before it.
    if (g_bareMessagesPerSecond > 0) state.counters["pct_of_limit"] = 100.0 * messagesPerSecond / g_bareMessagesPerSecond;
}

}  // namespace

// In pairs, each SendSms run right after its bare run, so both meet the same load.
BENCHMARK(BM_BareProtocolLimit)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SendSms)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BareProtocolLimit)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SendSms)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BareProtocolLimit)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SendSms)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    GatewayProcess gateway({"--state-delay-ms", "0"});
    g_gateway = &gateway;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
