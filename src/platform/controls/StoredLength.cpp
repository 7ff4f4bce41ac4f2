#include "platform/controls/StoredLength.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/text/TextCodec.h"

namespace StoredLength {

int bytes(QStringView text, int lineBreakBytes) {
    int total = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\n' && text.at(i) != u'\r')
            continue;
        total += TextCodec::cp932Length(text.mid(start, i - start)) + lineBreakBytes;
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    return total + TextCodec::cp932Length(text.mid(start));
}

namespace {

const char* const kGuardName = "StoredLengthGuard";

// The part of an edit that does not fit: the edit is what lies between the text's
// common start and common end with the text before it.
struct Excess {
    qsizetype from = 0;  // where the refused tail of the entry begins
    qsizetype count = 0; // how many characters of the entry are refused
};

using Fits = std::function<bool(const QString&)>;

Excess excessOf(const QString& before, const QString& now, const Fits& fits) {
    if (fits(now))
        return {};
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head
           && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const QString left = now.left(head);
    const QString right = now.right(tail);
    QString entry = now.mid(head, now.size() - head - tail);
    qsizetype keep = entry.size();
    while (keep > 0 && !fits(left + entry.left(keep) + right)) {
        --keep;
        if (keep > 0 && entry.at(keep).isLowSurrogate() && entry.at(keep - 1).isHighSurrogate())
            --keep;
        if (keep > 0 && entry.at(keep - 1) == u'\r' && entry.at(keep) == u'\n')
            --keep;
    }
    return {head + keep, entry.size() - keep};
}

// Holds a plain box to its limit: after each change the user made, the part of the entry
// that does not fit is taken out again, through the box's own editing (its undo stays).
class Guard : public QObject {
public:
    Guard(QWidget* box) : QObject(box) { setObjectName(QString::fromLatin1(kGuardName)); }
    Fits fits;
    QString last;
    bool trimming = false;
};

void guardLineEdit(QLineEdit* box, Guard* guard) {
    guard->last = box->text();
    QObject::connect(box, &QLineEdit::textChanged, guard, [box, guard] {
        const QString now = box->text();
        // A text set by the program leaves the box unmodified: it stays whole.
        if (!guard->trimming && guard->fits && box->isModified()) {
            const Excess cut = excessOf(guard->last, now, guard->fits);
            if (cut.count > 0) {
                guard->trimming = true;
                box->setSelection(int(cut.from), int(cut.count));
                box->del();
                box->setCursorPosition(int(cut.from));
                guard->trimming = false;
            }
        }
        guard->last = box->text();
    });
}

// QPlainTextEdit and QTextEdit alike (both edit a QTextDocument).
template <class Box> void guardTextDocument(Box* box, Guard* guard) {
    guard->last = box->toPlainText();
    QObject::connect(box, &Box::textChanged, guard, [box, guard] {
        const QString now = box->toPlainText();
        // A text set by the program (setPlainText) is set with the undo history off and
        // stays whole; every edit of the user goes into that history.
        const bool edited = box->document()->isUndoRedoEnabled();
        if (!guard->trimming && guard->fits && edited) {
            const Excess cut = excessOf(guard->last, now, guard->fits);
            if (cut.count > 0) {
                guard->trimming = true;
                QTextCursor c = box->textCursor();
                c.setPosition(int(cut.from));
                c.setPosition(int(cut.from + cut.count), QTextCursor::KeepAnchor);
                c.removeSelectedText();
                box->setTextCursor(c);
                guard->trimming = false;
            }
        }
        guard->last = box->toPlainText();
    });
}

// The box a limit binds: an editable combo's line edit.
QWidget* editOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        return combo->lineEdit();
    return box;
}

// The guard of a plain box, made at its first limit.
Guard* guardOf(QWidget* box) {
    auto* guard = static_cast<Guard*>(box->findChild<QObject*>(QString::fromLatin1(kGuardName), Qt::FindDirectChildrenOnly));
    if (guard)
        return guard;
    guard = new Guard(box);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        guardLineEdit(line, guard);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        guardTextDocument(plain, guard);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        guardTextDocument(rich, guard);
    else
        qCritical("StoredLength: a %s takes no limit", box->metaObject()->className());
    return guard;
}

} // namespace

void limit(QWidget* box, int maxBytes, int lineBreakBytes) {
    if (auto* t = qobject_cast<VbTextBox*>(box)) {
        t->setMaxByteLength(maxBytes);
        return;
    }
    if (auto* t = qobject_cast<VbTextArea*>(box)) {
        t->setMaxByteLength(maxBytes, lineBreakBytes);
        return;
    }
    guardOf(editOf(box))->fits = maxBytes <= 0 ? Fits{} : Fits{[maxBytes, lineBreakBytes](const QString& text) {
        return bytes(text, lineBreakBytes) <= maxBytes;
    }};
}

void limitOneLine(QWidget* box, int maxCharacters) {
    guardOf(editOf(box))->fits = [maxCharacters](const QString& text) {
        const bool oneLine = !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0x2029));
        return oneLine && (maxCharacters <= 0 || text.size() <= maxCharacters);
    };
}

void limitLines(QWidget* box, int maxLines, int lineBytes) {
    guardOf(editOf(box))->fits = [maxLines, lineBytes](const QString& text) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = plain.split(u'\n');
        if (lines.size() == maxLines + 1 && lines.last().isEmpty())
            lines.removeLast(); // a line break may end the last line
        if (lines.size() > maxLines)
            return false;
        for (const QString& line : lines)
            if (TextCodec::cp932Length(line) > lineBytes)
                return false;
        return true;
    };
}

} // namespace StoredLength
