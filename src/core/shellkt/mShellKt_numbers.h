#pragma once
// Rounding, number and money texts, print units.
//
// A value is a number or a text (QVariant holding a double/integer or a QString).
// A text value is numeric when it reads as a number as a whole (blanks and digit-group
// commas allowed); the rounding functions return a value that is not numeric, or whose
// leading number is whole, unchanged (a whole number given as a text stays that text).

#include <QString>
#include <QVariant>

namespace mShellKt {

// Truncation toward zero to n decimals. The product value x 10^n is first rounded to
// four decimals (halves to even) so that 0.29 stays 0.29; a product beyond
// +-922,337,203,685,477 returns the value unchanged.
QVariant RoundDown(const QVariant& value, int n);
double RoundDown(double value, int n);
inline QVariant TruncateDecimal(const QVariant& value, int n) { return RoundDown(value, n); }
inline double TruncateDecimal(double value, int n) { return RoundDown(value, n); }

// Rounding away from zero to n decimals.
QVariant RoundUp(const QVariant& value, int n);
double RoundUp(double value, int n);

// Rounding to the nearest, halves away from zero, to n decimals.
QVariant RoundOff(const QVariant& value, int n);
double RoundOff(double value, int n);

// The value truncated to n decimals with digit grouping: "###,##0.####" while a
// fraction remains, else "###,##0"; a value that is not numeric is returned as its text.
QString FormatComma(const QVariant& value, int n);
// The same preceded by a backslash (the yen sign of Japanese fonts).
QString FormatYen(const QVariant& value, int n);

// A rent with prefix and suffix, formatted with the pattern (plain decimal text when
// the pattern is empty); 0 or less gives the configured rent zero text
// (ChangingTuboChinryo when perTsubo, else ChangingChinryo) without prefix and suffix.
QString FormatAmountText(double value, const QString& prefix, const QString& suffix,
                         const QString& pattern, bool perTsubo);

// Millimetres (a number or a text; its leading number) in twips.
float MmToTwips(const QVariant& millimetres);

} // namespace mShellKt
