#pragma once
// The mouse wheel over a closed control: a combo box, a spin box (date and time edits
// included) or a slider (scroll bars aside) takes a wheel turn only while it has the
// focus; a tab bar never takes one, focused or not. Otherwise the turn goes on to what
// lies under the control (the scrolling pane or list, which scrolls), and a wheel turn
// gives such a control no focus: where Qt's focus policy is WheelFocus it is StrongFocus,
// and a control out of the tab order (ClickFocus) stays out of it. An open list takes the
// wheel as before. Ctrl held with a turn over a text box (QTextEdit, QTextBrowser,
// QPlainTextEdit) is a plain turn there: the text never zooms.
//
// The rule sits on the application from its start, so every window of every program
// follows it without a line of its own.

class QWidget;

namespace WheelRule {

// Whether the rule covers w: a combo box, spin box, slider other than a scroll bar, tab bar.
bool covers(const QWidget* w);

} // namespace WheelRule
