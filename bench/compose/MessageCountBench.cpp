// The count that runs on every keystroke: a 2,000-character text with 50 entities,
// beside the 16 ms of one frame at 60 Hz.
#include "compose/MessageCount.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

QString LongTextWithEntities()
{
    const QStringList entities = {"-ucenec-", "-ucitelj-", "-prejemnik-", "-danes-", "-jutri-",
                                  "-vceraj-", "-predvcerajsnjem-", "-pojutrisnjem-"};
    QString text;
    for (int i = 0; i < 50; ++i) text += QStringLiteral("Besedilo šole %1 ").arg(i % 10) + entities[i % entities.size()] + u' ';
    while (text.size() < 2000) text += QStringLiteral("Spoštovani, obveščamo vas o dnevu dejavnosti.\n");
    return text.left(2000);
}

void BM_CountLabels(benchmark::State& state)
{
    const QString text = LongTextWithEntities();
    EntityLengths lengths;
    lengths.ucenec = {3, 20};
    lengths.prejemnik = lengths.ucenec;
    lengths.ucitelj = {5, 15};
    for (auto _ : state) benchmark::DoNotOptimize(CountLabelsFor(text, lengths));
    state.counters["characters"] = double(text.size());
}

// The reference: one frame.
void BM_OneFrame(benchmark::State& state)
{
    for (auto _ : state) state.SetIterationTime(kFrameMs / 1000.0);
}

BENCHMARK(BM_OneFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountLabels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
