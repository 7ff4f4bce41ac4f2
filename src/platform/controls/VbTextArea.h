#pragma once
// A multi-line text box with the event meaning of VbTextBox: Change on every text
// change (typed or set), KeyDown/KeyPress with every typed, committed and pasted
// character passing KeyPress, a CP932 byte limit for user input, Tag, GotFocus and
// LostFocus, Validate (a cancel keeps the focus, as in VbTextBox), MouseUp (after the press moved the caret or selection;
// the middle button moves nothing and pastes no selection of the window system). text() gives line breaks as CR LF and selection positions
// count a line break as two characters, as the system's texts store them.
// Tab and Shift+Tab move the focus on, as in every other box; the box types a tab
// (through KeyPress and the byte limit) only when it is the window's only tab stop, or
// when asked to: setTabChangesFocus(false) or TabKeys::setKeepsTab (the rule of TabKeys).

#include <QPlainTextEdit>

#include "platform/controls/InputText.h"

class VbTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit VbTextArea(QWidget* parent = nullptr);
    VbTextArea(const QString& objectName, QWidget* parent);

    QString text() const;
    void setText(const QString& text);

    QString tag() const;
    void setTag(const QString& tag);

    // 0 or less: no limit. A line break counts as lineBreakBytes: 2 for CR LF, or the
    // length of the marker the text is stored with (StoredLength).
    int maxByteLength() const { return m_maxBytes; }
    void setMaxByteLength(int bytes, int lineBreakBytes = 2) {
        m_maxBytes = bytes;
        m_lineBreakBytes = lineBreakBytes;
    }

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);

    int imeMode() const { return m_imeMode; }
    void setImeMode(int mode);
    // The reading of the last conversion, in half-width katakana ("やまだ" -> "ﾔﾏﾀﾞ").
    QString imeReadString() const;

    // Types the text as typed keys, each through KeyPress and the byte limit; a line break
    // reaches KeyPress as breakCode (10, a line feed; the Enter key gives 13).
    void typeText(const QString& text, int breakCode = 10);

    // The formatting rectangle: the part of the box the text is laid out in.
    void setFormatRect(const QRect& rect) {
        setViewportMargins(rect.left(), rect.top(), std::max(0, width() - rect.right() - 1),
                           std::max(0, height() - rect.bottom() - 1));
    }

signals:
    void Change();
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void MouseUp(int button, int shift);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    int toVb(int qtPos) const;
    int fromVb(int vbPos) const;

    InputText::ControlFocus m_focus{this, [this] { emit LostFocus(); }};
    int m_maxBytes = 0;
    int m_lineBreakBytes = 2;
    int m_imeMode = 0;
    QString m_pendingReading;
    QString m_imeReading;
};
