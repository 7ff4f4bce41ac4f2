/*
 * Does calendar arithmetic and reads Japanese-style date texts character by character.
 * readDateAndTime splits a text at its first blank and hands the parts to readDate and readTime;
 * CDate and CDateDay differ only in what they keep of the result. DateAdd and DateDiff choose
 * their unit from a lower-cased interval name, and their QDate forms go through the QDateTime ones
 * at midnight. Failure has three shapes: the readers return nothing, DateSerial returns an invalid
 * QDate, and an unknown interval throws VbError 5. Nothing is stored between calls, but month/day
 * texts depend on Clock's current day.
 */
#include "platform/vb/VbDate.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbError.h"

namespace VbDate {

namespace {

// The digit count tells a short year from a padded one: "16" becomes 2016, while "016" stays 16
// and is refused by readDate's lower limit of 100.
int windowYear(int y, int digits) {
    if (digits <= 2 && y < 100)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// ASCII only, because readNumber subtracts u'0'; QChar::isDigit would also admit full-width
// digits, for which that subtraction gives a wrong value.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads up to 4 digits at i.
bool readNumber(QStringView s, qsizetype& i, int& value, int& digits) {
    value = 0;
    digits = 0;
    // The cap keeps value within 99999, so it cannot overflow an int; a longer run leaves a digit
    // behind, which readDate rejects as a separator.
    while (i < s.size() && isDigit(s[i]) && digits < 5) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++digits;
        ++i;
    }
    return digits > 0;
}

std::optional<QTime> readTime(QStringView s) {
    qsizetype i = 0;
    int h, m, sec = 0, dg;
    if (!readNumber(s, i, h, dg) || dg > 2 || i >= s.size() || s[i] != u':')
        return std::nullopt;
    ++i;
    if (!readNumber(s, i, m, dg) || dg > 2)
        return std::nullopt;
    if (i < s.size()) {
        if (s[i] != u':')
            return std::nullopt;
        ++i;
        if (!readNumber(s, i, sec, dg) || dg > 2 || i != s.size())
            return std::nullopt;
    }
    // QTime does the range check, so 24:00 and 10:60 are refused here.
    QTime t(h, m, sec);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> readDate(QStringView s) {
    qsizetype i = 0;
    const Era::Entry* era = nullptr;
    if (i < s.size() && !isDigit(s[i])) {
        // An era: its letter (any of the table, either case) or its name.
        for (const Era::Entry& e : Era::table()) {
            // The full name is tried first so that i moves past all of it; the letter path below
            // skips a single character.
            if (s.startsWith(e.name)) {
                era = &e;
                i = e.name.size();
                break;
            }
        }
        if (!era) {
            const QChar up = s[0].toUpper();
            for (const Era::Entry& e : Era::table())
                if (e.letter == up || QStringView(e.abbreviation) == s.left(1))
                    era = &e;
            if (!era)
                return std::nullopt;
            i = 1;
        }
    }
    int parts[3];
    int digits[3];
    int n = 0;
    bool kanji = false;
    while (n < 3) {
        if (!readNumber(s, i, parts[n], digits[n]))
            return std::nullopt;
        ++n;
        if (i >= s.size())
            break;
        // Separators may be mixed. 年 and 月 may end the text, so "2016年5月" leaves n at 2 and
        // becomes 2016/05/01, but "2016/5/" fails because a number must follow the slash.
        const QChar sep = s[i];
        if (sep == u'/' || sep == u'-' || sep == u'.') {
            ++i;
        } else if (sep == u'年' || sep == u'月') {
            kanji = true;
            ++i;
            if (i >= s.size())
                break;
        } else if (sep == u'日' && n == 3) {
            ++i;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (i < s.size() && s[i] == u'日')
        ++i;
    if (i != s.size())
        return std::nullopt;
    Q_UNUSED(kanji);
    int y, m, d;
    if (n == 3) {
        y = parts[0];
        m = parts[1];
        d = parts[2];
        if (era)
            y = Era::westernYear(*era, y);
        else
            y = windowYear(y, digits[0]);
    } else if (n == 2) {
        // Without an era, month/day wins over year/month when both fit: "12/5" is 5 December of
        // the current year, "13/5" is 2013/05/01. Testing against 2000, a leap year, lets 2/29
        // through; the check at the end refuses it in a common year.
        if (era) {
            y = Era::westernYear(*era, parts[0]);
            m = parts[1];
            d = 1;
        } else if (digits[0] <= 2 && QDate::isValid(2000, parts[0], parts[1])) {
            // month/day of this year
            y = Clock::today().year();
            m = parts[0];
            d = parts[1];
        } else {
            y = windowYear(parts[0], digits[0]);
            m = parts[1];
            d = 1;
        }
    } else {
        return std::nullopt;
    }
    // The branches above can leave an impossible day such as 2016/2/30, which is refused here.
    if (y < 100 || y > 9999 || !QDate::isValid(y, m, d))
        return std::nullopt;
    return QDate(y, m, d);
}

} // namespace

QDate DateSerial(int year, int month, int day) {
    if (year >= 0 && year < 100)
        year = windowYear(year, 2);
    // Carry the month into the year first, then the day.
    long long months = (long long)year * 12 + (month - 1);
    // Floor division, since month may be zero or negative: (2016, 0, 1) makes months 24191, so y
    // is 2015 and m is 12. Plain division would round a negative total toward zero and push m
    // below 1.
    long long y = months >= 0 ? months / 12 : (months - 11) / 12;
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        return QDate();
    // Counting from the 1st lets day take values outside the month: day 31 of April lands on 1
    // May.
    QDate d = QDate(int(y), m, 1).addDays(day - 1);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        return QDate();
    return d;
}

namespace {

struct DateAndTime {
    QDate date;
    QTime time;
};

// The day and time of day a text reads as: a time alone falls on 1899/12/30, a date
// alone at midnight.
std::optional<DateAndTime> readDateAndTime(QStringView text) {
    QStringView s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Only an ordinary space parts the date from the time; further blanks before the time are
    // trimmed below. With no space, a colon decides which reader gets the text.
    const qsizetype blank = s.indexOf(u' ');
    if (blank < 0) {
        if (s.contains(u':')) {
            if (const auto t = readTime(s))
                return DateAndTime{QDate(1899, 12, 30), *t};
            return std::nullopt;
        }
        if (const auto d = readDate(s))
            return DateAndTime{*d, QTime(0, 0)};
        return std::nullopt;
    }
    const auto d = readDate(s.left(blank));
    if (!d)
        return std::nullopt;
    const auto t = readTime(s.mid(blank + 1).trimmed());
    if (!t)
        return std::nullopt;
    return DateAndTime{*d, *t};
}

} // namespace

std::optional<QDateTime> CDate(QStringView text) {
    if (const auto v = readDateAndTime(text))
        return QDateTime(v->date, v->time);
    return std::nullopt;
}

// The time part is still read, so a text with a broken time gives no day either, in step with
// CDate.
std::optional<QDate> CDateDay(QStringView text) {
    if (const auto v = readDateAndTime(text))
        return v->date;
    return std::nullopt;
}

// Units of a day or longer move the date and keep the time of day; "h", "n" and "s" add seconds to
// the whole moment and may change the day.
QDateTime DateAdd(QStringView interval, qint64 number, const QDateTime& date) {
    const QString iv = interval.toString().toLower();
    QDateTime r = date;
    if (iv == u"yyyy")
        r.setDate(date.date().addYears(int(number)));
    else if (iv == u"q")
        r.setDate(date.date().addMonths(int(number * 3)));
    else if (iv == u"m")
        r.setDate(date.date().addMonths(int(number)));
    else if (iv == u"d" || iv == u"y" || iv == u"w")
        r.setDate(date.date().addDays(number));
    else if (iv == u"ww")
        r.setDate(date.date().addDays(number * 7));
    else if (iv == u"h")
        r = date.addSecs(number * 3600);
    else if (iv == u"n")
        r = date.addSecs(number * 60);
    else if (iv == u"s")
        r = date.addSecs(number);
    else
        throw VbError(5, VbError::describe(5));
    return r;
}

// The time is dropped on return, so small units count only if they reach another day: -1 "n" gives
// the day before, 1 "n" the same day.
QDate DateAdd(QStringView interval, qint64 number, QDate date) {
    return DateAdd(interval, number, QDateTime(date, QTime(0, 0))).date();
}

qint64 DateDiff(QStringView interval, const QDateTime& date1, const QDateTime& date2) {
    const QString iv = interval.toString().toLower();
    const QDate a = date1.date(), b = date2.date();
    if (iv == u"yyyy")
        return b.year() - a.year();
    // Quarters are numbered straight through the years: 2015/12/31 is in 8063 and 2016/01/01 in
    // 8064, hence 1 although they are one day apart.
    if (iv == u"q")
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    if (iv == u"m")
        return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    if (iv == u"d" || iv == u"y")
        return a.daysTo(b);
    // Truncates toward zero: 13 days give 1 and -6 days give 0.
    if (iv == u"w")
        return a.daysTo(b) / 7;
    if (iv == u"ww") {
        // Sundays crossed: weeks starting on Sunday.
        auto weekStart = [](QDate d) { return d.addDays(-(d.dayOfWeek() % 7)); };
        // dayOfWeek() is 7 on Sunday, so % 7 makes that day its own week start. Saturday
        // 2016/04/30 goes back to 04/24 and Sunday 05/01 stays, 7 days apart, giving 1.
        return weekStart(a).daysTo(weekStart(b)) / 7;
    }
    // Whole seconds since a fixed day, then the boundaries of the unit.
    const QDate base(1899, 12, 30);
    // Built from the calendar day and the clock time, so no daylight-saving shift enters the
    // difference; fractions of a second are dropped.
    auto secs = [&](const QDateTime& t) {
        return base.daysTo(t.date()) * 86400 + t.time().msecsSinceStartOfDay() / 1000;
    };
    // Rounds down for moments before the base day too: second -1 belongs to hour -1, where plain
    // division would put it in hour 0 with second 1 and lose the boundary between them.
    auto floorDiv = [](qint64 x, qint64 d) { return x >= 0 ? x / d : -((-x + d - 1) / d); };
    const qint64 s1 = secs(date1), s2 = secs(date2);
    if (iv == u"h")
        return floorDiv(s2, 3600) - floorDiv(s1, 3600);
    if (iv == u"n")
        return floorDiv(s2, 60) - floorDiv(s1, 60);
    if (iv == u"s")
        return s2 - s1;
    throw VbError(5, VbError::describe(5));
}

qint64 DateDiff(QStringView interval, QDate date1, QDate date2) {
    return DateDiff(interval, QDateTime(date1, QTime(0, 0)), QDateTime(date2, QTime(0, 0)));
}

} // namespace VbDate
