#pragma once
// A box's limit in the bytes its settings key stores. A settings reader gives back a
// fixed number of bytes of a text key (254, or 1,023 for a few keys); a box that took
// more would show its text cut at the next opening, and the next save would store the
// cut text. The box takes no more than comes back.
//
// Bytes are counted as CP932 (half-width 1, others 2) and a line break as the file
// stores it: 2 for CR LF, or the length of a marker such as "|CRLF|" (6).
//
// The limit binds what the user types, pastes, drops or commits through the input
// method; a text the program sets (a stored value) stays whole. What does not fit of an
// entry is refused from its end, and the text that was in the box stays as it was.

#include <QStringView>

class QWidget;

namespace StoredLength {

// The stored size of a text: CP932 bytes, each line break (LF, or CR LF) counted as
// lineBreakBytes.
int bytes(QStringView text, int lineBreakBytes = 2);

// Gives the box (VbTextBox, VbTextArea, a plain QLineEdit, QPlainTextEdit or QTextEdit,
// or an editable QComboBox) a limit of maxBytes stored bytes, a line break counted as
// lineBreakBytes. 0 or less: no limit.
void limit(QWidget* box, int maxBytes, int lineBreakBytes = 2);

// For a key whose text is read back up to its first line break and cut at maxCharacters
// characters (UTF-16 units, as QString::left cuts): the box takes one line of no more
// than maxCharacters. A line break typed (Enter) or pasted is refused with what follows
// it, so nothing is typed that the key would not give back. A plain Qt box or an editable
// combo, as for limit.
void limitOneLine(QWidget* box, int maxCharacters);

// Gives a multi-line box (QPlainTextEdit, VbTextArea) a limit of maxLines lines, each stored
// as a key of its own of at most lineBytes bytes: an entry that would make another line
// or a longer line is refused from its end. A line break may end the last line.
void limitLines(QWidget* box, int maxLines, int lineBytes);

} // namespace StoredLength
