/*
 * Turns numbers, dates and texts into display strings by VB-style patterns, and reads yen amounts
 * back. digitsOf first reduces a number to decimal digits, and later rounding and placing work on
 * those characters, not on the double. splitSections cuts a pattern, parseSection compiles a piece
 * into a NumSection, and formatAbs renders it without a sign, which its callers add. Str and
 * StrSingle write the digits without a pattern. The QVariant form of Format chooses the number or
 * date route by the stored type. The only lasting state is two parsed sections in function-local
 * statics.
 */
#include "platform/vb/VbFormat.h"

#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"

#include <charconv>
#include <cmath>

namespace VbFormat {

namespace {

// ---- decimal digits of a double ----

// The significant digits of |value| (15 unless asked) and the power of ten of the first one.
struct Digits {
    // Holds no terminator; count gives the length. digitsOf must not be asked for more than 24
    // digits.
    char d[24];
    int count = 0;   // significant digits held (trailing zeros removed)
    int exp10 = 0;   // value = 0.d[0]d[1]... x 10^(exp10 + 1)
    bool zero = true;
};

Digits digitsOf(double value, int significant = 15) {
    Digits r;
    const double a = std::fabs(value);
    // NaN and infinities come out as zero here, which is why Str tests for them before calling.
    if (a == 0.0 || !std::isfinite(a)) {
        r.d[0] = '0';
        r.count = 1;
        return r;
    }
    char buf[40];
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives the digit 3 with exp10 -1. Rounding can
    // also raise the exponent, so exp10 is read back from the text.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1);
    // buf: d.dddddddddddddde[+-]xx
    const char* p = buf;
    int n = 0;
    r.d[n++] = *p++;
    if (*p == '.')
        ++p;
    while (p < res.ptr && *p != 'e')
        r.d[n++] = *p++;
    ++p; // 'e'
    int e = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over by hand.
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, e);
    while (n > 1 && r.d[n - 1] == '0')
        --n;
    r.count = n;
    r.exp10 = e;
    r.zero = false;
    return r;
}

// ---- number patterns ----

struct NumSection {
    QString prefix, suffix;
    // The least number of integer digits to write. '#' adds nothing, so "#,##0" gives 1.
    int minInt = 0;
    // Decimals kept even when they are zero, reaching to the last '0' after the point: "0.0#0#"
    // gives 3, with maxFrac 4.
    int minFrac = 0;
    int maxFrac = 0;
    bool point = false;
    bool group = false;
    bool percent = false;
    // Set by the first digit place or the point; from then on literals go to suffix instead of
    // prefix.
    bool anyDigit = false;
};

// Splits a pattern into sections at ';' outside quotes.
int splitSections(QStringView pattern, QStringView out[3]) {
    int n = 0;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Steps over the escaped character, so an escaped semicolon does not split and an escaped
        // quote mark does not open a quote.
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted && n < 2) {
            // At most two cuts are made, to fit out[3]; a further ';' stays in the third section
            // as a literal. The pieces are views, so the pattern must outlive them.
            out[n++] = pattern.mid(start, i - start);
            start = i + 1;
        }
    }
    out[n++] = pattern.mid(start);
    return n;
}

NumSection parseSection(QStringView s) {
    NumSection r;
    bool afterDigits = false; // a literal after the first digit place goes to the suffix
    bool pendingComma = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        QString* lit = r.anyDigit ? &r.suffix : &r.prefix;
        switch (c.unicode()) {
        case u'\\':
            if (i + 1 < s.size())
                lit->append(s[++i]);
            if (r.anyDigit)
                afterDigits = true;
            break;
        case u'"': {
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            lit->append(s.mid(i + 1, stop - i - 1));
            i = stop;
            if (r.anyDigit)
                afterDigits = true;
            break;
        }
        case u'0':
        case u'#':
            if (afterDigits) {
                // digit places after a literal: treated as more places of the same number
            }
            // A comma groups only when another integer place follows, so the one in "0," or "0,.0"
            // is dropped: it is neither shown nor used to scale the value.
            if (pendingComma && !r.point)
                r.group = true;
            pendingComma = false;
            r.anyDigit = true;
            if (r.point) {
                ++r.maxFrac;
                if (c == u'0')
                    r.minFrac = r.maxFrac;
            } else if (c == u'0') {
                ++r.minInt;
            }
            break;
        case u',':
            if (r.anyDigit && !r.point)
                pendingComma = true;
            else
                lit->append(c);
            break;
        case u'.':
            if (!r.point) {
                r.point = true;
                r.anyDigit = true;
            } else {
                lit->append(c);
            }
            break;
        case u'%':
            // The character also stays as a literal where it stands; formatAbs does the
            // multiplying by 100.
            r.percent = true;
            lit->append(c);
            break;
        default:
            lit->append(c);
            if (r.anyDigit)
                afterDigits = true;
            break;
        }
    }
    return r;
}

