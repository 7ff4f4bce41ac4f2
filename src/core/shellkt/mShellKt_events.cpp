/*
 * Runs the waiting events once for long steps and supplies the steady clock that EventPacer
 * measures its intervals with.
 */
#include "core/shellkt/mShellKt_events.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace mShellKt {

void LetEventsRun(bool holdInput) {
    QCoreApplication::processEvents(holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

namespace {
qint64 (*testClock)() = nullptr;
} // namespace

qint64 EventPacer::nowMs() {
    if (testClock)
        return testClock();
    // Starts at the first reading, so readings begin near 0; -1 can therefore mark a pacer that
    // never ran.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void EventPacer::setClockForTests(qint64 (*now)()) { testClock = now; }

} // namespace mShellKt
