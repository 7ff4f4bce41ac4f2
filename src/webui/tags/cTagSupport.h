#pragma once
// Puts a simple HTML tag pair around the selection of a text box (one-line boxes and
// multi-line editors alike). Tag numbers are the palette's button indices:
//   0 <b>  1 <i>  2 <s>  3 <u>  4 <sup>  5 <sub>  6 <font size="+1">  7 <font size="-1">
//   8 <font color="#rrggbb"> (colour dialog)  9 <marquee ...>  10 <br /> (no end)  11 <blink>
// Any other number, and a cancelled colour dialog, give two empty tags: the text stays
// as it was and only the focus and selection are restored. A box closed while the
// colour dialog was open is left alone (one WARN line). No state is kept.

#include <QString>
#include <QtGlobal>

class QAbstractButton;
class QWidget;

class cTagSupport {
public:
    // A tag button of number as every editor shows it: its face and the tooltip naming
    // the tag ("太文字", "文字色", "改行" ...). A number outside the table is left as it is.
    static void SetUpButton(QAbstractButton* button, int supportType);
    static QString ButtonFace(int supportType);
    static QString ButtonTip(int supportType);
    // The start and end tag of a number; number 8 asks for the colour first (owner owns
    // the dialog, its custom colours are kept in system\SysInf.ini).
    static void GetElement(int supportType, QWidget* owner, QString& startEle, QString& endEle);
    // The start tag of a colour given as red + 256 * green + 65536 * blue.
    static QString ColorTag(qint32 color);
    // Wraps the selection of box (QLineEdit, QPlainTextEdit or QTextEdit) in the tag pair,
    // gives it the focus and selects the wrapped text again (the caret between the tags
    // when nothing was selected).
    static void TagInsert(int supportType, QWidget* box, QWidget* owner);
};
