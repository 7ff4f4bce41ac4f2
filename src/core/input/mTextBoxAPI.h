#pragma once
// Line, column and size figures of a multi-line text box for status lines.
// Positions and lengths count CP932 bytes (a full-width character counts 2, a
// line break 2); lines are the box's displayed lines (wrapped lines count).

#include <QRect>
#include <QString>

class QTextEdit;
class VbTextArea;

namespace mTextBoxAPI {

// "行 3  桁 10  行数 : 12  バイト数 : 345 byte"
QString GetCaretInfoText(VbTextArea* box);
QString GetCaretInfoText(QTextEdit* box);
void SetFormatRect(VbTextArea* box, const QRect& rect);
QRect GetFormatRect(VbTextArea* box);
// The rich box: the rectangle is kept as the margins of its text's root frame.
void SetFormatRect(QTextEdit* box, const QRect& rect);
QRect GetFormatRect(QTextEdit* box);
int GetLineCount(VbTextArea* box);
// 0-based line of the selection start.
int GetCaretLine(VbTextArea* box);
// Byte position of the first character of the caret's line.
int GetCaretLineIndex(VbTextArea* box);
// Selection start in the low 16 bits, selection end in the high 16 bits.
int GetSelectionRange(VbTextArea* box);
int GetTextLength(VbTextArea* box);
// The rich box's text as the plain box counts it: a line break is CR LF.
int GetTextLength(QTextEdit* box);

} // namespace mTextBoxAPI
