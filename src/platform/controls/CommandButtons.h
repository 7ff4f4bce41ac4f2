#pragma once
// Push buttons as the system's command buttons behave: Enter clicks the button that
// has the focus (with Shift or Ctrl too, not with Alt: Alt+Enter presses no button, a default
// one neither), and a window's default button (the one Enter clicks from a text box, a check
// box, a list; in every window, not only in a dialog) is only the button the code makes
// default (setDefault(true)). Qt's own choice is switched off for every push button of the
// program: no button becomes the default when a dialog or a button box is shown, and none
// takes it for keeps once it had the focus. Esc is the rule of EscapeKey.
// A caption's access key "(&X)" on a button, check box or option button moves the focus to it
// (the control left hears Validate and LostFocus; a refused move presses nothing) and
// presses it at once. A tool button standing for a command button (not a toggle, not on a
// tool bar, no action's button) takes the focus by a click and is pressed by Enter too.
//
//     CommandButtons::install();   // once, through ControlRules::install()
//
// A button that should be the default says so: ok->setDefault(true).

class QKeyEvent;
class QWidget;

namespace CommandButtons {

// Installs the rule on the running application (again: no effect).
void install();

// True when Enter (no Shift, Ctrl or Alt; keypad Enter too) in this multi-line box goes to
// its window's default button instead of breaking the line, as the classic multi-line box
// has it: the window shows a default button (not one of Qt's own dialogs). Ctrl+Enter still
// breaks the line. VbTextArea asks it; the rule holds it for Qt's multi-line boxes.
bool entersDefault(const QWidget& box, const QKeyEvent& key);

} // namespace CommandButtons