void appendGrouped(QString& out, const char* digits, int n, bool group) {
    for (int i = 0; i < n; ++i) {
        // Placed by the digits still to come: with n = 7 the commas go before i = 1 and i = 4, as
        // in 1,234,567.
        if (group && i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(QChar(char16_t(digits[i])));
    }
}

// Formats |value| by one section; returns whether any non-zero digit was written.
QString formatAbs(double a, const NumSection& sec, bool* nonZero) {
    if (sec.percent)
        a *= 100.0;
    // Rounding starts from these 15 digits, so 1.005 with two decimals gives 1.01 although the
    // double lies slightly below 1.005.
    Digits dg = digitsOf(a);
    // Place the digits: intCount digits before the point.
    int intCount = dg.zero ? 1 : dg.exp10 + 1;
    // Round to maxFrac decimals, halves away from zero.
    char buf[64];
    int len = 0;
    // For 1234.5 with one decimal intCount is 4 and keep is 5. For 0.05 exp10 is -2, so intCount
    // is -1 and one decimal leaves keep at 0.
    const int keep = intCount + sec.maxFrac; // significant digits that survive
    if (dg.zero) {
        buf[len++] = '0';
        intCount = 1;
    } else if (keep <= 0) {
        // Everything lies below the last place: 0, or 1 in the last place when the
        // first dropped digit rounds up (keep == 0 only).
        if (keep == 0 && dg.d[0] >= '5') {
            // With 0.05 and one decimal, intCount becomes 0 and the '1' is the first decimal,
            // giving 0.1. In the same way 0.5 with no decimals gives 1, where halves to even would
            // give 0.
            buf[len++] = '1';
            intCount = 1 - sec.maxFrac; // the '1' sits in the last decimal place
        } else {
            buf[len++] = '0';
            intCount = 1;
        }
    } else {
        // A number with fewer digits than keep needs no filling, since digitAt answers '0' past
        // the end.
        const int take = std::min(keep, dg.count);
        for (int i = 0; i < take; ++i)
            buf[len++] = dg.d[i];
        if (keep < dg.count && dg.d[keep] >= '5') {
            // The carry runs left through nines: 9.96 with one decimal holds "99", which turns to
            // "00"; the '1' put in front and intCount raised to 2 make it 10.0.
            int i = len - 1;
            while (i >= 0 && buf[i] == '9')
                buf[i--] = '0';
            if (i >= 0) {
                ++buf[i];
            } else {
                for (int k = len; k > 0; --k)
                    buf[k] = buf[k - 1];
                buf[0] = '1';
                ++len;
                ++intCount;
            }
        }
    }
    // Digit at decimal position p (p < intCount: integer, else fraction).
    auto digitAt = [&](int p) -> char { return p >= 0 && p < len ? buf[p] : '0'; };
    // Judged after rounding, so that callers can leave out the minus of a value shown as zero,
    // such as -0.4 under "0".
    bool nz = false;
    for (int i = 0; i < len; ++i)
        if (buf[i] != '0')
            nz = true;
    if (nonZero)
        *nonZero = nz;

    QString out;
    out.reserve(sec.prefix.size() + sec.suffix.size() + 24);
    out.append(sec.prefix);
    // Integer part.
    char ibuf[400];
    int in = 0;
    if (intCount > 0 && intCount < 360) {
        for (int p = 0; p < intCount; ++p)
            ibuf[in++] = digitAt(p);
        // A value of zero arrives as a single '0' and is stripped too, so minInt alone decides
        // whether it shows: 0 gives an empty text under "#" and "0" under "0".
        int lead = 0;
        while (lead < in && ibuf[lead] == '0')
            ++lead;
        std::copy(ibuf + lead, ibuf + in, ibuf);
        in -= lead;
    }
    const int zeros = std::max(0, sec.minInt - in);
    if (zeros > 0) {
        // The ranges overlap and the digits move right, so the copy has to run from the back.
        std::copy_backward(ibuf, ibuf + in, ibuf + in + zeros);
        std::fill(ibuf, ibuf + zeros, '0');
        in += zeros;
    }
    appendGrouped(out, ibuf, in, sec.group);
    // Fraction part.
    if (sec.point) {
        char fbuf[64];
        int fn = 0;
        for (int k = 0; k < sec.maxFrac && k < 60; ++k)
            fbuf[fn++] = digitAt(intCount + k);
        // Only zeros beyond minFrac go: 1.5 under "0.00#" is "1.50". The point is written even
        // when no decimal remains, so 5 under "0.##" is "5.".
        while (fn > sec.minFrac && fbuf[fn - 1] == '0')
            --fn;
        out.append(u'.');
        for (int k = 0; k < fn; ++k)
            out.append(QChar(char16_t(fbuf[k])));
    }
    out.append(sec.suffix);
    return out;
}

QString twoDigits(int n) {
    QString s;
    s.reserve(2);
    if (n < 10)
        s.append(u'0');
    s.append(QString::number(n));
    return s;
}

// The digits written without an exponent ("0.00123", "1200", "12.5").
void appendPlain(QString& out, const Digits& dg) {
    const int e = dg.exp10;
    // An exp10 of -3 puts two zeros between the point and the digits. Otherwise missing integer
    // places are filled with '0': digits "12" with exp10 3 become 1200.
    if (e < 0) {
        out.append(u"0.");
        for (int i = -1; i > e; --i)
            out.append(u'0');
        for (int i = 0; i < dg.count; ++i)
            out.append(QChar(char16_t(dg.d[i])));
        return;
    }
    for (int i = 0; i <= e; ++i)
        out.append(QChar(char16_t(i < dg.count ? dg.d[i] : '0')));
    if (dg.count > e + 1) {
        out.append(u'.');
        for (int i = e + 1; i < dg.count; ++i)
            out.append(QChar(char16_t(dg.d[i])));
    }
}

// Monday first, to be indexed with QDate::dayOfWeek() - 1, which runs from 0 to 6 for a valid
// date.
const char16_t* const kWeekdays[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};

} // namespace

