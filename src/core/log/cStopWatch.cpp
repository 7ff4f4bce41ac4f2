/*
 * Measures time as the difference of two 32-bit ticks, with m_stopTick at 0 standing for no stop
 * yet. Tests can replace the clock through the function object that tickSource keeps.
 */
#include "core/log/cStopWatch.h"

#include <time.h>

namespace {

std::function<quint32()>& tickSource() {
    static std::function<quint32()> source;
    return source;
}

} // namespace

quint32 cStopWatch::tickCount() {
    if (tickSource())
        return tickSource()();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
    return quint32(ms);
}

void cStopWatch::setTickSource(std::function<quint32()> source) { tickSource() = std::move(source); }

qint32 cStopWatch::ElapsedMilliseconds() const {
    if (m_stopTick == 0)
        return 0;
    // Unsigned subtraction survives a wrap: start 4294967290 and stop 10 give 16.
    return qint32(quint32(m_stopTick - m_startTick));
}

double cStopWatch::ElapsedSeconds() const {
    if (m_stopTick == 0)
        return 0.0;
    return double(quint32(m_stopTick - m_startTick)) / 1000.0;
}

void cStopWatch::Reset() {
    m_startTick = 0;
    m_stopTick = 0;
    m_running = false;
}

void cStopWatch::Start() {
    if (!m_running) {
        // After a stop the old start stays, so the pause counts too: start 100, stop 300, start,
        // stop 900 gives 800.
        if (m_stopTick == 0)
            m_startTick = tickCount();
        m_stopTick = 0;
    }
    m_running = true;
}

void cStopWatch::StartNew() {
    if (!m_running) {
        m_startTick = tickCount();
        m_stopTick = 0;
    }
    m_running = true;
}

void cStopWatch::Stoped() {
    if (m_running)
        m_stopTick = tickCount();
    m_running = false;
}
