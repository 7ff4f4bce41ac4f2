#pragma once
// VB-style number conversions: Val (the leading number of a text), IsNumeric and
// CDbl (a whole text read as a number in the Japanese locale), and the rounding
// conversions CInt / CLng (halves to even).

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace VbConvert {

// The leading number of a text: blanks, tabs and line feeds anywhere are ignored;
// then an optional sign, digits with at most one decimal point and an optional
// exponent (E or D) are read up to the first other character. No number gives 0.
double Val(QStringView text);

// A whole text read as a number: surrounding blanks and tabs, a leading sign,
// digit-group commas among the integer digits, one decimal point and an exponent
// are allowed. Empty or anything else gives no value.
std::optional<double> parseNumber(QStringView text);
inline bool IsNumeric(QStringView text) { return parseNumber(text).has_value(); }
inline bool IsNumeric(const QString& text) { return parseNumber(text).has_value(); }

// A value that is a number, or a text that reads as one (parseNumber).
bool IsNumeric(const QVariant& value);

// CDbl: a number as itself, a numeric text as its number, a Boolean as -1 / 0.
// Anything else (empty text, other text, null) throws VbError 13 (type mismatch).
double CDbl(const QVariant& value);

// CBool of a text: "True" or "False" (any letter case, blanks around), else a number
// (CDbl) that is true unless 0; anything else throws VbError 13 (type mismatch).
bool CBool(const QString& text);

// Rounding to a whole number, halves to even (CInt / CLng / CCur's rule).
double roundHalfEven(double value);

// CInt (16-bit) and CLng (32-bit): CDbl, then rounded halves to even;
// out of range, NaN and infinities throw VbError 6 (overflow).
int CInt(const QVariant& value);
int CLng(const QVariant& value);
int CInt(double value);
int CLng(double value);
// A Boolean converts as the system's True (-1): pass it as a QVariant.
int CInt(bool) = delete;
int CLng(bool) = delete;

// CSng: the value in single precision (rounded to the nearest float); beyond the
// float range, NaN and infinities throw VbError 6. A text goes through CDbl first.
float CSng(double value);
float CSng(const QVariant& value);
float CSng(bool) = delete;

// Fix: truncation toward zero.
double Fix(double value);

} // namespace VbConvert
