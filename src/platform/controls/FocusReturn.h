#pragma once
// A window (or a frame of it) disabled and enabled again gives the keyboard focus back to
// the control that had it, whoever disabled it: the code around a box or a modal window,
// a run that holds the input, the shared scope guard. Qt takes the focus off a control
// whose window is disabled and leaves it nowhere when the window is enabled; the system's
// controls keep it. The control hears nothing of the round trip (no focus-out or focus-in
// event reaches it or its event filters). When it can no longer take the focus (disabled
// or hidden meanwhile), it hears of its leaving then, and the focus moves on to the next
// control of the window that takes it (by Tab, else by a click), which hears of it as
// usual. Code that puts the focus elsewhere right after the enable has the last word.
//
//     FocusReturn::install();   // once, through ControlRules::install()

class QWidget;

namespace FocusReturn {

// Installs the rule on the running application (again: no effect).
void install();

// The control of window that last had the keyboard focus (none when it is gone, moved to
// another window, or the rule is not installed).
QWidget* lastControl(const QWidget* window);

} // namespace FocusReturn
