#pragma once
// Elapsed milliseconds between a start and a stop, on the system's 32-bit
// millisecond tick count since boot (it wraps after about 49.7 days; one wrap
// during a measurement still gives the right difference). The elapsed getters
// read 0 until the watch is stopped.

#include <QtGlobal>
#include <functional>

class cStopWatch {
public:
    cStopWatch() { Reset(); }

    qint32 ElapsedMilliseconds() const;
    double ElapsedSeconds() const;
    bool IsRunning() const { return m_running; }

    void Reset();
    // Continues a stopped measurement: a start after a stop keeps the first start.
    void Start();
    // Starts a new measurement unless the watch is running.
    void StartNew();
    void Stoped();

    // The tick count (milliseconds since boot, 32 bits).
    static quint32 tickCount();
    // Replaces the tick source (tests); an empty function restores the real one.
    static void setTickSource(std::function<quint32()> source);

private:
    quint32 m_startTick = 0;
    quint32 m_stopTick = 0;
    bool m_running = false;
};