QString Str(double value) {
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    if (value == 0.0)
        return QStringLiteral("0");
    const Digits dg = digitsOf(value);
    QString out;
    out.reserve(24);
    if (value < 0)
        out.append(u'-');
    const int e = dg.exp10;
    // Plain notation covers exponents -4 to 14: 0.0001 stays plain and 0.00001 becomes 1E-05. From
    // 1E+15 on, 15 digits can no longer fill the integer part.
    if (e >= 15 || e < -4) {
        out.append(QChar(char16_t(dg.d[0])));
        if (dg.count > 1) {
            out.append(u'.');
            for (int i = 1; i < dg.count; ++i)
                out.append(QChar(char16_t(dg.d[i])));
        }
        out.append(u'E');
        out.append(e < 0 ? u'-' : u'+');
        const int ae = std::abs(e);
        if (ae < 10)
            out.append(u'0');
        out.append(QString::number(ae));
        return out;
    }
    appendPlain(out, dg);
    return out;
}

QString StrSingle(float value) {
    if (!std::isfinite(value))
        return Str(double(value));
    if (value == 0.0f)
        return QStringLiteral("0");
    // Seven digits suit single precision; with the usual 15, 0.1f would show as 0.100000001490116.
    // No exponent is written, so a large value can run to 39 integer digits.
    const Digits dg = digitsOf(double(value), 7);
    QString out;
    out.reserve(48);
    if (value < 0)
        out.append(u'-');
    appendPlain(out, dg);
    return out;
}

