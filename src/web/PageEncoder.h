#pragma once
// The bytes of a generated page: the text in CP932 (the code page of the TextCodec
// module, so ～ － ∥ ① ㈱ Ⅰ 髙 keep their Windows codes), every line break as CR LF,
// and every character CP932 has no code for as a hexadecimal character reference
// ("𠮷" becomes "&#x20BB7;"), so that nothing of a page is lost or replaced by '?'.
// A reference is only meaningful in the HTML text and attributes of a page; script
// strings carry such characters as \u escapes already (HtmlEscape::JsString).

#include <QByteArray>
#include <QStringView>

namespace PageEncoder {

// The page bytes of a text. A lone CR or LF becomes CR LF; CR LF stays.
QByteArray encode(QStringView text);

// As encode, appended to out.
void append(QByteArray& out, QStringView text);

// The text in UTF-8 with the same line breaks (the style sheets), appended to out.
void appendUtf8(QByteArray& out, QStringView text);

} // namespace PageEncoder
