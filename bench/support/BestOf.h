#pragma once
// The shortest of several timed runs of a benchmark step, with the data put back
// before each run.

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <limits>

namespace BenchSupport {

// Microseconds of the fastest of runs calls of step, reset called before each.
template <typename Reset, typename Step>
double bestOfMicroseconds(int runs, Reset&& reset, Step&& step) {
    double out = 1e300;
    for (int i = 0; i < runs; ++i) {
        reset();
        QElapsedTimer t;
        t.start();
        step();
        out = qMin(out, double(t.nsecsElapsed()) / 1000.0);
    }
    return out;
}

} // namespace BenchSupport

namespace BenchSupport {

// Nanoseconds of the fastest of rounds runs of each of two steps, run in turn.
struct BestPairNs {
    qint64 first;
    qint64 second;
};

template <typename First, typename Second>
BestPairNs bestOfInterleavedNs(int rounds, First&& first, Second&& second) {
    BestPairNs out{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        first();
        out.first = std::min(out.first, t.nsecsElapsed());
        t.start();
        second();
        out.second = std::min(out.second, t.nsecsElapsed());
    }
    return out;
}

} // namespace BenchSupport

namespace BenchSupport {

// Milliseconds of one call of run, averaged over n calls after one warm-up call.
template <class F>
double millisecondsEach(F&& run, int n) {
    run();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
}

} // namespace BenchSupport
