#include "core/input/mTextBoxAPI.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>

#include "platform/controls/VbTextArea.h"
#include "platform/text/TextCodec.h"

namespace mTextBoxAPI {

namespace {

// The plain and the rich box share the document calls used here.
template <class Box>
QString plainText(Box* box) {
    QString t = box->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// CP932 bytes of the document text before a document position (line breaks 2).
template <class Box>
int bytesBefore(Box* box, int pos) {
    QString t = box->toPlainText().left(pos);
    t.replace(u'\n', QStringLiteral("\r\n"));
    return TextCodec::cp932Length(t);
}

int linesOf(const QTextBlock& b) {
    const QTextLayout* l = b.layout();
    return (l && l->lineCount() > 0) ? l->lineCount() : 1;
}

// The displayed line of a document position and the position its line starts at.
template <class Box>
std::pair<int, int> lineAt(Box* box, int pos) {
    const QTextBlock block = box->document()->findBlock(pos);
    int line = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid() && b != block; b = b.next())
        line += linesOf(b);
    int lineStart = block.position();
    const QTextLayout* l = block.layout();
    if (l && l->lineCount() > 0) {
        const QTextLine tl = l->lineForTextPosition(pos - block.position());
        if (tl.isValid()) {
            line += tl.lineNumber();
            lineStart = block.position() + tl.textStart();
        }
    }
    return {line, lineStart};
}

template <class Box>
int lineCount(Box* box) {
    int n = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        n += linesOf(b);
    return std::max(n, 1);
}

template <class Box>
int caretLine(Box* box) { return lineAt(box, box->textCursor().selectionStart()).first; }

template <class Box>
int caretLineIndex(Box* box) { return bytesBefore(box, lineAt(box, box->textCursor().selectionStart()).second); }

template <class Box>
int selectionRange(Box* box) {
    const QTextCursor c = box->textCursor();
    const int start = bytesBefore(box, c.selectionStart()) & 0xFFFF;
    const int end = bytesBefore(box, c.selectionEnd()) & 0xFFFF;
    return start | (end << 16);
}

template <class Box>
QString caretInfoText(Box* box) {
    const int range = selectionRange(box);
    const int selEnd = (range >> 16) & 0xFFFF;
    const int column = selEnd - caretLineIndex(box);
    return QStringLiteral("行 %1  桁 %2  行数 : %3  バイト数 : %4 byte")
        .arg(caretLine(box) + 1)
        .arg(column)
        .arg(lineCount(box))
        .arg(TextCodec::cp932Length(plainText(box)));
}

} // namespace

QString GetCaretInfoText(VbTextArea* box) { return caretInfoText(box); }
QString GetCaretInfoText(QTextEdit* box) { return caretInfoText(box); }

void SetFormatRect(VbTextArea* box, const QRect& rect) { box->setFormatRect(rect); }

QRect GetFormatRect(VbTextArea* box) { return box->viewport()->geometry(); }

// The rich box lays its text out inside the root frame's margins, which stand for the
// rectangle here (in viewport coordinates). A new text (setPlainText) starts a new root
// frame, so a box that is refilled gets its rectangle set again.
void SetFormatRect(QTextEdit* box, const QRect& rect) {
    QTextFrame* root = box->document()->rootFrame();
    QTextFrameFormat f = root->frameFormat();
    const QSize area = box->viewport()->size();
    f.setLeftMargin(std::max(0, rect.left()));
    f.setTopMargin(std::max(0, rect.top()));
    f.setRightMargin(std::max(0, area.width() - rect.right() - 1));
    f.setBottomMargin(std::max(0, area.height() - rect.bottom() - 1));
    root->setFrameFormat(f);
}

QRect GetFormatRect(QTextEdit* box) {
    const QTextFrameFormat f = box->document()->rootFrame()->frameFormat();
    const QSize area = box->viewport()->size();
    return QRect(QPoint(int(f.leftMargin()), int(f.topMargin())),
                 QPoint(area.width() - int(f.rightMargin()) - 1, area.height() - int(f.bottomMargin()) - 1));
}

int GetLineCount(VbTextArea* box) { return lineCount(box); }

int GetCaretLine(VbTextArea* box) { return caretLine(box); }

int GetCaretLineIndex(VbTextArea* box) { return caretLineIndex(box); }

int GetSelectionRange(VbTextArea* box) { return selectionRange(box); }

int GetTextLength(VbTextArea* box) { return TextCodec::cp932Length(box->text()); }
int GetTextLength(QTextEdit* box) { return TextCodec::cp932Length(plainText(box)); }

} // namespace mTextBoxAPI
