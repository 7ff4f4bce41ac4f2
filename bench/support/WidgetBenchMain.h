#pragma once
// The main of a benchmark that opens windows: a QApplication (offscreen unless a
// platform is named) around Google Benchmark's run.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace BenchSupport {

inline int runWithApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
