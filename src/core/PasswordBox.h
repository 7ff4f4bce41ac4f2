#pragma once
// Sets a text box up as a password box of the system: every character shown as "*",
// input method off, at most maxChars characters, empty.

class VbTextBox;

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars);

} // namespace PasswordBox
