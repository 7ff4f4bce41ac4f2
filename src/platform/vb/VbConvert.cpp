#include "platform/vb/VbConvert.h"

#include "platform/vb/VbError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace VbConvert {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// from_chars ignores the locale and takes no leading plus, so the callers drop a plus sign and
// turn D into e before they come here.
double toDouble(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: the sign of the mantissa decides the infinity,
        // a huge negative exponent gives 0.
        const auto e = s.find('e');
        const bool tinyExponent = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        if (tinyExponent)
            return 0.0;
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return v;
}

} // namespace

// Blanks are skipped even between digits: "12 34.5x" gives 1234.5. A comma ends the number, so
// "1,234" gives 1, where parseNumber gives 1234.
double Val(QStringView text) {
    std::string buf;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skip = [&] {
        while (i < n) {
            const char16_t c = text[i].unicode();
            if (c == u' ' || c == u'\t' || c == u'\n')
                ++i;
            else
                break;
        }
    };
    skip();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            buf.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            buf.push_back(char(c));
            anyDigit = true;
        } else if (c == u'.' && !point) {
            buf.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    // Exponent: E or D, an optional sign, digits.
    skip();
    if (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
            // The exponent is read ahead into its own buffer and joined only if it has digits, so
            // "12E" still gives 12 and "1D3" gives 1000.
            qsizetype j = i + 1;
            std::string exp = "e";
            auto skipAt = [&](qsizetype& k) {
                while (k < n && (text[k] == u' ' || text[k] == u'\t' || text[k] == u'\n'))
                    ++k;
            };
            skipAt(j);
            if (j < n && (text[j] == u'-' || text[j] == u'+')) {
                exp.push_back(char(text[j].unicode()));
                ++j;
            }
            bool expDigits = false;
            for (;; ++j) {
                skipAt(j);
                if (j >= n || !isDigit(text[j].unicode()))
                    break;
                exp.push_back(char(text[j].unicode()));
                expDigits = true;
            }
            if (expDigits)
                buf += exp;
        }
    }
    if (buf.back() == '.')
        buf.pop_back();
    return toDouble(buf);
}

std::optional<double> parseNumber(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t'))
        ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t'))
        --e;
    if (b == e)
        return std::nullopt;
    std::string buf;
    qsizetype i = b;
    if (text[i] == u'-' || text[i] == u'+') {
        if (text[i] == u'-')
            buf.push_back('-');
        ++i;
    }
    bool digits = false;
    // Commas are dropped wherever they follow the first digit, without checking for groups of
    // three: "1,2,3" gives 123, but ",5" is refused.
    for (; i < e; ++i) {
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            buf.push_back(char(c));
            digits = true;
        } else if (c == u',' && digits) {
            continue; // digit grouping
        } else {
            break;
        }
    }
    if (i < e && text[i] == u'.') {
        buf.push_back('.');
        ++i;
        for (; i < e && isDigit(text[i].unicode()); ++i) {
            buf.push_back(char(text[i].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < e) {
        const char16_t c = text[i].unicode();
        if (c != u'E' && c != u'e' && c != u'D' && c != u'd')
            return std::nullopt;
        ++i;
        buf.push_back('e');
        if (i < e && (text[i] == u'-' || text[i] == u'+')) {
            buf.push_back(char(text[i].unicode()));
            ++i;
        }
        bool expDigits = false;
        for (; i < e && isDigit(text[i].unicode()); ++i) {
            buf.push_back(char(text[i].unicode()));
            expDigits = true;
        }
        // What follows the number must be a complete exponent that reaches the end, so "1E" and
        // "1E5x" are refused.
        if (!expDigits || i < e)
            return std::nullopt;
    }
    if (buf.back() == '.')
        buf.pop_back();
    const double v = toDouble(buf);
    // Val lets an infinity through; here it counts as no number, so CDbl raises 13 for "1E400".
    if (std::isinf(v))
        return std::nullopt;
    return v;
}

bool IsNumeric(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    case QMetaType::QString:
        return parseNumber(value.toString()).has_value();
    default:
        return false;
    }
}

double CDbl(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    case QMetaType::Bool:
        // True is -1 here, where QVariant's own conversion would give 1.
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        if (const auto v = parseNumber(value.toString()))
            return *v;
        break;
    default:
        break;
    }
    throw VbError(13, VbError::describe(13));
}

bool CBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Text that is neither word must be a number: "0.5" gives true, and an empty text raises error
    // 13.
    return CDbl(QVariant(t)) != 0;
}

// nearbyint follows the current rounding mode; in the default one ties go to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }

int CInt(double value) {
    const double r = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and raises error 6.
    if (!(r >= -32768.0 && r <= 32767.0)) // NaN fails both comparisons
        throw VbError(6, VbError::describe(6));
    return int(r);
}

int CLng(double value) {
    const double r = roundHalfEven(value);
    // An out-of-range double must not reach the cast, whose result would be undefined.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw VbError(6, VbError::describe(6));
    return int(r);
}

// Two errors can come out: "abc" raises 13 in CDbl, "40000" raises 6 in the range test.
int CInt(const QVariant& value) { return CInt(CDbl(value)); }
int CLng(const QVariant& value) { return CLng(CDbl(value)); }

float CSng(double value) {
    // Values from here on round to infinity in single precision (the largest float
    // plus half of its last place); NaN fails the comparison too.
    static const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The bound itself is a tie that would round up to infinity, so the comparison is strict.
    if (!(std::fabs(value) < limit))
        throw VbError(6, VbError::describe(6));
    return static_cast<float>(value);
}

float CSng(const QVariant& value) { return CSng(CDbl(value)); }

// Cuts toward zero: -2.7 gives -2, not -3.
double Fix(double value) { return std::trunc(value); }

} // namespace VbConvert
