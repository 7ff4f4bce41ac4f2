/*
 * Turns the key, paste, input-method, focus and mouse events of a QLineEdit into the signals of
 * the box. Typed keys, the filtered paste and input-method commits all end in typeText, which asks
 * KeyPress for each character, checks the limits and inserts what is left; text set by code does
 * not pass there. Focus changes are put to m_focus, which decides whether GotFocus, Validate and
 * LostFocus are raised. The reading is gathered during the pre-edit and settled before the commit
 * is typed, so handlers running then already see the new one.
 */
#include "platform/controls/VbTextBox.h"

#include "platform/text/TextConvert.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/controls/InputText.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/text/TextCodec.h"

VbTextBox::VbTextBox(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false); // text boxes take no dropped text, as before
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

VbTextBox::VbTextBox(const QString& objectName, QWidget* parent) : VbTextBox(parent) {
    setObjectName(objectName);
}

QString VbTextBox::tag() const { return VbControl::tag(this); }
void VbTextBox::setTag(const QString& tag) { VbControl::setTag(this, tag); }

// QLineEdit gives -1 as selectionStart when nothing is selected, hence the caret.
int VbTextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void VbTextBox::setSelStart(int start) {
    // Moving the caret drops any selection, so a caller sets the start first and the length after
    // it.
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int VbTextBox::selLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void VbTextBox::setSelLength(int length) {
    const int start = selStart();
    // Cut at the end of the text: with 5 characters, start 3 and length 10, 2 are selected.
    const int len = std::clamp(length, 0, int(text().size()) - start);
    if (len > 0)
        setSelection(start, len);
    else
        setCursorPosition(start);
}

void VbTextBox::setImeMode(int mode) {
    m_imeMode = mode;
    setAttribute(Qt::WA_InputMethodEnabled, mode != 2 && mode != 3);
}

int VbTextBox::emitKeyPress(int code) {
    // Handlers get a reference to this local, so their change is what the caller receives; with no
    // handler the code comes back as it was.
    emit KeyPress(code);
    return code;
}

void VbTextBox::typeText(const QString& text) {
    if (isReadOnly())
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString piece(text.at(i));
        // A surrogate pair stays one piece. KeyPress sees only its first half, and a 0 drops both.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            piece += text.at(++i);
        const int code = emitKeyPress(piece.at(0).unicode());
        if (code == 0)
            continue;
        // A replaced code stands for the whole piece: 97 changed to 65 types "A".
        if (code != piece.at(0).unicode())
            piece = QString(QChar(char16_t(code)));
        if (m_maxBytes > 0 || m_maxChars > 0) {
            // Read anew for each piece, as handlers may have changed the text. The selection is
            // left out because insert replaces it.
            QString rest = this->text();
            if (hasSelectedText())
                rest.remove(selectionStart(), selectedText().size());
            // The first piece that does not fit ends the entry, so no later, shorter one slips in.
            // With a limit of 3, "あいa" types only "あ": "い" would make 4 bytes, and "a" is not
            // tried.
            if (m_maxBytes > 0 && TextCodec::cp932Length(rest) + TextCodec::cp932Length(piece) > m_maxBytes)
                break;
            if (m_maxChars > 0 && rest.size() + piece.size() > m_maxChars)
                break;
        }
        insert(piece);
    }
}

// Any code but 0 lets the paste go on; a replaced code is not typed.
bool VbTextBox::pasteKeyAccepted() { return emitKeyPress(VbKeys::AsciiCtrlV) != 0; }

void VbTextBox::pasteFiltered() {
    // Set only after the Ctrl+V question, so pasting() is still false while KeyPress gets that
    // code.
    m_pasting = true;
    typeText(InputText::firstLine(QGuiApplication::clipboard()->text()));
    m_pasting = false;
}