bool isNamedFormat(QStringView pattern) {
    return pattern.compare(u"Currency", Qt::CaseInsensitive) == 0
           || pattern.compare(u"General Number", Qt::CaseInsensitive) == 0;
}

namespace {

QString named(double value, QStringView pattern) {
    if (pattern.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return Str(value);
    // Every name but General Number is treated as Currency, so callers check isNamedFormat first.
    // Amounts are whole yen: -1234.5 gives -¥1,235, and -0.4 gives ¥0 without a minus.
    static const NumSection whole = parseSection(u"#,##0");
    bool nonZero = false;
    const QString digits = formatAbs(std::fabs(value), whole, &nonZero);
    return (value < 0 && nonZero ? QStringLiteral("-\u00A5") : QStringLiteral("\u00A5")) + digits;
}

} // namespace

std::optional<double> readLocaleNumber(QStringView text) {
    QStringView t = text.trimmed();
    bool negative = false;
    // Tried before the yen sign and, if nothing was found there, once more after it: "-¥5" and
    // "¥-5" both give -5, while "-¥-5" is refused.
    auto sign = [&] {
        if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
            negative = t.front() == u'-';
            t = t.mid(1).trimmed();
            return true;
        }
        return false;
    };
    const bool signFirst = sign();
    if (!t.isEmpty() && (t.front() == u'\u00A5' || t.front() == u'\uFFE5' || t.front() == u'\\')) {
        t = t.mid(1).trimmed();
        if (!signFirst)
            sign();
    }
    if (t.isEmpty() || !(t.front().isDigit() || t.front() == u'.'))
        return std::nullopt;
    QString plain;
    bool point = false;
    // Commas before the point are skipped without checking groups of three, so "1,2,3" is 123; a
    // comma after the point makes the whole text unreadable.
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            plain.append(c);
        } else if (c == u',' && !point) {
        } else if (c == u'.' && !point) {
            point = true;
            plain.append(c);
        } else {
            return std::nullopt;
        }
    }
    if (plain == u".")
        return std::nullopt;
    const double v = plain.toDouble();
    return negative ? -v : v;
}

double moneyValue(QStringView text) {
    // Val alone would stop at a yen sign or a comma, so "¥1,200" is first turned into "1200". A
    // text that cannot be read as an amount comes back unchanged and Val takes its leading number,
    // 12 from "12abc".
    return VbConvert::Val(Format(QVariant(text.toString()), u"General Number"));
}

QString yenShown(QString text) { return text.replace(u'\\', u'\u00A5'); }

QString Format(double value, QStringView pattern) {
    if (pattern.isEmpty())
        return Str(value);
    if (isNamedFormat(pattern))
        return named(value, pattern);
    QStringView sections[3];
    const int n = splitSections(pattern, sections);
    // The section is chosen by the unrounded value: 0.4 under three whole-number sections uses the
    // first one, not the zero section.
    if (value == 0.0 && n >= 3 && !sections[2].isEmpty())
        return formatAbs(0.0, parseSection(sections[2]), nullptr);
    // The second section brings its own sign, so none is added: -1234 under "#,##0;(#,##0)" gives
    // "(1,234)". If it is empty or absent, the first section is used and the minus goes before its
    // prefix.
    if (value < 0 && n >= 2 && !sections[1].isEmpty())
        return formatAbs(-value, parseSection(sections[1]), nullptr);
    bool nonZero = false;
    QString s = formatAbs(std::fabs(value), parseSection(sections[0]), &nonZero);
    if (value < 0 && nonZero)
        s.prepend(u'-');
    return s;
}

// The pattern is parsed once and kept, which saves the parsing that Format repeats on each call. A
// fraction is rounded halves away from zero, so 2.5 gives 3.
QString grouped(double wholeValue) {
    static const NumSection sec = parseSection(u"###,##0");
    bool nonZero = false;
    QString s = formatAbs(std::fabs(wholeValue), sec, &nonZero);
    if (wholeValue < 0 && nonZero)
        s.prepend(u'-');
    return s;
}

