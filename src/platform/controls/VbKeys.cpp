/*
 * Turns Qt key and mouse events into the numeric codes of the old event model. keyCode tells which
 * key was pressed and charCode which character it delivers, so Ctrl+C gives 67 from the first and
 * 3 from the second. charCode relies on altCharacter to drop Alt combinations, and keepDigits can
 * filter such a character code afterwards. The functions keep no state and leave the event
 * unchanged.
 */
#include "platform/controls/VbKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace VbKeys {

int keyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    // F1 to F24 run without gaps, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: break;
    }
    // A key outside the table is known by its one typed character in upper case, so a key typing é
    // gives 201 (É). Empty or longer text gives 0.
    const QString t = e->text();
    return t.size() == 1 ? t.at(0).toUpper().unicode() : 0;
}

int shiftState(const QKeyEvent* e) { return shiftState(e->modifiers()); }

int shiftState(Qt::KeyboardModifiers m) {
    // The masks are combined, so Shift+Alt gives 1 | 4 = 5; Meta and the keypad flag add nothing.
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0)
         | ((m & Qt::AltModifier) ? vbAltMask : 0);
}

int mouseButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int charCode(const QKeyEvent* e) {
    // The clipboard keys are matched before any modifier test, so a platform's second paste key,
    // such as Shift+Insert on Windows, gives 22 as well.
    if (e->matches(QKeySequence::Paste))
        return AsciiCtrlV;
    if (e->matches(QKeySequence::Copy))
        return AsciiCtrlC;
    if (e->matches(QKeySequence::Cut))
        return AsciiCtrlX;
    const Qt::KeyboardModifiers mods = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter:
        if (mods & Qt::AltModifier)
            return 0;
        return (mods & Qt::ControlModifier) ? AsciiLineFeed : AsciiReturn;
    case Qt::Key_Backspace:  // Ctrl+Backspace is the delete code
        return (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) ? AsciiDelete : AsciiBack;
    case Qt::Key_Escape: return AsciiEscape;
    default: break;
    }
    // The code is the letter's place in the alphabet: Ctrl+Z gives 1 + 25 = 26. Ctrl together with
    // Alt or Meta skips this block and gets 0 from the next test.
    if ((mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return 1 + (e->key() - Qt::Key_A);
        return 0;
    }
    if (mods & (Qt::ControlModifier | Qt::MetaModifier) || altCharacter(e))
        return 0;
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return 0;
    return t.at(0).unicode();
}

bool altCharacter(const QKeyEvent* e) {
    if (!(e->modifiers() & Qt::AltModifier) || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

EditKey editKey(const QKeyEvent* e) {
    // The modifiers are compared for equality below, so the keypad flag must go first. Equality
    // also keeps Ctrl+Shift+Z out of the undo test.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->matches(QKeySequence::Redo) || (e->key() == Qt::Key_Y && mods == Qt::ControlModifier)
        || (e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return EditKey::Redo;
    if (e->matches(QKeySequence::Undo) || (e->key() == Qt::Key_Z && mods == Qt::ControlModifier))
        return EditKey::Undo;
    return EditKey::None;
}

void keepDigits(int& keyAscii, bool enterToo) {
    // Works in place on a KeyPress code: '5' (53) stays, 'a' (97) becomes 0.
    const bool kept = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == vbKeyBack || keyAscii == vbKeyTab
                      || (enterToo && keyAscii == AsciiReturn);
    if (!kept)
        keyAscii = 0;
}

} // namespace VbKeys
