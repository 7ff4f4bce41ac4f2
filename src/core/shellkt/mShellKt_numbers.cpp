/*
 * Rounds numbers and numeric texts at n decimals and turns numbers into grouped, yen, amount and
 * twips values. The public rounding functions first sort out what stays unchanged, then pass a
 * double to one of three cores, which scale by 10^n, round and scale back. A text left unchanged
 * keeps its spelling, while a rounded one comes back as a double. The comma and yen texts are cut
 * through RoundDown before their pattern is chosen.
 */
#include "core/shellkt/mShellKt_numbers.h"

#include "core/config/ConfigSetting.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

#include <cmath>

namespace mShellKt {

namespace {

const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                         1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Powers up to 10^18 are exact in a double, so the table adds no error of its own; a negative or
// larger n goes to std::pow.
double pow10(int n) { return n >= 0 && n <= 18 ? kPow10[n] : std::pow(10.0, n); }

// Whether the leading number of a double's text (as CStr writes it) is whole.
bool isWholeNumber(double v) {
    // With the digit test below, 3.0000000000000004 also counts as whole, which keeps RoundUp at 0
    // decimals from giving 4.
    if (v == std::trunc(v))
        return true;
    // Close to a whole number: CStr's 15 digits may show it as one.
    if (std::fabs(v - std::round(v)) < 1e-6 * std::max(1.0, std::fabs(v)))
        return VbConvert::Val(VbFormat::Str(v)) == std::trunc(VbConvert::Val(VbFormat::Str(v)));
    return false;
}

// The numeric value of a value that may need rounding; nullopt when it is returned unchanged.
std::optional<double> roundable(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString();
        const auto v = VbConvert::parseNumber(s);
        if (!v)
            return std::nullopt;
        // The whole text must parse, but wholeness is judged by its leading number: "3.0" stays
        // the text "3.0".
        const double lead = VbConvert::Val(s);
        if (lead == std::trunc(lead))
            return std::nullopt;
        return v;
    }
    if (!VbConvert::IsNumeric(value))
        return std::nullopt;
    const double v = VbConvert::CDbl(value);
    if (isWholeNumber(v))
        return std::nullopt;
    return v;
}

// 0.29 at two decimals: the product 28.999999999999996 becomes 290000 in fixed point, then 29,
// then 0.29; plain truncation would give 0.28.
double roundDownCore(double v, int n, bool* ok) {
    const double product = v * pow10(n);
    // The negated test catches NaN too, and the limit keeps product * 10000 within long long.
    if (!(std::fabs(product) <= 922337203685477.0)) {
        *ok = false;
        return v;
    }
    // To a fixed-point number of four decimals (halves to even), then truncated.
    const long long fixed4 = (long long)std::nearbyint(product * 10000.0);
    const long long whole = fixed4 / 10000;
    *ok = true;
    return double(whole) / pow10(n);
}

// Works on the magnitude and puts the sign back, so -1.21 at one decimal goes 12.1, 13, -1.3.
double roundUpCore(double v, int n) {
    const double p = std::fabs(v * pow10(n));
    const double sign = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
    return std::ceil(p) * sign / pow10(n);
}

// The half takes the sign of the value before truncation: -2.5 at 0 decimals becomes -3.0 and
// gives -3.
double roundOffCore(double v, int n) {
    const double sign = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
    return std::trunc(v * pow10(n) + sign * 0.5) / pow10(n);
}

QString formatTruncated(const QVariant& value, int n, bool yen) {
    const QVariant t = RoundDown(value, n);
    if (!VbConvert::IsNumeric(t))
        return t.toString();
    const double d = VbConvert::CDbl(t);
    // VB Format writes the decimal point even when no digit follows it, so whole results need the
    // pattern without one: 1234.56 gives "1,234.5" for n = 1 and "1,234" for n = 0.
    if (d != std::trunc(d))
        return VbFormat::Format(d, yen ? QStringView(QStringLiteral("\\\\###,##0.####")) : QStringView(QStringLiteral("###,##0.####")));
    return yen ? VbFormat::Format(d, QStringLiteral("\\\\###,##0")) : VbFormat::grouped(d);
}

} // namespace

double RoundDown(double value, int n) {
    if (isWholeNumber(value))
        return value;
    // The flag can be ignored here, as the core returns the value itself when the product is too
    // large.
    bool ok = false;
    return roundDownCore(value, n, &ok);
}

QVariant RoundDown(const QVariant& value, int n) {
    const auto v = roundable(value);
    if (!v)
        return value;
    bool ok = false;
    const double r = roundDownCore(*v, n, &ok);
    return ok ? QVariant(r) : value;
}

double RoundUp(double value, int n) { return isWholeNumber(value) ? value : roundUpCore(value, n); }

QVariant RoundUp(const QVariant& value, int n) {
    const auto v = roundable(value);
    return v ? QVariant(roundUpCore(*v, n)) : value;
}

double RoundOff(double value, int n) { return isWholeNumber(value) ? value : roundOffCore(value, n); }

QVariant RoundOff(const QVariant& value, int n) {
    const auto v = roundable(value);
    return v ? QVariant(roundOffCore(*v, n)) : value;
}

QString FormatComma(const QVariant& value, int n) { return formatTruncated(value, n, false); }

QString FormatYen(const QVariant& value, int n) { return formatTruncated(value, n, true); }

QString FormatAmountText(double value, const QString& prefix, const QString& suffix,
                         const QString& pattern, bool perTsubo) {
    if (value <= 0)
        return perTsubo ? ConfigSetting.ChangingTuboChinryo : ConfigSetting.ChangingChinryo;
    const QString body = pattern.isEmpty() ? VbFormat::Str(value) : VbFormat::Format(value, pattern);
    return prefix + body + suffix;
}

float MmToTwips(const QVariant& millimetres) {
    const double mm = millimetres.typeId() == QMetaType::QString
                          ? VbConvert::Val(millimetres.toString())
                          : (VbConvert::IsNumeric(millimetres) ? VbConvert::Val(VbFormat::Str(VbConvert::CDbl(millimetres))) : 0.0);
    // One millimetre is 56.7 twips, the factor held in single precision.
    return float(mm * double(56.7f));
}

} // namespace mShellKt
