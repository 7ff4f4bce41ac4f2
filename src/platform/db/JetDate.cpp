/*
 * Converts a calendar date and time to and from day serials and text, adds and counts intervals,
 * and formats by a pattern of letter codes. Nearly all of it rests on one count of days since
 * 1970-01-01: daysFromCivil goes from date to count, civilFromDays goes back, and secondsOf and
 * fromSeconds carry the time of day along. Parsing and date arithmetic report bad input by
 * returning false, and results are held to the years 100 to 9999. The conversions and format() do
 * not check the fields they are given, so a DateTime filled by hand must already be a real date.
 */
#include "platform/db/JetDate.h"

#include "platform/vb/Clock.h"

#include <cmath>
#include <cstdio>

namespace ldb::JetDate {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table directly; callers check the month first.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last, where it shifts no other month.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year. The 153/5 slope reproduces the 31 and 30 day month lengths:
    // March 1 gives 0, April 1 gives (153 + 2) / 5 = 31, January 1 gives 306.
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01.
    return era * 146097 + (long long)doe - 719468;
}

// Inverse of daysFromCivil; the two must keep the same March-based year and offsets. Day 0: z =
// 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, which gives 1970-01-01.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far in the era before dividing by 365, so the last day of
    // a leap year does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// Day 0 of the serials, -25569 in days since 1970.
const long long kZeroDay = daysFromCivil(1899, 12, 30);

long long secondsOf(const DateTime& dt) {
    return daysFromCivil(dt.year, dt.month, dt.day) * 86400LL + dt.hour * 3600 + dt.minute * 60 + dt.second;
}

// Leaves dt untouched when the year falls outside 100 to 9999.
bool fromSeconds(long long secs, DateTime& dt) {
    // Rounds down, not toward zero, so that the rest stays within 0 to 86399 before 1970 too: -1
    // second gives day -1 and rest 86399, which is 1969-12-31 23:59:59.
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long rest = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    if (y < 100 || y > 9999)
        return false;
    dt = {y, m, d, int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
    return true;
}

// The month is tested before the day because daysInMonth indexes its table with it.
bool valid(const DateTime& dt) {
    return dt.year >= 100 && dt.year <= 9999 && dt.month >= 1 && dt.month <= 12 && dt.day >= 1 &&
           dt.day <= daysInMonth(dt.year, dt.month) && dt.hour >= 0 && dt.hour < 24 && dt.minute >= 0 &&
           dt.minute < 60 && dt.second >= 0 && dt.second < 60;
}

enum class Unit { Year, Quarter, Month, Day, Week, WeekOfYear, Hour, Minute, Second, Bad };

// Ignores case and outer spaces. Minutes are "n" because "m" is the month, and "y" counts days
// just as "d" does.
Unit unitOf(QStringView iv) {
    const QString s = iv.trimmed().toString().toLower();
    if (s == u"yyyy") return Unit::Year;
    if (s == u"q") return Unit::Quarter;
    if (s == u"m") return Unit::Month;
    if (s == u"y" || s == u"d") return Unit::Day;
    if (s == u"w") return Unit::Week;
    if (s == u"ww") return Unit::WeekOfYear;
    if (s == u"h") return Unit::Hour;
    if (s == u"n") return Unit::Minute;
    if (s == u"s") return Unit::Second;
    return Unit::Bad;
}

// Reads up to 'max' ASCII digits; returns the count read.
int readNumber(const char* s, std::size_t n, std::size_t& i, int& value, int max = 4) {
    int count = 0;
    value = 0;
    while (i < n && count < max && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++count;
    }
    return count;
}

// Reads h:m with optional seconds and AM/PM from position i and leaves i behind what it read; the
// caller checks that nothing follows. Values such as 25:70 pass here and are caught by valid().
bool parseTime(const char* s, std::size_t n, std::size_t& i, DateTime& dt) {
    int h, m, sec = 0;
    if (!readNumber(s, n, i, h, 2) || i >= n || s[i] != ':')
        return false;
    ++i;
    if (!readNumber(s, n, i, m, 2))
        return false;
    if (i < n && s[i] == ':') {
        ++i;
        if (!readNumber(s, n, i, sec, 2))
            return false;
    }
    while (i < n && s[i] == ' ')
        ++i;
    if (i + 1 < n && (s[i] == 'A' || s[i] == 'a' || s[i] == 'P' || s[i] == 'p') && (s[i + 1] == 'M' || s[i + 1] == 'm')) {
        if (h < 1 || h > 12)
            return false;
        const bool pm = s[i] == 'P' || s[i] == 'p';
        // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
        h = h % 12 + (pm ? 12 : 0);
        i += 2;
    }
    dt.hour = h;
    dt.minute = m;
    dt.second = sec;
    return true;
}

} // namespace

