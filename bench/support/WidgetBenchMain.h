#pragma once
// The main of a benchmark that opens windows: a QApplication (offscreen unless a
// platform is named) around Google Benchmark's run; atEnd, when given, runs after the
// run while the application still stands (to close windows the benchmarks keep). The
// allocator is set as the program's start sets it.

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>

#include "core/schema/SystemSchema.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/Allocator.h"

namespace BenchSupport {

inline int runWithApplication(int argc, char** argv, const std::function<void()>& atEnd = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Allocator::returnSmallBlocksAtOnce();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}

// The same with the system tables registered and a cheap password hash, for benchmarks
// that open the main database themselves.
inline int runWithSystemTables(int argc, char** argv) {
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    return runWithApplication(argc, argv);
}

// The main of a benchmark without windows: a QCoreApplication around the run.
inline int runWithCoreApplication(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
