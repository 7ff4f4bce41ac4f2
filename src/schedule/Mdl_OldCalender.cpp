/*
 * Converts Gregorian dates from 1950 to 2049 into old calendar dates with their rokuyo. The
 * compiler unpacks one compact row per old year into a flat table of months with their first days,
 * and static_asserts stop the build when the rows do not join up. A lookup finds the last month
 * that starts on or before the date by binary search and counts the days from there. The table is
 * constant, so lookups share no changing state.
 */
#include "schedule/Mdl_OldCalender.h"

#include <algorithm>
#include <array>

#include "platform/vb/VbDate.h"

namespace Mdl_OldCalender {

namespace {

// One old year: the first day of its month 1 (YYYYMMDD), the month followed by a leap
// month (0 for none) and its months in order, L for 30 days and S for 29, the leap
// month's letter directly after its namesake's. Each month starts the day after the
// previous one ends; each year's first month starts where the year before ends.
struct YearRow {
    int year;
    std::int32_t month1;
    // Also the zero-based index of the leap letter: with 5, letters 0 to 4 are months 1 to 5,
    // letter 5 is leap month 5 and letter 6 is month 6.
    int leapAfter;
    // Twelve letters, or thirteen with a leap month; the last row has eleven because kTail
    // supplies its month 12.
    const char* lengths;
};

// Rows stay in ascending order, since the lookup searches the months built from them. The
// compile-time chain check compares year totals only, so the order of L and S within a row has to
// be verified separately.
constexpr YearRow kYears[] = {
    {1950, 19500217, 0, "LSLLSLSSLSLS"},
    {1951, 19510206, 0, "LSLLSLSLSLSL"},
    {1952, 19520127, 5, "SLSLSLLSLSLSL"},
    {1953, 19530214, 0, "SLSSLLSLLSLL"},
    {1954, 19540204, 0, "SSLSSLSLLSLL"},
    {1955, 19550124, 3, "LSSLSSLSLSLLL"},
    {1956, 19560212, 0, "SLSLSSLSLSLL"},
    {1957, 19570131, 8, "LSLSLSSLSLSLL"},
    {1958, 19580219, 0, "SLLSLSSLSLSL"},
    {1959, 19590208, 0, "SLLSLSLSLSLS"},
    {1960, 19600128, 6, "LSLSLLSLSLSLS"},
    {1961, 19610215, 0, "LSLSLSLLSLSL"},
    {1962, 19620205, 0, "SLSSLSLLSLLS"},
    {1963, 19630125, 4, "LSLSSLSLSLLLS"},
    {1964, 19640213, 0, "LSLSSLSLSLLL"},
    {1965, 19650202, 0, "SLSLSSLSSLLL"},
    {1966, 19660122, 3, "SLLSLSSLSSLLS"},
    {1967, 19670209, 0, "LLSLLSSLSLSL"},
    {1968, 19680130, 7, "SLLSLSLSLSLSL"},
    {1969, 19690217, 0, "SLSLSLLSLSLS"},
    {1970, 19700206, 0, "LSSLLSLSLLSL"},
    {1971, 19710127, 5, "SLSSLSLSLLLSL"},
    {1972, 19720215, 0, "SLSSLSLSLLLS"},
    {1973, 19730203, 0, "LSLSSLSSLLLS"},
    {1974, 19740123, 4, "LLSLSSLSSLLSL"},
    {1975, 19750211, 0, "LLSLSSLSSLSL"},
    {1976, 19760131, 8, "LLSLSLSLSLSSL"},
    {1977, 19770218, 0, "LSLLSLSLSLSS"},
    {1978, 19780207, 0, "LLSLSLLSLSLS"},
    {1979, 19790128, 6, "LSSLSLLSLLSLS"},
    {1980, 19800216, 0, "LSSLSLSLLSLL"},
    {1981, 19810205, 0, "SLSSLSSLLSLL"},
    {1982, 19820125, 4, "LSLSSLSSLLSLL"},
    {1983, 19830213, 0, "LSLSSLSSLSLL"},
    {1984, 19840202, 10, "LSLLSSLSSLSLL"},
    {1985, 19850220, 0, "SLLSLSLSSLSL"},
    {1986, 19860209, 0, "SLLSLLSLSLSS"},
    {1987, 19870129, 6, "LSLLSLSLLSLSL"},
    {1988, 19880218, 0, "SSLSLSLLSLLS"},
    {1989, 19890206, 0, "LSSLSLSLLSLL"},
    {1990, 19900127, 5, "SLSSLSSLLSLLL"},
    {1991, 19910215, 0, "SLSSLSSLSLLL"},
    {1992, 19920204, 0, "SLLSSLSSLSLL"},
    {1993, 19930123, 3, "SLLSLSLSSLSLS"},
    {1994, 19940210, 0, "LLLSLSLSSLSL"},
    {1995, 19950131, 8, "SLLSLLSLSLSSL"},
    {1996, 19960219, 0, "SLSLLSLSLLSL"},
    {1997, 19970208, 0, "SSLSLSLLSLLS"},
    {1998, 19980128, 5, "LSSLSSLLSLLLS"},
    {1999, 19990216, 0, "LSSLSSLSLLLS"},
    {2000, 20000205, 0, "LLSSLSSLSLLS"},
    {2001, 20010124, 4, "LLLSSLSSLSLSL"},
    {2002, 20020212, 0, "LLSLSLSSLSLS"},
    {2003, 20030201, 0, "LLSLLSLSSLSL"},
    {2004, 20040122, 2, "SLSLLSLSLSLSL"},
    {2005, 20050209, 0, "SLSLSLLSLLSS"},
    {2006, 20060129, 7, "LSLSLSLSLLSLL"},
    {2007, 20070218, 0, "SSLSSLSLLLSL"},
    {2008, 20080207, 0, "LSSLSSLSLLSL"},
    {2009, 20090126, 5, "LLSSLSSLSLSLL"},
    {2010, 20100214, 0, "LSLSLSSLSLSL"},
    {2011, 20110203, 0, "LSLLSLSSLSLS"},
    {2012, 20120123, 3, "LSLLLSLSSLSLS"},
    {2013, 20130210, 0, "LSLLSLSLSLSL"},
    {2014, 20140131, 9, "SLSLSLSLLSLSL"},
    {2015, 20150219, 0, "SLSSLSLLLSLS"},
    {2016, 20160208, 0, "LSLSSLSLLSLL"},
    {2017, 20170128, 5, "SLSLSSLSLSLLL"},
    {2018, 20180216, 0, "SLSLSSLSLSLL"},
    {2019, 20190205, 0, "LSLSLSSLSLSL"},
    {2020, 20200125, 4, "LSLLSLSSLSLSL"},
    {2021, 20210212, 0, "SLLSLSLSLSLS"},
    {2022, 20220201, 0, "LSLSLLSLSLSL"},
    {2023, 20230122, 2, "SLSLSLSLLSLSL"},
    {2024, 20240210, 0, "SLSSLSLLSLLS"},
    {2025, 20250129, 6, "LSLSSLSLSLLLS"},
    {2026, 20260217, 0, "LSLSSLSLSLLL"},
    {2027, 20270207, 0, "SLSLSSLSSLLL"},
    {2028, 20280127, 5, "SLLSLSSLSSLLS"},
    {2029, 20290213, 0, "LLSLLSSLSSLL"},
    {2030, 20300203, 0, "SLSLLSLSLSLS"},
    {2031, 20310123, 3, "LSLSLSLLSLSLS"},
    {2032, 20320211, 0, "LSSLSLLSLLSL"},
    {2033, 20330131, 11, "SLSSLSLSLLLSL"},
    {2034, 20340219, 0, "SLSSLSLSLLLS"},
    {2035, 20350208, 0, "LSLSSLSSLLSL"},
    {2036, 20360128, 6, "LLSLSSLSSLLSL"},
    {2037, 20370215, 0, "LLSLSSLSSLSL"},
    {2038, 20380204, 0, "LLSLSLSLSSLS"},
    {2039, 20390124, 5, "LLSLLSLSLSLSS"},
    {2040, 20400212, 0, "LSLLSLLSLSLS"},
    {2041, 20410201, 0, "LSSLSLLSLLSL"},
    {2042, 20420122, 2, "SLSSLSLSLLSLL"},
    {2043, 20430210, 0, "SLSSLSSLLSLL"},
    {2044, 20440130, 7, "LSLSSLSSLSLLL"},
    {2045, 20450217, 0, "LSLSSLSSLSLL"},
    {2046, 20460206, 0, "LSLLSSLSSLSL"},
    {2047, 20470126, 5, "LSLLSLSLSSLSL"},
    {2048, 20480214, 0, "SLLSLLSLSLSS"},
    {2049, 20490202, 0, "LSLSLLSLLSL"},
};

// Old 1949 months 11 and 12 come before the first row; old 2049 month 12 begins after
// the last row's eleven months and is the last month of the table.
constexpr OldMonth kHead[] = {{19491220, 1949, 11, false}, {19500118, 1949, 12, false}};
constexpr OldMonth kTail = {20491225, 2049, 12, false};
// 2 head months, 1,235 from the rows (99 years of 12, one of 11, and 36 leap months) and 1 tail
// month.
constexpr std::size_t kMonthCount = 1238;

// Days since 1970-01-01 of a Gregorian date (proleptic, any year of the table).
constexpr int daysFromCivil(int y, int m, int d) {
    // January and February count to the year before, so a leap day falls at the end of the shifted
    // year and needs no special case.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the year counted from 1 March as 0; 1 January gives (153 * 10 + 2) / 5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 in this count: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}
constexpr int daysOf(std::int32_t ymd) { return daysFromCivil(ymd / 10000, ymd / 100 % 100, ymd % 100); }

// YYYYMMDD of a day count since 1970-01-01.
constexpr std::int32_t ymdOf(int days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = days - era * 146097;
    // The corrections take out leap days before dividing by 365. On the last day of a 400-year
    // era, 146096 - 100 + 4 - 1 = 145999 gives year 399; without the final term it would be 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, and the year goes up by
    // one again for them.
    const int m = mp + (mp < 10 ? 3 : -9);
    const int y = yoe + era * 400 + (m <= 2);
    return y * 10000 + m * 100 + d;
}

constexpr int length(char letter) { return letter == 'L' ? 30 : 29; }

// The table from the rows; the day a year's months end must be the next row's month 1.
struct Built {
    std::array<OldMonth, kMonthCount> months{};
    // Once false it stays false, so one bad join anywhere fails the assert.
    bool chained = true;
    std::size_t count = 0;
};

constexpr Built build() {
    Built b;
    for (const OldMonth& m : kHead)
        b.months[b.count++] = m;
    // 1950-01-18 plus 30 days is 1950-02-17, the month 1 of the first row.
    int next = daysOf(kHead[1].firstDay) + 30;  // old 1949 month 12 has 30 days
    for (const YearRow& row : kYears) {
        int day = daysOf(row.month1);
        b.chained = b.chained && day == next;
        for (int i = 0; row.lengths[i] != '\0'; ++i) {
            const bool leap = row.leapAfter != 0 && i == row.leapAfter;
            // From the leap letter on, the index itself is the month number, because the leap
            // month repeats the number before it.
            const int month = row.leapAfter != 0 && i >= row.leapAfter ? i : i + 1;
            // The count runs on past the array without writing, so too many letters show up in the
            // assert on the total instead of as an out-of-range access.
            if (b.count < kMonthCount)
                b.months[b.count] = {ymdOf(day), std::int16_t(row.year), std::int16_t(month), leap};
            ++b.count;
            day += length(row.lengths[i]);
        }
        next = day;
    }
    // The last row's eleven months must end where kTail begins, on 2049-12-25.
    b.chained = b.chained && next == daysOf(kTail.firstDay);
    if (b.count < kMonthCount)
        b.months[b.count] = kTail;
    ++b.count;
    return b;
}

constexpr Built kBuilt = build();
static_assert(kBuilt.count == kMonthCount, "the old calendar has 1,238 months");
static_assert(kBuilt.chained, "every old year starts where the year before ends");
// Checks that the two conversions undo each other on a leap day and that the day count starts at
// 1970-01-01.
static_assert(ymdOf(daysOf(20240229)) == 20240229 && daysOf(19700101) == 0);

// Later than the table's first entry, 1949-12-20, so a date accepted here has a month at or before
// it.
constexpr std::int32_t kFirstDate = 19500101;
// The tail month has no successor to end it; this limit stops it at its day 7, 2049-12-31.
constexpr std::int32_t kEndDate = 20500101;  // first date past the table

} // namespace

std::span<const OldMonth> MonthTable() { return kBuilt.months; }

// Returns false and leaves the three outputs untouched when the text is no date or lies outside
// the range. leapMark affects only the text; leapFlag reports a leap month either way.
bool GetOldCalender(const QString& date, QString& oldDate, std::int16_t& leapFlag, std::int16_t& rokuyo,
                    bool leapMark) {
    const std::optional<QDateTime> parsed = VbDate::CDate(date);
    if (!parsed)
        return false;
    const QDate d = parsed->date();
    // Same YYYYMMDD form as firstDay, so plain integer comparison follows date order.
    const std::int32_t n = d.year() * 10000 + d.month() * 100 + d.day();
    if (n < kFirstDate || n >= kEndDate)
        return false;
    const auto& months = kBuilt.months;
    // Finds the first month starting after the date, so the one before it contains the date. For
    // 1950-01-01 that is the entry of 1949-12-20; in the tail month the result is end(), and
    // std::prev still gives the last entry.
    const auto after = std::upper_bound(months.begin(), months.end(), n,
                                        [](std::int32_t value, const OldMonth& m) { return value < m.firstDay; });
    if (after == months.begin())
        return false;
    const OldMonth& month = *std::prev(after);
    // Subtracts day counts, not YYYYMMDD numbers, which jump at month ends. 1950-01-01 is 12 days
    // after 1949-12-20, so day 13.
    const int day = daysOf(n) - daysOf(month.firstDay) + 1;
    // The month is padded to two digits and the day is not: 1952-06-22 gives 1952/閏05/1, or
    // 1952/05/1 without the mark.
    oldDate = QString::number(month.year) + QLatin1Char('/') + (month.leap && leapMark ? QStringLiteral("閏") : QString())
              + QStringLiteral("%1").arg(month.month, 2, 10, QLatin1Char('0')) + QLatin1Char('/') + QString::number(day);
    leapFlag = month.leap ? -1 : 0;
    // A leap month counts with the number it repeats. Month 11 day 13 gives 24 % 6 = 0, 大安; month
    // 1 day 1 gives 2, 先勝.
    rokuyo = std::int16_t((month.month + day) % 6);
    return true;
}

QString GetRokuyoName(int index) {
    // The order is fixed by the remainder computed in GetOldCalender; moving a name would shift
    // the result for every date.
    static const char16_t* const names[] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};
    if (index < 0 || index > 5)
        return {};
    return QString::fromUtf16(names[index]);
}

} // namespace Mdl_OldCalender
