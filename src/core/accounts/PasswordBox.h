#pragma once
// Sets a text box up as a password box of the system: every character shown as "*",
// input method off, at most maxChars characters, empty.

class VbTextBox;

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars);

// Lets only Backspace and the printable ASCII characters 33..126 into the box: blanks,
// other control characters (Enter and Esc included, which the window handles on
// KeyDown; paste, copy and cut), non-ASCII and input-method text are dropped.
void acceptPrintableAsciiOnly(VbTextBox* box);

// Removes the apostrophe and the vertical bar whenever the text changes (typed,
// pasted or set): the account and password boxes never hold them.
void dropQuoteAndBar(VbTextBox* box);

} // namespace PasswordBox
