/*
 * A multi-line text box that reports its text and selection with two-character line breaks, while
 * QPlainTextEdit counts one. Typed characters, pasted text and input method commits all meet in
 * typeText, which raises KeyPress for each character and checks the byte limit before inserting;
 * setText goes past both. keyPressEvent sorts the keys into those that type, those the base class
 * acts on and those left to the window. The focus handlers let m_focus decide when Validate,
 * GotFocus and LostFocus are raised.
 */
#include "platform/controls/VbTextArea.h"

#include "platform/text/TextConvert.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QTextBlock>

#include "platform/controls/CommandButtons.h"
#include "platform/controls/InputText.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/TabKeys.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/text/TextCodec.h"

VbTextArea::VbTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setAcceptDrops(false);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

VbTextArea::VbTextArea(const QString& objectName, QWidget* parent) : VbTextArea(parent) {
    setObjectName(objectName);
}

QString VbTextArea::text() const {
    QString t = toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void VbTextArea::setText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText drops the undo history and resets the cursor, so equal text is left alone and
    // raises no Change.
    if (t != toPlainText())
        setPlainText(t);
}

QString VbTextArea::tag() const { return VbControl::tag(this); }
void VbTextArea::setTag(const QString& tag) { VbControl::setTag(this, tag); }

int VbTextArea::toVb(int qtPos) const {
    const QString t = toPlainText();
    // Each line break before the position counts once more: in "ab", break, "cd", the position
    // before c is 3 in Qt and 4 here.
    return qtPos + int(QStringView(t).left(qtPos).count(u'\n'));
}

int VbTextArea::fromVb(int vbPos) const {
    const QString t = toPlainText();
    int vb = 0;
    for (int i = 0; i < t.size(); ++i) {
        const int step = t.at(i) == u'\n' ? 2 : 1;
        // A position inside a two-character break falls back to before the break: in "ab", break,
        // "cd", 3 gives 2 and 4 gives 3. Positions past the end give the text's length.
        if (vb + step > vbPos)
            return i;
        vb += step;
    }
    return int(t.size());
}

int VbTextArea::selStart() const { return toVb(textCursor().selectionStart()); }

void VbTextArea::setSelStart(int start) {
    QTextCursor c = textCursor();
    // Moving without KeepAnchor drops the selection, so a caller sets the start first and the
    // length after it.
    c.setPosition(fromVb(std::max(0, start)));
    setTextCursor(c);
}

int VbTextArea::selLength() const {
    const QTextCursor c = textCursor();
    return toVb(c.selectionEnd()) - toVb(c.selectionStart());
}