bool parse(const char* s, std::size_t n, DateTime& out) {
    std::size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    while (n > i && s[n - 1] == ' ')
        --n;
    if (i >= n)
        return false;
    DateTime dt;
    // A time alone: "9:05", "09:05:07".
    {
        // Looks ahead with a copy of the position, so that a date starting with the same digits is
        // still read from i.
        std::size_t k = i;
        int v;
        if (readNumber(s, n, k, v, 2) && k < n && s[k] == ':') {
            if (!parseTime(s, n, i, dt) || i != n)
                return false;
            out = dt;
            return valid(dt);
        }
    }
    int parts[3];
    int digits[3];
    int count = 0;
    char sep = 0;
    while (count < 3) {
        digits[count] = readNumber(s, n, i, parts[count]);
        if (!digits[count])
            return false;
        ++count;
        // Both separators must be the same, so "2024/1-5" is refused. After the third number no
        // separator is consumed, and a trailing one fails the check below.
        if (i < n && (s[i] == '/' || s[i] == '-' || s[i] == '.') && (sep == 0 || s[i] == sep) && count < 3) {
            sep = s[i];
            ++i;
            continue;
        }
        break;
    }
    if (count < 2)
        return false;
    // Years of one or two digits get a century: 29 becomes 2029 and 30 becomes 1930. Three digits
    // are taken as written.
    auto fullYear = [](int y, int d) { return d <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; };
    if (count == 3) {
        dt.year = fullYear(parts[0], digits[0]);
        // Two numbers are month/day if they can be, else year/month with day 1: "5/31" is May 31
        // of this year, "13/5" is 2013-05-01. The year 2000 lets 2/29 through as month/day;
        // valid() then refuses it if this year has no leap day.
        dt.month = parts[1];
        dt.day = parts[2];
    } else if (digits[0] <= 2 && parts[0] >= 1 && parts[0] <= 12 && parts[1] >= 1 &&
               parts[1] <= daysInMonth(2000, parts[0])) {
        dt.year = Clock::today().year(); // month/day of this year
        dt.month = parts[0];
        dt.day = parts[1];
    } else {
        dt.year = fullYear(parts[0], digits[0]);
        dt.month = parts[1];
        dt.day = 1;
    }
    if (i < n) {
        if (s[i] != ' ' && s[i] != 'T')
            return false;
        while (i < n && (s[i] == ' ' || s[i] == 'T'))
            ++i;
        if (!parseTime(s, n, i, dt) || i != n)
            return false;
    }
    if (!valid(dt))
        return false;
    out = dt;
    return true;
}

bool parse(QStringView text, DateTime& out) {
    char buf[64];
    // The longest accepted text is 63 characters. The buffer gets no terminator, as its length is
    // passed along.
    if (text.size() >= qsizetype(sizeof buf))
        return false;
    std::size_t n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        buf[n++] = char(u);
    }
    return parse(buf, n, out);
}

double toSerial(const DateTime& dt) {
    const double days = double(daysFromCivil(dt.year, dt.month, dt.day) - kZeroDay);
    const double frac = (dt.hour * 3600 + dt.minute * 60 + dt.second) / 86400.0;
    // Before day 0 the fraction still counts forward in the day but is written away from zero:
    // 1899-12-29 06:00 is day -1 and 0.25, so -1.25.
    return days >= 0 ? days + frac : days - frac;
}

