#include "core/input/mTextBoxAPI.h"

#include <QTextBlock>
#include <QTextLayout>

#include "platform/controls/VbTextArea.h"
#include "platform/text/TextCodec.h"

namespace mTextBoxAPI {

namespace {

// CP932 bytes of the document text before a document position (line breaks 2).
int bytesBefore(VbTextArea* box, int pos) {
    QString t = box->toPlainText().left(pos);
    t.replace(u'\n', QStringLiteral("\r\n"));
    return TextCodec::cp932Length(t);
}

int linesOf(const QTextBlock& b) {
    const QTextLayout* l = b.layout();
    return (l && l->lineCount() > 0) ? l->lineCount() : 1;
}

// The displayed line of a document position and the position its line starts at.
std::pair<int, int> lineAt(VbTextArea* box, int pos) {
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

} // namespace

QString GetCaretInfoText(VbTextArea* box) {
    const int range = GetSelectionRange(box);
    const int selEnd = (range >> 16) & 0xFFFF;
    const int column = selEnd - GetCaretLineIndex(box);
    return QStringLiteral("行 %1  桁 %2  行数 : %3  バイト数 : %4 byte")
        .arg(GetCaretLine(box) + 1)
        .arg(column)
        .arg(GetLineCount(box))
        .arg(GetTextLength(box));
}

void SetFormatRect(VbTextArea* box, const QRect& rect) { box->setFormatRect(rect); }

QRect GetFormatRect(VbTextArea* box) { return box->viewport()->geometry(); }

int GetLineCount(VbTextArea* box) {
    int n = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        n += linesOf(b);
    return std::max(n, 1);
}

int GetCaretLine(VbTextArea* box) { return lineAt(box, box->textCursor().selectionStart()).first; }

int GetCaretLineIndex(VbTextArea* box) {
    return bytesBefore(box, lineAt(box, box->textCursor().selectionStart()).second);
}

int GetSelectionRange(VbTextArea* box) {
    const QTextCursor c = box->textCursor();
    const int start = bytesBefore(box, c.selectionStart()) & 0xFFFF;
    const int end = bytesBefore(box, c.selectionEnd()) & 0xFFFF;
    return start | (end << 16);
}

int GetTextLength(VbTextArea* box) { return TextCodec::cp932Length(box->text()); }

} // namespace mTextBoxAPI
