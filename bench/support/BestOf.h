#pragma once
// The shortest of several timed runs of a benchmark step, with the data put back
// before each run.

#include <QElapsedTimer>
#include <QtGlobal>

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
