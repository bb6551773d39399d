// Start-up to the shown main window: the data module, every window and their
// loading, on the demo school and on a school with 2,000 more students.
#include "TempDatabase.h"

#include "data/DemoSchool.h"
#include "shell/MainUnit.h"
#include "widgets/MessageBox.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void StartToShownMainWindow(benchmark::State& state, int addedStudents)
{
    TempDatabase db(TempDatabase::Content::DemoSchool);
    if (addedStudents > 0) InsertGeneratedStudents(db.Podatki(), addedStudents);
    for (auto _ : state) {
        auto veltrano = std::make_unique<VeltranoApplication>(db.Path());
        veltrano->ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(&veltrano->MainForm())) state.SkipWithError("main window not shown");
        state.PauseTiming();
        veltrano.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(StartToShownMainWindow, DemoSchool, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToShownMainWindow, With2000Students, 2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessageBox::SetTestMode(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