bool fromSerial(double serial, DateTime& out) {
    // Rejects NaN and infinities and keeps the cast below in range; fromSeconds applies the exact
    // year limits.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
        return false;
    const double ip = std::trunc(serial);
    // The fraction is the time of day whatever the sign, matching toSerial: -1.25 is 06:00 on
    // 1899-12-29. If it rounds up to 86400 seconds, the sum simply moves on to the next day.
    const long long secsOfDay = std::llround(std::fabs(serial - ip) * 86400.0);
    return fromSeconds((kZeroDay + (long long)ip) * 86400LL + secsOfDay, out);
}

// Fills exactly 19 characters and the terminator, so the year must have at most four digits. The
// zero-padded fields make text order equal to time order.
void writeCanonical(const DateTime& dt, char out[20]) {
    std::snprintf(out, 20, "%04d/%02d/%02d %02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute,
                  dt.second);
}

QString canonical(const DateTime& dt) {
    char buf[20];
    writeCanonical(dt, buf);
    return QString::fromLatin1(buf, 19);
}

bool add(QStringView interval, double number, DateTime& dt) {
    const Unit u = unitOf(interval);
    if (u == Unit::Bad || !std::isfinite(number))
        return false;
    if (u == Unit::Year || u == Unit::Quarter || u == Unit::Month) {
        // Years and quarters become months, so one carry handles all three: January 2024 less 1
        // month is 24287, which is year 2023, remainder 11, December.
        const long long k = std::llround(number) * (u == Unit::Year ? 12 : u == Unit::Quarter ? 3 : 1);
        long long months = (long long)dt.year * 12 + (dt.month - 1) + k;
        if (months < 100 * 12 || months > 9999 * 12 + 11)
            return false;
        dt.year = int(months / 12);
        dt.month = int(months % 12) + 1;
        dt.day = std::min(dt.day, daysInMonth(dt.year, dt.month)); // 1/31 + 1 month = 2/28 or 2/29
        return true;
    }
    double seconds = 0;
    switch (u) {
    case Unit::Day: seconds = number * 86400.0; break; // NOW+0.5 is half a day later
    case Unit::Week:
    case Unit::WeekOfYear: seconds = std::round(number) * 7 * 86400.0; break;
    case Unit::Hour: seconds = std::round(number) * 3600.0; break;
    case Unit::Minute: seconds = std::round(number) * 60.0; break;
    default: seconds = std::round(number); break;
    }
    // Wider than the whole span from year 100 to 9999 in seconds, so no possible result is lost
    // and llround stays in range.
    if (std::fabs(seconds) > 4e11)
        return false;
    return fromSeconds(secondsOf(dt) + std::llround(seconds), dt);
}

// Counts unit boundaries crossed from a to b, not time elapsed, except for "w": 1:59 to 2:00 is
// one hour, and December 31 to January 1 is one year. The result is negative when b is earlier.
bool diff(QStringView interval, const DateTime& a, const DateTime& b, long long& out) {
    // Rounding down keeps the boundaries evenly spaced across 1970, where plain division would
    // merge the units on either side of zero.
    const auto floorDiv = [](long long x, long long d) { return x >= 0 ? x / d : -((-x + d - 1) / d); };
    switch (unitOf(interval)) {
    case Unit::Year: out = b.year - a.year; return true;
    case Unit::Quarter: out = (b.year * 4LL + (b.month - 1) / 3) - (a.year * 4LL + (a.month - 1) / 3); return true;
    case Unit::Month: out = (b.year * 12LL + b.month) - (a.year * 12LL + a.month); return true;
    case Unit::Day: out = daysFromCivil(b.year, b.month, b.day) - daysFromCivil(a.year, a.month, a.day); return true;
    case Unit::Week: {
        const long long d = daysFromCivil(b.year, b.month, b.day) - daysFromCivil(a.year, a.month, a.day);
        out = d / 7; // whole weeks, toward zero
        return true;
    }
    case Unit::WeekOfYear: { // Sundays crossed
        // A Sunday at the end counts and one at the start does not: day 2 to day 3 gives 0 - (-1)
        // = 1.
        const long long da = daysFromCivil(a.year, a.month, a.day), db = daysFromCivil(b.year, b.month, b.day);
        // 1970-01-01 was a Thursday: day 3 is a Sunday.
        out = floorDiv(db - 3, 7) - floorDiv(da - 3, 7);
        return true;
    }
    case Unit::Hour: out = floorDiv(secondsOf(b), 3600) - floorDiv(secondsOf(a), 3600); return true;
    case Unit::Minute: out = floorDiv(secondsOf(b), 60) - floorDiv(secondsOf(a), 60); return true;
    case Unit::Second: out = secondsOf(b) - secondsOf(a); return true;
    case Unit::Bad: return false;
    }
    return false;
}

