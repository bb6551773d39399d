#pragma once

#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"

#include <QCoreApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

// Times start-up on the database at path: the data module, every window, and the
// main window until it is shown. Tearing the program down is not timed.
inline void TimeStartToShownMainWindow(const QString& path, benchmark::State& state)
{
    for (auto _ : state) {
        auto veltrano = std::make_unique<VeltranoApplication>(path);
        veltrano->ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(&veltrano->MainForm())) state.SkipWithError("main window not shown");
        state.PauseTiming();
        veltrano.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
