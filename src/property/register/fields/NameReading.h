#pragma once
// The reading box that follows a name box, in the property and building registers: a
// reading committed by the input method is appended to it, and so is a character typed
// with the input method off; emptying the name empties it.

#include <QString>

#include <functional>

class VbTextBox;

namespace EstFields {

// The reading of the box's last input-method commit, NUL characters removed; empty when
// the box has no byte limit or its text is already past it.
QString imeReading(const VbTextBox* box);

// Appends text to the reading box and puts the caret at its end; nothing when the result
// would pass the box's byte limit.
void appendReading(VbTextBox* reading, const QString& text);

// Wires the name box to the reading box. fits(reading) says whether a committed reading
// may be appended (each register has its own length rule).
void followNameWithReading(VbTextBox* name, VbTextBox* reading, std::function<bool(const QString&)> fits);

} // namespace EstFields
