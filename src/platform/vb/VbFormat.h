#pragma once
// VB Format for numbers and dates, and CStr of a double.
//
// Number patterns: '0' and '#' digit places, ',' between digit places for digit
// grouping, '.' the decimal point, '%' percent, '\' quotes the next character,
// "..." quotes a text; up to three sections positive;negative;zero. Literal text
// stands before or after the digits (not between them). The value is rounded to
// the pattern's last decimal place, halves away from zero, on its 15 significant
// decimal digits (so 2.675 with "0.00" gives 2.68). A pattern with a decimal
// point but no decimal digits left keeps the point ("#.##" of 5 is "5."), as VB does.
//
// Date patterns: yyyy yy, m mm (minutes after h/hh), mmmm (1月), d dd, ddd dddd aaa aaaa
// (weekday 日 / 日曜日), h hh, n nn, s ss, g gg ggg (era letter H, 平, 平成), e ee
// (era year), '/' ':' and other characters as themselves, '\' and "..." quoting.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace VbFormat {

// A double written as CStr writes it: at most 15 significant digits, no trailing
// zeros, no digit grouping; exponent form ("1E+15", "1E-05") for very large or small values.
QString Str(double value);

// A single-precision value as text: at most 7 significant digits, no trailing zeros,
// no digit grouping and never the exponent form (1.5E+20 is written out in full).
QString StrSingle(float value);

// Format(number, pattern).
QString Format(double value, QStringView pattern);

// Format(date, pattern).
QString Format(const QDateTime& value, QStringView pattern);
QString Format(QDate value, QStringView pattern);

// Format(value, pattern) of a variant: dates by the date rules; numbers and numeric
// texts by the number rules; any other text is returned unchanged; null gives "".
QString Format(const QVariant& value, QStringView pattern);

// Digit grouping of a whole number ("###,##0"), the common case kept fast.
QString grouped(double wholeValue);

// The named number formats (names compare without letter case):
//   "Currency"        the yen form of the Japanese locale: U+00A5, digit grouping, no
//                     decimals (rounded halves away from zero): ¥85,000, -¥1,200, ¥0
//   "General Number"  the plain number, no grouping (Str)
// Format(number, name) and Format(variant, name) apply them; a text given to them is
// read as a locale number first (readLocaleNumber), so "¥12,000" with "General
// Number" gives "12000". A text that is no number is returned unchanged.
bool isNamedFormat(QStringView pattern);

// A whole text read as a number of the Japanese locale: surrounding blanks, a sign
// before or after the currency sign (¥ U+00A5, ￥ U+FFE5 or "\"), digit-group commas,
// one decimal point. Empty or anything else gives no value.
std::optional<double> readLocaleNumber(QStringView text);

// A money box read as a number: the text through "General Number", then its leading
// number (Val); an empty text, or one that starts with no number, gives 0. Reads back
// every text Format(value, "Currency") writes.
double moneyValue(QStringView text);

// A text of a yen pattern ("\\###,##0": the backslash stands for the yen sign, which a
// Japanese font draws for 0x5C) as a screen shows it: every backslash becomes the yen
// sign U+00A5 that "Currency" writes ("\9,801" -> "¥9,801"); moneyValue reads both.
// Files and programs that read the text keep the backslash.
QString yenShown(QString text);

} // namespace VbFormat
