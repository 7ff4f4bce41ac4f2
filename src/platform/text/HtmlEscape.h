#pragma once
// Escaping of values for their place in a generated page. Every data value and every
// plain-text setting goes through the function of the context it lands in; a value
// that crosses contexts (an HTML text inside a script string inside an attribute) gets
// each escaping, innermost first:
//
//     const QString attr = HtmlEscape::HtmlAttr(HtmlEscape::JsString(HtmlEscape::HtmlText(comment)));
//
// Only the columns and settings meant to hold HTML, and the program's own markup
// ("&nbsp;", "<br />", "m<sup>2</sup>", added after escaping), go into a page raw.

#include <QString>
#include <QStringView>

namespace HtmlEscape {

// Text of an element: & < > " ' as character references. Every '&' is escaped, also
// one that starts a character reference ("&amp;" becomes "&amp;amp;").
QString HtmlText(QStringView text);

// Plain text as lines of an HTML body: HtmlText, then each line break as "<br>": CR LF,
// a lone LF (as a multi-line box gives it) and a lone CR (a template or signature joined
// to a generated page).
QString HtmlLines(QStringView text);

// A quoted attribute value: the same five characters as HtmlText.
QString HtmlAttr(QStringView text);

// An unquoted attribute value (title=value): as HtmlAttr, and the characters that would
// end or split the value there (blanks, tab, CR, LF, form feed, "=" and "`") as
// character references.
QString UnquotedAttr(QStringView text);

// The inside of a script string in either quotes: backslash, both quotes, CR, LF,
// the other control characters, U+2028 and U+2029 as escapes, "</" as "<\/", and
// every character the page's code page (CP932) cannot hold as \uXXXX (a character
// beyond the BMP as its two surrogates).
QString JsString(QStringView text);

// One part of an address: every ASCII character but the letters, the digits and
// "-._~" percent-encoded ("%27"); characters beyond ASCII stay as they are.
QString UrlPart(QStringView text);

// Whether CP932 has a code for the character (ASCII and half-width katakana included).
bool inCp932(char16_t c);

} // namespace HtmlEscape
