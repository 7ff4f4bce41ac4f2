#pragma once
// A single-line text box with the event meaning the system's windows rely on:
// - Change fires whenever the text changes, typed or set by code;
// - KeyDown/KeyUp give the key code and shift state (both may be changed; a key
//   code of 0 cancels a key that types nothing);
// - KeyPress sees every character before it enters the box, whether typed,
//   committed by an input method or pasted (one call per character, Ctrl+V itself
//   first as 22); the handler may replace the code, 0 drops the character;
// - the byte limit counts CP932 bytes (half-width 1, others 2) and applies to what
//   the user enters, not to text set by code;
// - Validate fires before the focus moves to another control of the window; a
//   handler that sets cancel keeps the focus in the box, and the control moved to
//   gets no event (InputText::ControlFocus::refusesMove);
// - Tag (VbControl::tag) holds the value last loaded;
// - the reading of the last input-method conversion (the kana of the last pre-edit
//   before the commit) is kept for name fields that fill a reading field.

#include <QLineEdit>

#include "platform/controls/InputText.h"

class VbTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit VbTextBox(QWidget* parent = nullptr);
    VbTextBox(const QString& objectName, QWidget* parent);

    QString tag() const;
    void setTag(const QString& tag);

    // 0 or less: no limit. Both limits bind what the user types, pastes or commits
    // through the input method; a text set by the program (a stored value) stays whole.
    int maxByteLength() const { return m_maxBytes; }
    void setMaxByteLength(int bytes) { m_maxBytes = bytes; }
    // In characters, as QLineEdit::setMaxLength counts them.
    int maxTypedLength() const { return m_maxChars; }
    void setMaxTypedLength(int chars) { m_maxChars = chars; }

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // Selection in characters; with no selection the start is the caret.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);

    // Input-method mode: 0 no control, 1 on, 2 off, 3 disabled, others kana modes.
    // Off and disabled turn input-method input off for the box.
    int imeMode() const { return m_imeMode; }
    void setImeMode(int mode);

    // The kana reading of the last conversion the input method committed here;
    // empty when none or when the commit had no kana pre-edit.
    // The reading of the last conversion, in half-width katakana ("やまだ" -> "ﾔﾏﾀﾞ").
    QString imeReadString() const;

    // Enters text as if the user typed it: every character passes KeyPress and the
    // byte limit. Used by paste and input-method commits.
    void typeText(const QString& text);
    // True while a pasted text passes KeyPress character by character (a handler that
    // refuses a typed character may let a pasted one through).
    bool pasting() const { return m_pasting; }

signals:
    void Change();
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);
    void Click();
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool pasteKeyAccepted();
    void pasteFiltered();
    int emitKeyPress(int code);

    InputText::ControlFocus m_focus{this, [this] { emit LostFocus(); }};
    int m_maxBytes = 0;
    int m_maxChars = 0;
    bool m_pasting = false;
    int m_imeMode = 0;
    QString m_pendingReading;
    QString m_imeReading;
};