QString Format(const QDateTime& value, QStringView pattern) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    out.reserve(pattern.size() + 8);
    // Makes 'm' mean minutes after an hour. Separators and quoted text leave it set, so in
    // "yyyy/mm/dd hh:mm" the first mm is the month and the second the minute; the other field
    // letters clear it.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c.toLower())
            ++run;
        const char16_t lc = c.toLower().unicode();
        switch (lc) {
        case u'\\':
            if (i + 1 < pattern.size())
                out.append(pattern[i + 1]);
            // Steps over the backslash and one character whatever run says, so two backslashes
            // write one.
            i += 2;
            continue;
        case u'"': {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out.append(pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        case u'y':
            // A single 'y' is the day of the year, not a short year.
            if (run >= 3)
                out.append(QString::number(d.year()).rightJustified(4, u'0'));
            else if (run == 2)
                out.append(twoDigits(d.year() % 100));
            else
                out.append(QString::number(d.dayOfYear()));
            lastWasHour = false;
            break;
        case u'm':
            // Three or more letters stay a month even after an hour; "mmm" writes the bare number.
            if (lastWasHour && run <= 2) {
                out.append(run == 2 ? twoDigits(t.minute()) : QString::number(t.minute()));
            } else if (run >= 4) {
                out.append(QString::number(d.month()) + QChar(u'月'));
            } else if (run == 2) {
                out.append(twoDigits(d.month()));
            } else {
                out.append(QString::number(d.month()));
            }
            lastWasHour = false;
            break;
        case u'd':
            if (run >= 4)
                out.append(QString::fromUtf16(kWeekdays[d.dayOfWeek() - 1]) + QStringLiteral("曜日"));
            else if (run == 3)
                out.append(QString::fromUtf16(kWeekdays[d.dayOfWeek() - 1]));
            else if (run == 2)
                out.append(twoDigits(d.day()));
            else
                out.append(QString::number(d.day()));
            lastWasHour = false;
            break;
        case u'a':
            if (run >= 3) {
                out.append(QString::fromUtf16(kWeekdays[d.dayOfWeek() - 1]));
                if (run >= 4)
                    out.append(u"曜日");
            } else {
                out.append(pattern.mid(i, run));
            }
            lastWasHour = false;
            break;
        case u'h':
            out.append(run >= 2 ? twoDigits(t.hour()) : QString::number(t.hour()));
            lastWasHour = true;
            break;
        case u'n':
            out.append(run >= 2 ? twoDigits(t.minute()) : QString::number(t.minute()));
            lastWasHour = false;
            break;
        case u's':
            out.append(run >= 2 ? twoDigits(t.second()) : QString::number(t.second()));
            lastWasHour = false;
            break;
        case u'g': {
            // A day for which Era::of gives null writes nothing for 'g'.
            if (const Era::Entry* e = Era::of(d))
                out.append(run >= 3 ? e->name : run == 2 ? e->abbreviation : QString(e->letter));
            lastWasHour = false;
            break;
        }
        case u'e': {
            const int y = Era::yearOf(d);
            out.append(run >= 2 ? twoDigits(y) : QString::number(y));
            lastWasHour = false;
            break;
        }
        default:
            out.append(pattern.mid(i, run));
            break;
        }
        i += run;
    }
    return out;
}

QString Format(QDate value, QStringView pattern) { return Format(QDateTime(value, QTime(0, 0)), pattern); }

QString Format(const QVariant& value, QStringView pattern) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return Format(value.toDate(), pattern);
    case QMetaType::QDateTime:
        return Format(value.toDateTime(), pattern);
    case QMetaType::QString: {
        const QString s = value.toString();
        // Tried whatever the pattern is, while date texts are not converted: "2016/05/01" under
        // "yyyy" comes back unchanged. Yen amounts are read only for the named formats.
        if (const auto v = VbConvert::parseNumber(s))
            return Format(*v, pattern);
        if (isNamedFormat(pattern))
            if (const auto v = readLocaleNumber(s))
                return Format(*v, pattern);
        return s;
    }
    case QMetaType::UnknownType:
        return QString();
    default:
        // Asking first keeps CDbl from throwing on a value that is no number; such a value is
        // shown by its own toString.
        if (VbConvert::IsNumeric(value))
            return Format(VbConvert::CDbl(value), pattern);
        return value.toString();
    }
}

} // namespace VbFormat
