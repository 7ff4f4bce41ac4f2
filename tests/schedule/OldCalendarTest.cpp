/*
 * Checks the conversion of Gregorian dates to the old Japanese calendar, first on chosen dates and
 * then on the month table as a whole. The dates sit at month boundaries, leap months and both ends
 * of the supported range, where an off-by-one shows. In every successful case the expected rokuyo
 * equals (old month + old day) mod 6, and the name test fixes which name belongs to each
 * remainder. The table test then walks neighbouring months, so it can catch a bad row that no
 * chosen date touches.
 */
#include <gtest/gtest.h>

#include <QString>

#include "schedule/Mdl_OldCalender.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct Case {
    const char* date;
    bool leapMark;
    bool ok;
    const char16_t* oldDate;
    // -1 for a leap month, 0 otherwise. leapMark changes only the text, so 2033/12/22 keeps -1
    // with and without 閏.
    int leap;
    int rokuyo;
};

} // namespace

TEST(OldCalendar, ExamplesAndEdges) {
    // 1950/01/01 is day 13 because the table's first month starts on 1949/12/20, 12 days earlier;
    // 1949/12/31 lies in that month too but is still refused.
    const Case cases[] = {
        {"1949/12/31", true, false, u"", 0, 0},
        {"1950/01/01", true, true, u"1949/11/13", 0, 0},
        {"1950/01/17", true, true, u"1949/11/29", 0, 4},
        {"1950/01/18", true, true, u"1949/12/1", 0, 1},
        {"1950/02/17", true, true, u"1950/01/1", 0, 2},
        {"2016/06/14", true, true, u"2016/05/10", 0, 3},
        {"2011/10/26", true, true, u"2011/09/30", 0, 3},
        {"2011/10/27", true, true, u"2011/10/1", 0, 5},
        {"1981/01/05", true, true, u"1980/11/30", 0, 5},
        {"1981/01/06", true, true, u"1980/12/1", 0, 1},
        {"1983/02/12", true, true, u"1982/12/30", 0, 0},
        {"1983/02/13", true, true, u"1983/01/1", 0, 2},
        {"1954/01/04", true, true, u"1953/11/30", 0, 5},
        {"1954/01/05", true, true, u"1953/12/1", 0, 1},  // month 12 of old 1953 starts in January
        {"2033/12/21", true, true, u"2033/11/30", 0, 5},
        {"2033/12/22", true, true, u"2033/閏11/1", -1, 0},
        {"2033/12/22", false, true, u"2033/11/1", -1, 0},
        {"2034/01/20", true, true, u"2033/12/1", 0, 1},
        {"1952/06/22", true, true, u"1952/閏05/1", -1, 0},
        {"2049/12/24", true, true, u"2049/11/30", 0, 5},
        {"2049/12/25", true, true, u"2049/12/1", 0, 1},
        {"2049/12/31", true, true, u"2049/12/7", 0, 1},
        {"2050/01/01", true, false, u"", 0, 0},
        {"abc", true, false, u"", 0, 0},
        {"2016/02/30", true, false, u"", 0, 0},
        {"2016-06-14", true, true, u"2016/05/10", 0, 3},
    };
    for (const Case& c : cases) {
        // No successful case yields these values, so a refused date that writes any output is
        // caught.
        QString oldDate = QStringLiteral("untouched");
        std::int16_t leap = 9, rokuyo = 9;
        const bool ok = Mdl_OldCalender::GetOldCalender(QString::fromLatin1(c.date), oldDate, leap, rokuyo, c.leapMark);
        EXPECT_EQ(ok, c.ok) << c.date;
        if (!c.ok) {
            EXPECT_EQ(oldDate, "untouched") << c.date;
            EXPECT_EQ(leap, 9) << c.date;
            EXPECT_EQ(rokuyo, 9) << c.date;
            continue;
        }
        EXPECT_EQ(oldDate, QString::fromUtf16(c.oldDate)) << c.date;
        EXPECT_EQ(leap, c.leap) << c.date;
        EXPECT_EQ(rokuyo, c.rokuyo) << c.date;
    }
}

TEST(OldCalendar, RokuyoNames) {
    const char16_t* names[] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Mdl_OldCalender::GetRokuyoName(i), QString::fromUtf16(names[i]));
    EXPECT_EQ(Mdl_OldCalender::GetRokuyoName(6), "");
    EXPECT_EQ(Mdl_OldCalender::GetRokuyoName(-1), "");
}

TEST(OldCalendar, TableInvariants) {
    const auto table = Mdl_OldCalender::MonthTable();
    // 1202 ordinary months from old 1949/11 to 2049/12 plus the 36 leap months counted below. It
    // is an ASSERT because front() and back() need a non-empty table.
    ASSERT_EQ(table.size(), 1238u);
    EXPECT_EQ(table.front().firstDay, 19491220);
    EXPECT_EQ(table.back().firstDay, 20491225);
    int leaps = 0;
    const auto dateOf = [](std::int32_t ymd) { return QDate(ymd / 10000, ymd / 100 % 100, ymd % 100); };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& m = table[i];
        leaps += m.leap;
        if (i + 1 < table.size()) {
            // An old month has 29 or 30 days, so a missing, repeated or misordered row breaks this
            // gap.
            const qint64 days = dateOf(m.firstDay).daysTo(dateOf(table[i + 1].firstDay));
            EXPECT_TRUE(days == 29 || days == 30) << m.firstDay;
            const auto& next = table[i + 1];
            // Month numbers run on within a year; a leap month repeats its namesake.
            if (next.leap)
                EXPECT_EQ(next.month, m.month) << next.firstDay;
            else if (next.year == m.year)
                EXPECT_EQ(next.month, m.month + 1) << next.firstDay;
            else
                EXPECT_TRUE(m.month == 12 && next.month == 1 && next.year == m.year + 1) << next.firstDay;
        }
        // Old New Year's Day must give (1 + 1) mod 6 = 2; rokuyo starts at -1 so an unwritten
        // result fails.
        if (m.month == 1 && !m.leap) {
            QString oldDate;
            std::int16_t leap = 0, rokuyo = -1;
            const QDate first = dateOf(m.firstDay);
            if (Mdl_OldCalender::GetOldCalender(first.toString(QStringLiteral("yyyy/MM/dd")), oldDate, leap, rokuyo, true))
                EXPECT_EQ(rokuyo, 2) << m.firstDay;
        }
    }
    EXPECT_EQ(leaps, 36);
}