void VbTextBox::keyPressEvent(QKeyEvent* e) {
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyDown(keyCode, shift);
    // Only a 0 counts here. Another key code changes nothing below, and even a 0 does not stop a
    // printable character, which KeyPress alone can refuse.
    const bool keyCancelled = keyCode == 0;
    if (VbKeys::altCharacter(e)) {  // an access key no caption took: nothing typed
        e->accept();
        return;
    }

    const int ch = VbKeys::charCode(e);
    // Handled ahead of the other control codes, so that QLineEdit's own paste, which knows neither
    // KeyPress nor the limits, does not run for this key.
    if (ch == VbKeys::AsciiCtrlV) {
        if (pasteKeyAccepted())
            pasteFiltered();
        e->accept();
        return;
    }
    if (ch == 0) {
        if (keyCancelled)
            e->accept();
        else
            QLineEdit::keyPressEvent(e);
        return;
    }
    if (ch < ' ' || ch == VbKeys::AsciiDelete) {
        // A control code: KeyPress may refuse it; else the key keeps its meaning (Ctrl+Z
        // undoes once, Ctrl+Y does nothing), it types nothing. Ctrl+A selects all even when
        // KeyPress refuses its code (a filter of the typed characters).
        const bool refused = emitKeyPress(ch) == 0;
        // Return goes on even if KeyDown cancelled it; only KeyPress can stop it.
        if (refused || (keyCancelled && ch != VbKeys::AsciiReturn)) {
            if (ch == VbKeys::AsciiCtrlA && !keyCancelled)
                selectAll();
            // Esc in a box of a menu still closes the menu, as from its other entries.
            e->setAccepted(ch != VbKeys::AsciiEscape || window()->windowType() != Qt::Popup);
            return;
        }
        if (OtherKeys::editKey(*this, *e)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A printable key in a locked box raises KeyDown but no KeyPress.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    typeText(e->text());
    e->accept();
}

void VbTextBox::keyReleaseEvent(QKeyEvent* e) {
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    // Changes a handler makes to these copies go nowhere: the base class gets the event as it
    // came.
    emit KeyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(e);
}

void VbTextBox::inputMethodEvent(QInputMethodEvent* e) {
    // Conversion turns the pre-edit from kana to kanji, so the last kana one is kept: "やまだ"
    // followed by "山田" leaves "やまだ".
    if (InputText::isKana(e->preeditString()))
        m_pendingReading = e->preeditString();
    const QString commit = e->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Let the base class update the pre-edit and replacement, then enter the
    // committed characters one by one as typed text.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    // The empty commit still removes the replacement range, so typeText counts the limits without
    // the replaced characters.
    rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    m_imeReading = !m_pendingReading.isEmpty() ? m_pendingReading
                 : InputText::isKana(commit) ? commit : QString();
    // Cleared so that a later commit without a kana pre-edit does not inherit this reading.
    m_pendingReading.clear();
    typeText(commit);
    e->accept();
}

void VbTextBox::focusInEvent(QFocusEvent* e) {
    // The base class goes first: it may select the whole text on Tab, and a GotFocus handler can
    // then set its own selection.
    QLineEdit::focusInEvent(e);
    if (m_focus.arrives())
        emit GotFocus();
}

void VbTextBox::focusOutEvent(QFocusEvent* e) {
    // Asked before the base class hears of the loss, so a refused move leaves QLineEdit in its
    // focused state. With no Validate handler, cancel stays false.
    if (m_focus.refusesMove(e->reason(), [this] {
            bool cancel = false;
            emit Validate(cancel);
            return cancel;
        }))
        return;
    QLineEdit::focusOutEvent(e);
    if (m_focus.leaves(e->reason()))
        emit LostFocus();
}

namespace {

// The middle button does nothing in the box: taken here, it reaches no handler of Qt's.
bool middleTaken(QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton)
        return false;
    e->accept();
    return true;
}

} // namespace

void VbTextBox::mousePressEvent(QMouseEvent* e) {
    m_clicks.isClick(this, e);
    if (!middleTaken(e))
        QLineEdit::mousePressEvent(e);
}

void VbTextBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = m_clicks.isClick(this, e);
    if (middleTaken(e))
        return;
    QLineEdit::mouseReleaseEvent(e);
    if (click)
        emit Click();
}

void VbTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends the second press of a double click here and not to mousePressEvent, so the click
    // watch is told here too.
    m_clicks.isClick(this, e);
    if (middleTaken(e))
        return;
    QLineEdit::mouseDoubleClickEvent(e);
    if (ClickWatch::isDblClick(this, e))
        emit DblClick();
}

void VbTextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // The menu's undo is the one level Ctrl+Z toggles, its paste goes through the same
    // filter as Ctrl+V.
    OtherKeys::editMenu(*menu, *this, [this] {
        if (pasteKeyAccepted())
            pasteFiltered();
    });
    // popup returns at once, so the menu must outlive this call and frees itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// Katakana comes first, because hiragana has no half-width forms.
QString VbTextBox::imeReadString() const { return TextConvert::toNarrow(TextConvert::toKatakana(m_imeReading)); }