// One code letter in either case is enough.
bool hasDateCodes(QStringView fmt) {
    for (QChar c : fmt) {
        switch (c.toLower().unicode()) {
        case 'y': case 'm': case 'd': case 'h': case 'n': case 's': case 'a':
            return true;
        default: break;
        }
    }
    return false;
}

QString format(const DateTime& dt, QStringView fmt) {
    QString out;
    out.reserve(fmt.size() + 4);
    const auto two = [&](int v) {
        out.append(QChar(u'0' + v / 10 % 10));
        out.append(QChar(u'0' + v % 10));
    };
    // Set by an hour code and kept across literals such as ":", so the m in "hh:mm" means minutes;
    // the next y, m, n, d or s code clears it.
    bool afterHour = false;
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = fmt[i];
        const char16_t lc = c.toLower().unicode();
        // Repeats of a letter form one code regardless of case, and the run length picks the form.
        qsizetype run = 1;
        while (i + run < n && fmt[i + run].toLower().unicode() == lc)
            ++run;
        switch (lc) {
        case 'y':
            if (run >= 3)
                out.append(QString::number(dt.year).rightJustified(4, u'0'));
            else if (run == 2)
                two(dt.year % 100);
            else
                out.append(QString::number(daysFromCivil(dt.year, dt.month, dt.day) - daysFromCivil(dt.year, 1, 1) + 1));
            afterHour = false;
            break;
        case 'm':
        case 'n': {
            bool minutes = lc == 'n' || afterHour;
            if (!minutes && lc == 'm') { // m right before a seconds code is minutes too
                qsizetype k = i + run;
                while (k < n && !QChar(fmt[k]).isLetter())
                    ++k;
                // At least one non-letter must stand between: in "mm:ss" the m is minutes, in
                // "mss" it is the month.
                minutes = k < n && fmt[k].toLower() == u's' && k > i + run;
            }
            const int v = minutes ? dt.minute : dt.month;
            if (run >= 2)
                two(v);
            else
                out.append(QString::number(v));
            afterHour = false;
            break;
        }
        case 'd':
            if (run >= 2)
                two(dt.day);
            else
                out.append(QString::number(dt.day));
            afterHour = false;
            break;
        case 'h':
            if (run >= 2)
                two(dt.hour);
            else
                out.append(QString::number(dt.hour));
            afterHour = true;
            break;
        case 's':
            if (run >= 2)
                two(dt.second);
            else
                out.append(QString::number(dt.second));
            afterHour = false;
            break;
        case 'a': {
            // One or two letters are no weekday code and are copied as they stand.
            if (run < 3) {
                out.append(fmt.mid(i, run));
                break;
            }
            static const char16_t* names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
            const long long days = daysFromCivil(dt.year, dt.month, dt.day);
            // The second remainder keeps the index within 0 to 6 for days before 1970.
            const int wd = int(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
            out.append(QString::fromUtf16(names[wd]));
            if (run >= 4)
                out.append(u"曜日");
            break;
        }
        case '\\':
            if (i + 1 < n)
                out.append(fmt[i + 1]);
            // Steps past the pair itself, not the run, so of two backslashes the second is output
            // as a literal.
            i += 2;
            continue;
        case '"': {
            qsizetype k = i + 1;
            while (k < n && fmt[k] != u'"')
                out.append(fmt[k++]);
            // An unclosed quote takes the rest of the pattern as literal text, and this then ends
            // the loop.
            i = k + 1;
            continue;
        }
        default:
            out.append(fmt.mid(i, run));
            break;
        }
        i += run;
    }
    return out;
}

} // namespace ldb::JetDate
