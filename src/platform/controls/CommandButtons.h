#pragma once
// Push buttons as the system's command buttons behave: Enter clicks the button that
// has the focus (with Shift or Ctrl too, not with Alt), and a window's default button (the one Enter clicks from a text box,
// a check box, a list) is only the button the code makes default (setDefault(true)).
// Qt's own choice is switched off for every push button of the program: no button
// becomes the default when a dialog is shown, and none takes it for keeps once it had
// the focus. Esc is the rule of EscapeKey.
//
//     CommandButtons::install();   // once, through ControlRules::install()
//
// A button that should be the default says so: ok->setDefault(true).

namespace CommandButtons {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace CommandButtons
