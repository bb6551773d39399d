// Messages per second that SendSms hands to a prompt vt-gateway over loopback,
// beside the bare limit of the protocol measured in the same run: four request
// and reply round trips per message on one plain POSIX socket, with nothing else done.
#include "BareGatewayClient.h"
#include "GatewayProcess.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewayNotifier.h"
#include "text/Windows1250.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

GatewayProcess* g_gateway = nullptr;
double g_bareMessagesPerSecond = 0;

const QString kNumber = QStringLiteral("+38640123456");
const QString kText = QStringLiteral(
    "Spoštovani, jutri ob 8.00 bo roditeljski sestanek v učilnici 12. Lep pozdrav, razrednik");

class CountingNotifier : public GatewayNotifier {
public:
    void ShowWarning(const QString&, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

// The same four round trips on a plain POSIX socket: one write, one poll and one
// read per line.
void BM_BareProtocolLimit(benchmark::State& state)
{
    BareGatewayClient client(g_gateway->Settings(), LoginPurpose::ForSending);
    const QByteArray number = kNumber.toLatin1();
    const QByteArray text = EncodeWindows1250(kText);
    qint32 id = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.RoundTrip("smssend"));
        benchmark::DoNotOptimize(client.RoundTrip(number));
        benchmark::DoNotOptimize(client.RoundTrip(text));
        benchmark::DoNotOptimize(client.RoundTrip(QByteArray::number(++id)));
    }
    g_bareMessagesPerSecond = double(state.iterations()) * 1e9 / double(clock.nsecsElapsed());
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
    if (g_bareMessagesPerSecond > 0)
        state.counters["pct_of_limit"] = 100.0 * messagesPerSecond / g_bareMessagesPerSecond;
}

} // namespace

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
