#pragma once
// Sets a text box up as a password box of the system: every character shown as "*",
// input method off, at most maxChars characters, empty.
//
// The administrator and protected-function passwords are made of the printable ASCII
// characters '!' to '~'; account passwords (the account editor and the password change
// dialog) of the narrower set below. The log-in box and the administrator password
// question take any character: a password that can be set, or one an older
// installation stored in clear text, can always be typed there.

#include <QChar>
#include <QString>

class QLineEdit;
class VbTextBox;

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars);
// Only hides the typed characters, each shown as "*".
void showStars(QLineEdit* box);

// Whether c may stand in a password: '!' (33) to '~' (126).
bool isPasswordCharacter(QChar c);

// The narrower set of the password change dialog: ASCII letters, digits and - / * + @ _.
// Every password it sets is also made of password characters, so it can be typed at
// every question.
bool isChangeDialogCharacter(QChar c);

using CharacterRule = bool (*)(QChar);

// The message for a password that breaks the rule ("" when it keeps it): a character
// two bytes long in CP932 is named as full-width, any other outside `allowed` as not
// allowed.
QString characterError(const QString& text, CharacterRule allowed = isPasswordCharacter);

// Checks the two boxes of a new password: the first filled, the second filled, both the
// same (else both are cleared), only `allowed` characters. Gives the message to show
// ("" when the pair is good) and sets focus to the box the user goes back to.
QString checkNewPair(VbTextBox* first, VbTextBox* second, VbTextBox*& focus,
                     CharacterRule allowed = isPasswordCharacter);

// The key filter of a box a password is set or typed in (KeyPress code): a character
// gets in only when it is a password character; Backspace, Enter, Esc and
// Ctrl+C/V/X are left to the box and its window (a paste still brings its
// characters through this filter one by one).
void filterKey(int& key);
// The same filter for the password change dialog's boxes, with its narrower set.
void filterChangeDialogKey(int& key);
void acceptPasswordCharacters(VbTextBox* box);

// Lets only Backspace and the password characters into the box: blanks, other
// control characters (Enter and Esc included, which the window handles on KeyDown;
// paste, copy and cut), non-ASCII and input-method text are dropped.
void acceptPrintableAsciiOnly(VbTextBox* box);

// Removes the apostrophe and the vertical bar whenever the text changes (typed,
// pasted or set): the account name boxes never hold them.
void dropQuoteAndBar(VbTextBox* box);

} // namespace PasswordBox
