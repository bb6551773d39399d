#pragma once

#include <benchmark/benchmark.h>
#include <vector>

// Runs the benchmarks whose figures a busy machine can shift: repetitions are
// interleaved at random, so a busy spell does not fall on one side, and only the
// aggregates are shown.
inline int RunInterleaved(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {interleave, aggregates});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
