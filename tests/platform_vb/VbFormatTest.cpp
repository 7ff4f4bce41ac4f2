/*
 * Checks VB-style number reading, number and date formatting, era names and date arithmetic
 * against tables of inputs and expected results. Reading comes in a lenient form, which takes the
 * leading number, and a strict one, which wants the whole text to be a number. Formatting rounds
 * halves away from zero while integer conversion rounds them to even, so the two must not share a
 * rounding step. The last tests send money texts through formatting and back.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

struct ValCase {
    const char* text;
    double value;
};

TEST(VbConvert, ValReadsTheLeadingNumber) {
    // Blanks, tabs and line breaks are skipped even between digits, so " 1 2 3" is 123, but a
    // comma ends the number and "1,234.56" gives 1. D works as an exponent letter like E. An
    // exponent without digits is dropped: "1e" is 1.
    const ValCase cases[] = {
        {"12", 12},       {" 1 2 3", 123},   {"1,234.56", 1},  {"-1.5abc", -1.5},
        {"abc", 0},       {"", 0},           {"1.2.3", 1.2},   {"1e3", 1000},
        {"2D2", 200},     {"1e", 1},         {".5", 0.5},      {"\t-\n7", -7},
        {"+8", 8},        {"12m2", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VbConvert::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(VbConvert, NumericTextsAsAWhole) {
    const char* numeric[] = {"12", " 1,234.56 ", "-0.5", "1e5", "+3", "1.", "12,3"};
    // The whole text must be a number here, so "1e" and "1a" fail although Val reads 1 from both.
    // A comma is accepted after a digit, even in "12,3", but not in front of the first one.
    const char* notNumeric[] = {"", " ", "abc", "1a", "1.2.3", "e5", ",12", "1e"};
    for (auto t : numeric)
        EXPECT_TRUE(VbConvert::IsNumeric(QString::fromUtf8(t))) << t;
    for (auto t : notNumeric)
        EXPECT_FALSE(VbConvert::IsNumeric(QString::fromUtf8(t))) << t;
    EXPECT_DOUBLE_EQ(*VbConvert::parseNumber(u"1,234.56"), 1234.56);
    // An empty text is an error for CDbl, whereas Val turns it into 0.
    EXPECT_THROW(VbConvert::CDbl(QVariant(QString())), VbError);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. 40000 throws because it
    // lies above 32767, the 16-bit limit.
    EXPECT_EQ(VbConvert::CInt(QVariant(2.5)), 2);
    EXPECT_EQ(VbConvert::CInt(QVariant(3.5)), 4);
    EXPECT_THROW(VbConvert::CInt(QVariant(40000)), VbError);
}

struct FormatCase {
    double value;
    const char16_t* pattern;
    const char16_t* expected;
};

TEST(VbFormat, NumberPatterns) {
    // Rounding has to work on the decimal digits: 2.675 is stored slightly below that value, yet
    // 0.00 must give 2.68. A negative that rounds to zero loses its sign, so -0.4 gives 0. The
    // point of a pattern stays without decimals, as in "5.". A second section replaces the minus
    // sign, so -3 under 0;(0) is (3).
    const FormatCase cases[] = {
        {1234.5678, u"###,##0.####", u"1,234.5678"},
        {1234.56789, u"###,##0.####", u"1,234.5679"},
        {0.00005, u"0.####", u"0.0001"},
        {85000, u"###,##0", u"85,000"},
        {0, u"###,##0", u"0"},
        {0, u"#,###", u""},
        {1234567, u"\\\\###,##0", u"\\1,234,567"},
        {-1234, u"###,##0", u"-1,234"},
        {2.675, u"0.00", u"2.68"},
        {(10.00 + 10.01) / 2, u"0.00", u"10.01"},  // the average 10.004999... of the binary values
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {7, u"00", u"07"},
        {2016, u"0000", u"2016"},
        {5, u"#.##", u"5."},
        {0.5, u"0%", u"50%"},
        {-3, u"0;(0)", u"(3)"},
        {0, u"0;-0;\"ゼロ\"", u"ゼロ"},
        {999.9, u"###,##0", u"1,000"},
        {-0.4, u"0", u"0"},
        {1e20, u"#,##0", u"100,000,000,000,000,000,000"},
        {85000, u"\"約\"#,##0\"円\"", u"約85,000円"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VbFormat::Format(c.value, QStringView(c.pattern)), QString::fromUtf16(c.expected))
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(VbFormat, StrWritesFifteenDigits) {
    // Str takes no pattern, so that member stays null. Values are cut to 15 significant digits,
    // which turns 0.1 + 0.2 into 0.3. Plain notation ends where 16 integer digits would be needed:
    // 999999999999999 is written out and 1e15 becomes 1E+15. On the small side 0.0001 is still
    // plain and 0.00001 is 1E-05.
    const FormatCase cases[] = {
        {0, nullptr, u"0"},
        {0.5, nullptr, u"0.5"},
        {-12.25, nullptr, u"-12.25"},
        {3.0250000953674316, nullptr, u"3.02500009536743"},
        {0.1 + 0.2, nullptr, u"0.3"},
        {1e15, nullptr, u"1E+15"},
        {999999999999999, nullptr, u"999999999999999"},
        {0.0001, nullptr, u"0.0001"},
        {0.00001, nullptr, u"1E-05"},
        {1.5e-7, nullptr, u"1.5E-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VbFormat::Str(c.value), QString::fromUtf16(c.expected)) << c.value;
}

TEST(VbFormat, DatePatterns) {
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(VbFormat::Format(t, u"yyyy/mm/dd"), u"2026/03/07");
    EXPECT_EQ(VbFormat::Format(t, u"yyyy/mm/dd hh:nn:ss"), u"2026/03/07 09:05:04");
    // mm means minutes when it follows hh, hence 05 here, and the month elsewhere, hence 03 above.
    EXPECT_EQ(VbFormat::Format(t, u"hh:mm"), u"09:05");
    EXPECT_EQ(VbFormat::Format(t, u"yy/m/d"), u"26/3/7");
    // ee pads the era year to two digits and a single e does not: 2026 is R08 here and 令和8 below.
    EXPECT_EQ(VbFormat::Format(t, u"gee"), u"R08");
    EXPECT_EQ(VbFormat::Format(t, u"ggge年m月d日(aaa)"), u"令和8年3月7日(土)");
    EXPECT_EQ(VbFormat::Format(QDate(1986, 4, 1), u"gee"), u"S61");
    EXPECT_EQ(VbFormat::Format(t, u"yyyy\\年mm\"月\""), u"2026年03月");
}

TEST(Era, TableBoundaries) {
    struct Case {
        QDate date;
        // The first day of an era already counts as its year 1, so one day separates T15 from S01.
        // A date before the first era of the table gives empty texts instead of an error.
        const char16_t* code;
        const char16_t* text;
    } cases[] = {
        {QDate(1926, 12, 24), u"T15", u"大正15"},
        {QDate(1926, 12, 25), u"S01", u"昭和01"},
        {QDate(1989, 1, 7), u"S64", u"昭和64"},
        {QDate(1989, 1, 8), u"H01", u"平成01"},
        {QDate(2019, 4, 30), u"H31", u"平成31"},
        {QDate(2019, 5, 1), u"R01", u"令和01"},
        {QDate(2026, 1, 1), u"R08", u"令和08"},
        {QDate(1912, 7, 29), u"M45", u"明治45"},
        {QDate(1867, 12, 31), u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Era::code(c.date), QString::fromUtf16(c.code)) << c.date.toString().toStdString();
        EXPECT_EQ(Era::text(c.date), QString::fromUtf16(c.text)) << c.date.toString().toStdString();
    }
    EXPECT_EQ(Era::yearOf(QDate(2019, 5, 1)), 1);
    ASSERT_NE(Era::fromCodeLetter(u'R'), nullptr);
    EXPECT_EQ(Era::westernYear(*Era::fromCodeLetter(u'R'), 8), 2026);
    // The letter lookup knows fewer letters than Era::code writes: T15 can be written, but T finds
    // no entry. It is also case-sensitive, so a small s finds nothing. A caller has to check for
    // null before using the result.
    EXPECT_EQ(Era::fromCodeLetter(u'T'), nullptr);
    EXPECT_EQ(Era::fromCodeLetter(u's'), nullptr);
}

TEST(VbDate, ReadsDatesAsTheJapaneseLocaleDoes) {
    // The clock is fixed because "5/1" takes its year from it and must give 2026-05-01 whenever
    // the test runs. The other texts carry a year, given in full, in two digits (16 is 2016) or by
    // era (H28 is 2016).
    Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    struct Case {
        const char16_t* text;
        QDate date;
    } cases[] = {
        {u"2016/05/01", QDate(2016, 5, 1)},
        {u"2016/5/1", QDate(2016, 5, 1)},
        {u"2016-05-01", QDate(2016, 5, 1)},
        {u"2016/05", QDate(2016, 5, 1)},
        {u"5/1", QDate(2026, 5, 1)},
        {u"16/05/01", QDate(2016, 5, 1)},
        {u"H28/05/01", QDate(2016, 5, 1)},
        {u"R02/04/01", QDate(2020, 4, 1)},
        {u"平成28年5月1日", QDate(2016, 5, 1)},
        {u"2016年5月1日", QDate(2016, 5, 1)},
        {u" 2024/02/29 ", QDate(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        const auto d = VbDate::CDate(QStringView(c.text));
        ASSERT_TRUE(d.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(d->date(), c.date) << QString::fromUtf16(c.text).toStdString();
    }
    // Days that the calendar lacks are refused, not rolled over: 2023 and 1900 are not leap years.
    // Trailing characters after a complete date are refused too.
    const char16_t* bad[] = {u"", u"abc", u"2023/02/29", u"2016/13/01", u"2016/05/00", u"1900/02/29", u"2016/05/01x"};
    for (auto t : bad)
        EXPECT_FALSE(VbDate::IsDate(QStringView(t))) << QString::fromUtf16(t).toStdString();
    const auto dt = VbDate::CDate(u"2026/01/02 13:45:10");
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->time(), QTime(13, 45, 10));
    Clock::setFixed(QDateTime());
}

TEST(VbDate, SerialAddDiff) {
    // DateSerial rolls parts that are out of range instead of refusing them: month 13 is January
    // of the next year, day 0 the last day of the month before, and month 0 December of the year
    // before.
    EXPECT_EQ(VbDate::DateSerial(2016, 13, 1), QDate(2017, 1, 1));
    EXPECT_EQ(VbDate::DateSerial(2016, 3, 0), QDate(2016, 2, 29));
    EXPECT_EQ(VbDate::DateSerial(2016, 0, 1), QDate(2015, 12, 1));
    EXPECT_EQ(VbDate::DateSerial(16, 1, 1), QDate(2016, 1, 1));
    // Adding months or years keeps the day where it exists and otherwise takes the month's last
    // day, so 31 January plus one month is 29 February.
    EXPECT_EQ(VbDate::DateAdd(u"m", 1, QDate(2016, 1, 31)), QDate(2016, 2, 29));
    EXPECT_EQ(VbDate::DateAdd(u"yyyy", 1, QDate(2016, 2, 29)), QDate(2017, 2, 28));
    EXPECT_EQ(VbDate::DateAdd(u"d", -1, QDate(2016, 3, 1)), QDate(2016, 2, 29));
    EXPECT_EQ(VbDate::DateDiff(u"m", QDate(2015, 12, 31), QDate(2016, 12, 1)), 12);
    // DateDiff counts the boundaries crossed, not the time elapsed: these dates are one day apart
    // and give 1 year, and 10:59 to 11:00 gives 1 hour.
    EXPECT_EQ(VbDate::DateDiff(u"yyyy", QDate(2015, 12, 31), QDate(2016, 1, 1)), 1);
    EXPECT_EQ(VbDate::DateDiff(u"d", QDate(2016, 3, 1), QDate(2016, 2, 28)), -2);
    EXPECT_EQ(VbDate::DateDiff(u"h", QDateTime(QDate(2016, 1, 1), QTime(10, 59)), QDateTime(QDate(2016, 1, 1), QTime(11, 0))), 1);
    EXPECT_THROW(VbDate::DateDiff(u"x", QDate(2016, 1, 1), QDate(2016, 1, 1)), VbError);
}

} // namespace

TEST(VbFormat, NamedMoneyFormatsReadBackWhatTheyWrite) {
    struct Case {
        double value;
        const char16_t* shown;
    };
    for (const Case& c : {Case{85000, u"¥85,000"}, Case{0, u"¥0"}, Case{1234567.5, u"¥1,234,568"}, Case{-1200, u"-¥1,200"},
                          Case{0.4, u"¥0"}}) {
        const QString shown = VbFormat::Format(c.value, u"Currency");
        EXPECT_EQ(shown, QString::fromUtf16(c.shown)) << c.value;
        // Currency shows whole yen, so the value read back is the rounded one: 1234567.5 returns
        // as 1234568 and 0.4 as 0.
        EXPECT_EQ(VbFormat::moneyValue(shown), std::round(c.value)) << shown.toStdString();
    }
    EXPECT_EQ(VbFormat::Format(QVariant(u"¥12,000"_qs), u"General Number"), u"12000"_qs);
    EXPECT_EQ(VbFormat::Format(1.5, u"general number"), u"1.5"_qs);
}

TEST(VbFormat, MoneyBoxesTakeEveryYenSignAndTheLeadingNumber) {
    struct Case {
        const char16_t* text;
        double value;
    };
    // moneyValue stops at the first character that does not belong to the number and gives 0 when
    // there is none: 12万 is 12, not 120000, and 家賃 is 0. The strict readLocaleNumber below returns
    // nothing for a text with a trailing 円.
    for (const Case& c : {Case{u"¥12,000", 12000}, Case{u"￥12,000", 12000}, Case{u"\\12,000", 12000},
                          Case{u" 12000 ", 12000}, Case{u"12,000", 12000}, Case{u"-¥500", -500}, Case{u"¥1,234.5", 1234.5},
                          Case{u"", 0}, Case{u"家賃", 0}, Case{u"12万", 12}, Case{u"¥", 0}})
        EXPECT_EQ(VbFormat::moneyValue(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    EXPECT_FALSE(VbFormat::readLocaleNumber(u"¥12,000円").has_value());
    // a yen pattern's text as the screen shows it reads the same
    for (const double v : {9801.0, 0.0, 1234567.0}) {
        // The pattern writes an escaped backslash, so 9801 comes out as \9,801. yenShown turns
        // that into ¥9,801, and both spellings must read back as the same amount.
        const QString written = VbFormat::Format(v, u"\\\\###,##0");
        const QString shown = VbFormat::yenShown(written);
        EXPECT_EQ(shown, VbFormat::Format(v, u"Currency"));
        EXPECT_EQ(VbFormat::moneyValue(shown), VbFormat::moneyValue(written));
    }
    EXPECT_FALSE(VbFormat::readLocaleNumber(u".").has_value());
}
