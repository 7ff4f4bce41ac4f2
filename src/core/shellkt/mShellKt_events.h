#pragma once
// Letting the pending window events run inside a long step (mShellKt::WaitSeconds in
// mShellKt_forms.h waits a given time the same way, with or without the input held).

#include <QtGlobal>

namespace mShellKt {

// Lets the pending window events run once: paints, timers and posted events. With
// holdInput (the default) keyboard and mouse input stays queued until the next event
// processing that takes it, so that no click starts a command while a run is writing;
// a run whose stop button must be seen passes false.
void LetEventsRun(bool holdInput = true);

// The events of a loop over many items, let run at most every kIntervalMs (the screen
// shows no more, and a repaint per item would cost more than the item): step() once an
// item; the first call runs them at once.
//
//   mShellKt::EventPacer pace;
//   for (...) {
//       if (pace.due())
//           bar->setValue(done);    // what the next paint shows
//       pace.step();
//       ... one item ...
//   }
//
// A loop whose window must answer within a frame (no stretch of a run's thread over
// 16 ms) passes kFrameMs: its steps let the events run every 8 ms.
class EventPacer {
public:
    static constexpr int kIntervalMs = 50;
    static constexpr int kFrameMs = 8;
    explicit EventPacer(bool holdInput = true, int intervalMs = kIntervalMs) : m_holdInput(holdInput), m_intervalMs(intervalMs) {}
    // Whether the next step() lets the events run.
    bool due() const { return m_last < 0 || nowMs() - m_last >= m_intervalMs; }
    // Lets the events run (LetEventsRun) when due; true when it did.
    bool step() {
        if (!due())
            return false;
        LetEventsRun(m_holdInput);
        restart();
        return true;
    }
    // Counts the interval from now (a caller that let the events run itself).
    void restart() { m_last = nowMs(); }

    // The steady milliseconds the pacers measure with; a test may put its own clock in
    // (nullptr: the steady clock again).
    static qint64 nowMs();
    static void setClockForTests(qint64 (*now)());

private:
    qint64 m_last = -1;
    bool m_holdInput;
    int m_intervalMs;
};

} // namespace mShellKt
