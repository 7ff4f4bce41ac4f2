#pragma once
// Letting the pending window events run inside a long step (mShellKt::WaitSeconds in
// mShellKt_forms.h waits a given time the same way).

namespace mShellKt {

// Lets the pending window events run once: paints, timers and posted events. With
// holdInput (the default) keyboard and mouse input stays queued until the next event
// processing that takes it, so that no click starts a command while a run is writing;
// a run whose stop button must be seen passes false.
void LetEventsRun(bool holdInput = true);

} // namespace mShellKt
