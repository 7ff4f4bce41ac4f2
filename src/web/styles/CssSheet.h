#pragma once
// One generated style sheet of the website, and the value forms its rules share.
//
// A sheet is one PageWriter in UTF-8 after the byte-order mark, CR LF after every line;
// close() puts it in place whole. A sheet not closed (an error on the way) is dropped
// and the file keeps what it held before.
//
// Settings values reach a sheet only through the checked forms below: a text holding a
// character that could end a value or a rule (; { } < > " ' \ CR LF) raises VbError 5,
// a font size that is not a number in plain decimal notation ("12", "10.5") VbError 13;
// nothing of such a value is written.
// Numbers are written in the C locale.

#include <QString>
#include <QStringView>
#include <initializer_list>

#include "web/PageWriter.h"

class CssSheet {
public:
    explicit CssSheet(const QString& systemPath);

    // One line followed by CR LF.
    void line(QStringView text = {});
    // The selector line, the declarations that are not empty (an empty text stands for
    // a declaration left out), then "}".
    void rule(QStringView selector, std::initializer_list<QString> declarations);
    // Puts the sheet in place (VbError 75 when it cannot be).
    void close();

private:
    PageWriter m_writer;
};

namespace CssForm {

// The stored text, checked.
QString text(const QString& stored);
// The stored colour, checked, in lower case.
QString lower(const QString& stored);
// Whether a stored font size is one a sheet can hold: an optional "-", digits and at
// most one "." between digits, blanks around ignored ("12", "10.5").
bool isSize(const QString& stored);
// The whole number a stored font size holds, halves to even ("10.5" gives 10; VbError
// 13 unless isSize).
double number(const QString& stored);
// A length in pixels in plain decimal notation ("162.5").
QString decimal(double value);

// "    color: #" + colour in lower case + ";" and its background-color form.
QString color(const QString& stored);
QString background(const QString& stored);
// "    background-color: #…;" only when the colour is not empty.
QString backgroundIfSet(const QString& stored);
// "    font-size: " + the stored text + "px;" and the form of a computed size.
QString sizeAsStored(const QString& stored);
QString size(double pixels);
// "    font-family: '" + font + "' ;"
QString family(const QString& font);
// "    font-weight: bold;" / "    font-style: italic;" when the flag is set, else "".
QString bold(bool on);
QString italic(bool on);

} // namespace CssForm
