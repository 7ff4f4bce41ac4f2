#pragma once
// Small text rules shared by the text controls.

#include <QString>

namespace InputText {

// True when the text is not empty and holds only hiragana, katakana (full or half
// width) and the prolonged-sound and middle-dot marks: a reading.
bool isKana(const QString& text);

// The first line of a text (up to the first CR or LF): what a single-line box
// takes from a pasted text.
QString firstLine(const QString& text);

// True when the focus change of this reason is a move between controls (Validate
// runs), not a window or pop-up switch.
bool isControlFocusReason(Qt::FocusReason reason);

} // namespace InputText
