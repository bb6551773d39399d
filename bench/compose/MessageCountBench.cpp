// The count that runs on every keystroke: a 2,000-character text with 50 entities,
// beside the bare search it cannot do without, measured in the same run: every
// entity counted in the same text with QString::count.
#include "compose/MessageCount.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

const QStringList kEntities = {"-ucenec-", "-ucitelj-", "-prejemnik-",       "-danes-",
                               "-jutri-",  "-vceraj-",  "-predvcerajsnjem-", "-pojutrisnjem-"};

QString LongTextWithEntities()
{
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("Besedilo šole %1 ").arg(i % 10) + kEntities[i % kEntities.size()] + u' ';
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

// The reference: the occurrences of every entity found in the same text, bare.
void BM_EntitySearchBare(benchmark::State& state)
{
    const QString text = LongTextWithEntities();
    for (auto _ : state) {
        qsizetype occurrences = 0;
        for (const QString& entity : kEntities) occurrences += text.count(entity);
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["characters"] = double(text.size());
}

BENCHMARK(BM_EntitySearchBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountLabels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
