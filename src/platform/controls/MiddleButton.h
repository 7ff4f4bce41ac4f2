#pragma once
// The middle mouse button in the text boxes of the program: it does nothing. Qt moves the
// caret to the pointer and, where the window system keeps a selection (X11), pastes that
// text there, past every check a window makes of typed and pasted text. VbTextBox and
// VbTextArea keep the rule themselves (VbTextArea still reports the release as MouseUp);
// this filter holds it for every other line edit and text edit. A slider takes no middle
// press either (Qt's style sets the value under the pointer at once).
//
//     MiddleButton::install();   // once, through ControlRules::install()

namespace MiddleButton {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace MiddleButton
