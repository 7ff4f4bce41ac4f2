#pragma once
// Key codes of the old event model for Qt key events: KeyDown/KeyUp codes (vbKey*
// values: letters are upper-case ASCII, Enter 13, F1 112 ...), the shift state
// (Shift 1, Ctrl 2, Alt 4) and the character code a key press delivers (Enter 13,
// Ctrl+Enter 10, Backspace 8, Escape 27, Ctrl with a letter its control code 1-26: Ctrl+C 3,
// Ctrl+V 22, Ctrl+X 24, Ctrl+Y 25, Ctrl+Z 26; or the typed character).

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace VbKeys {

enum Code {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
    vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112,
};
enum Shift { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum Ascii {
    AsciiCtrlA = 1, AsciiCtrlC = 3, AsciiBack = 8, AsciiLineFeed = 10, AsciiReturn = 13, AsciiCtrlV = 22, AsciiCtrlX = 24,
    AsciiCtrlY = 25, AsciiCtrlZ = 26, AsciiEscape = 27, AsciiDelete = 127,
};
// The edit keys of a text box: undo (Ctrl+Z, Alt+Backspace) and the keys other programs redo with.
enum class EditKey { None, Undo, Redo };

int keyCode(const QKeyEvent* e);
int shiftState(const QKeyEvent* e);
// The shift state of the modifier keys of any event (mouse events too).
int shiftState(Qt::KeyboardModifiers m);
// The button code of a mouse button: left 1, right 2, middle 4, any other 0.
int mouseButton(Qt::MouseButton b);
// The character code of a key press; 0 when the key delivers no character (Alt with a letter,
// digit or sign, which Qt reports with its character, delivers none; Alt+Enter delivers none).
// A code below 32, and Ctrl+Backspace's 127, is a control code: the boxes report it as
// KeyPress and, unless refused, give the key its meaning (Ctrl+Z undoes, Ctrl+Backspace
// deletes the word before the cursor), never type it.
int charCode(const QKeyEvent* e);
// Whether a key press undoes (Ctrl+Z, and the platform's undo key) or is a redo key of other
// programs (Ctrl+Y, Ctrl+Shift+Z, the platform's redo key).
EditKey editKey(const QKeyEvent* e);
// Whether a key press is Alt (without Ctrl) with a printable character: an access key that no
// caption took, which types nothing.
bool altCharacter(const QKeyEvent* e);
// A KeyPress filter that takes the digits "0" to "9", Backspace and Tab, and Enter when
// enterToo: any other code becomes 0 (refused), the control codes among them (Ctrl+Z, Ctrl+X,
// Ctrl+V do nothing; Ctrl+A still selects all, KEY9).
void keepDigits(int& keyAscii, bool enterToo);

} // namespace VbKeys