void VbTextArea::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int startVb = toVb(c.selectionStart());
    c.setPosition(c.selectionStart());
    // The length counts a break as two: in "ab", break, "cd", start 1 and length 3 select "b" and
    // the break. A negative length selects nothing.
    c.setPosition(fromVb(startVb + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void VbTextArea::setImeMode(int mode) {
    m_imeMode = mode;
    setAttribute(Qt::WA_InputMethodEnabled, mode != 2 && mode != 3);
}

void VbTextArea::typeText(const QString& input, int breakCode) {
    if (isReadOnly())
        return;
    QString src = input;
    // A pasted break becomes one character here, so it raises one KeyPress and not two.
    src.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (qsizetype i = 0; i < src.size(); ++i) {
        QString piece(src.at(i));
        // A surrogate pair is inserted whole, since half of it is no valid character; KeyPress
        // sees the code of its first half.
        if (src.at(i).isHighSurrogate() && i + 1 < src.size())
            piece += src.at(++i);
        int code = piece.at(0) == u'\n' ? breakCode : int(piece.at(0).unicode());
        const int original = code;
        emit KeyPress(code);
        if (code == 0)
            continue;
        // A handler may replace the character: 97 changed to 65 types "A". An unchanged code keeps
        // the original piece, pairs included.
        if (code != original)
            piece = code == VbKeys::AsciiReturn || code == VbKeys::AsciiLineFeed ? QStringLiteral("\n")
                                                                                : QString(QChar(char16_t(code)));
        if (m_maxBytes > 0) {
            QString rest = text();
            // The selection is taken out first because the insert will replace it. selStart counts
            // breaks as two, so it fits text() and would be off in toPlainText().
            rest.remove(selStart(), selLength());
            const int add = piece == QLatin1String("\n") ? m_lineBreakBytes : TextCodec::cp932Length(piece);
            // A piece of 2 bytes after 9 of 10 ends the whole input; the pieces already inserted
            // stay.
            if (StoredLength::bytes(rest, m_lineBreakBytes) + add > m_maxBytes)
                break;
        }
        insertPlainText(piece);
    }
}

void VbTextArea::keyPressEvent(QKeyEvent* e) {
    // A keyCode of 0 after KeyDown stops the keys without a character and the actions of the
    // control codes below. Typed characters, Enter and Ctrl+V still go on to KeyPress.
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyDown(keyCode, shift);
    if (VbKeys::altCharacter(e)) {  // an access key no caption took: nothing typed
        e->accept();
        return;
    }
    const int ch = VbKeys::charCode(e);
    // charCode gives 0 for Tab, so this test must stand before the one for keys without a
    // character.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Tab (Shift+Tab alike) reaches the box only when it does not move the focus: it
        // types a tab, through KeyPress and the limit.
        if (!isReadOnly())
            typeText(QStringLiteral("\t"));
        e->accept();
        return;
    }
    // KeyPress is asked with 22 for the paste as a whole, then again by typeText for each pasted
    // character.
    if (ch == VbKeys::AsciiCtrlV) {
        int code = ch;
        emit KeyPress(code);
        if (code != 0)
            QPlainTextEdit::keyPressEvent(e); // paste goes through insertFromMimeData
        e->accept();
        return;
    }
    // Arrows, Delete and the like deliver no character and do their work in the base class.
    if (ch == 0) {
        if (keyCode == 0 || (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
            e->accept();  // Alt+Enter types nothing
        else
            QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // This must come before the Enter branch, which would accept the key; an ignored key event
    // goes on to the parent widget.
    if (keyCode != 0 && CommandButtons::entersDefault(*this, *e)) {
        e->ignore();  // the window's default button takes it (Ctrl+Enter breaks the line)
        return;
    }
    if (ch == VbKeys::AsciiReturn || ch == VbKeys::AsciiLineFeed) {
        // Enter reaches KeyPress as 13, Ctrl+Enter as a line feed (10); either breaks the line.
        if (!isReadOnly())
            typeText(QStringLiteral("\n"), ch);
        e->accept();
        return;
    }
    if (ch < ' ' || ch == VbKeys::AsciiDelete) {
        // Another control code: KeyPress may refuse it; else the key keeps its meaning
        // (Ctrl+Z undoes once, Ctrl+Y does nothing), it types nothing. Ctrl+A selects all
        // even when KeyPress refuses its code (a filter of the typed characters).
        int code = ch;
        // Backspace (8), Ctrl+C (3) and Ctrl+X (24) pass here too. A handler can only refuse: a
        // different nonzero code changes nothing.
        emit KeyPress(code);
        if (code == 0 && keyCode != 0 && ch == VbKeys::AsciiCtrlA)
            selectAll();
        if (code == 0 || keyCode == 0 || OtherKeys::editKey(*this, *e)) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // Typed characters raise no KeyPress while the box is read-only.
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    typeText(e->text());
    e->accept();
}

void VbTextArea::keyReleaseEvent(QKeyEvent* e) {
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyUp(keyCode, shift);
    QPlainTextEdit::keyReleaseEvent(e);
}

void VbTextArea::mousePressEvent(QMouseEvent* e) {
    // On X11 the base class pastes the mouse selection on a middle click, so neither press nor
    // release of that button reaches it; MouseUp is still raised with 4.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

void VbTextArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::MiddleButton)
        QPlainTextEdit::mouseReleaseEvent(e);
    else
        e->accept();
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    emit MouseUp(button, VbKeys::shiftState(e->modifiers()));
}

void VbTextArea::inputMethodEvent(QInputMethodEvent* e) {
    // Conversion replaces the composed kana before the commit, so the last kana preedit is kept as
    // the reading.
    if (InputText::isKana(e->preeditString()))
        m_pendingReading = e->preeditString();
    const QString commit = e->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    // The base class gets the event without its commit text: it updates the preedit and removes
    // the replaced range, while the text itself goes through typeText.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&rest);
    // Set before typeText, so handlers it triggers already read the new value through
    // imeReadString. Without a composed reading, a commit that is kana itself serves as one.
    m_imeReading = !m_pendingReading.isEmpty() ? m_pendingReading
                 : InputText::isKana(commit) ? commit : QString();
    m_pendingReading.clear();
    typeText(commit);
    e->accept();
}

void VbTextArea::insertFromMimeData(const QMimeData* source) {
    // Only the plain text is taken; typeText applies the read-only check, KeyPress and the limit.
    if (source && source->hasText())
        typeText(source->text());
}

void VbTextArea::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    if (m_focus.arrives())
        emit GotFocus();
}

void VbTextArea::focusOutEvent(QFocusEvent* e) {
    // When the move is refused, the base class does not see the focus loss and LostFocus is not
    // raised.
    if (m_focus.refusesMove(e->reason(), [this] {
            bool cancel = false;
            emit Validate(cancel);
            return cancel;
        }))
        return;
    QPlainTextEdit::focusOutEvent(e);
    if (m_focus.leaves(e->reason()))
        emit LostFocus();
}

bool VbTextArea::focusNextPrevChild(bool next) {
    // Tab types the tab where the box keeps it or is the window's only stop (one rule with
    // the plain boxes); with setTabChangesFocus(false) Qt's box types it too.
    if (TabKeys::typesTab(this))
        return false;
    return QPlainTextEdit::focusNextPrevChild(next);
}

// Half-width kana exist only as katakana, so hiragana is converted before narrowing.
QString VbTextArea::imeReadString() const { return TextConvert::toNarrow(TextConvert::toKatakana(m_imeReading)); }
