/*
 * Checks the era and western date texts, the thirds of a month, building ages and handover wording
 * as whole strings, mostly from case tables. Results depend on global settings as well as on
 * arguments, so some tests change a setting between calls. Building age and handover text also
 * depend on today's date, so those tests fix the Clock before the first call.
 */
#include "Support.h"

#include "core/syslib/SysLib_dates.h"
#include "core/shellkt/mShellKt_dates.h"
#include "platform/vb/VbError.h"

namespace {

using Dates = SettingsTest;

// Month 00 drops the month part, so "H01/00" gives only the year. An era letter outside the known
// set, including lower-case "s", leaves the digits without an era name, and "H28-12" shows that
// "-" separates as well as "/".
TEST_F(Dates, EraAndWesternYearMonthTexts) {
    struct Case {
        const char16_t* code;
        const char16_t* text;
    } era[] = {
        {u"S60/05", u"昭和60年05月"}, {u"H01/00", u"平成01年"},   {u"R02/04", u"令和02年04月"},
        {u"T12/05", u"12年05月"},     {u"s60/05", u"60年05月"},   {u"H28-12", u"平成28年12月"},
    };
    for (const auto& c : era)
        EXPECT_EQ(mShellKt::WarekiToText(U(c.code)), U(c.text));
    EXPECT_EQ(mShellKt::SeirekiToText(QStringLiteral("1998/05")), u"1998年05月");
    EXPECT_EQ(mShellKt::SeirekiToText(QStringLiteral("1998/00")), u"1998年");
}

TEST_F(Dates, EmptyBuiltDateText) {
    ConfigSetting.strTikunenNoInput = QStringLiteral("不詳");
    EXPECT_EQ(mShellKt::WarekiToText(QString()), u"");
    // Mode 1 alone shows the configured text for an empty date; mode 2 below gives an empty string
    // again.
    ConfigSetting.intTikunenNoInput = 1;
    EXPECT_EQ(mShellKt::WarekiToText(QString()), u"不詳");
    EXPECT_EQ(mShellKt::SeirekiToText(QString()), u"不詳");
    ConfigSetting.intTikunenNoInput = 2;
    EXPECT_EQ(mShellKt::WarekiToText(QString()), u"");
}

// The thirds change after day 10 and day 20, and an empty or non-numeric day throws instead of
// returning a default.
TEST_F(Dates, MonthThirds) {
    const std::pair<const char*, const char16_t*> days[] = {
        {"1", u"上旬"}, {"10", u"上旬"}, {"11", u"中旬"}, {"20", u"中旬"}, {"21", u"下旬"}, {"31", u"下旬"}};
    for (const auto& [day, third] : days)
        EXPECT_EQ(mShellKt::GetJunText(QString::fromLatin1(day)), U(third)) << day;
    EXPECT_THROW(mShellKt::GetJunText(QString()), VbError);
    EXPECT_THROW(mShellKt::GetJunText(QStringLiteral("x")), VbError);

    // The first third ends on day 10, the second on day 20, and other text, even empty, gives the
    // month's last day. February follows the Gregorian rule: 2000 is a leap year, 2100 is not.
    // Year and month may be numbers or numeric strings.
    struct Case {
        QVariant year, month;
        const char16_t* third;
        const char16_t* date;
    } ends[] = {
        {2016, 2, u"下旬", u"2016/02/29"},
        {2015, 12, u"下旬", u"2015/12/31"},
        {9999, 12, u"下旬", u"9999/12/31"},
        {2016, 7, u"中旬", u"2016/07/20"},
        {QString("2016"), QString("7"), u"上旬", u"2016/07/10"},
        {2100, 2, u"", u"2100/02/28"},
        {2000, 2, u"下旬", u"2000/02/29"},
        {QString("2024"), QString("4"), u"下旬", u"2024/04/30"},
    };
    for (const auto& c : ends)
        EXPECT_EQ(mShellKt::GetJunEndDate(c.year, c.month, U(c.third)), U(c.date));
    EXPECT_THROW(mShellKt::GetJunEndDate(QString("x"), 5, QStringLiteral("下旬")), VbError);
}

TEST_F(Dates, BuildingAge) {
    Clock::setFixed(QDateTime(QDate(2016, 12, 1), QTime(9, 0)));
    // Age counts whole months and ignores the day: 2015/12/31 is already 12 months old on
    // 2016/12/01, and 2016/12/25 is not unfinished. Day 00 is accepted, while "2016/5" and month
    // 13 give an empty text without brackets.
    struct Case {
        const char16_t* built;
        bool newText;
        const char16_t* text;
    } cases[] = {
        {u"2016/12/25", false, u"(築1年未満)"},
        {u"2016/12", true, u"(新築)"},
        {u"2015/12/31", false, u"(築1年)"},
        {u"2016/01/01", false, u"(築1年未満)"},
        {u"2017/01/01", false, u"(未完成)"},
        {u"2006/11/00", false, u"(築10年)"},
        {u"2016/5", false, u""},
        {u"", false, u""},
        {u"2016/13/01", false, u""},
        {u"abcdefgh", false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SysLib::GetBuildingAgeText(U(c.built), QStringLiteral("("), QStringLiteral(")"), c.newText), U(c.text))
            << QString::fromUtf16(c.built).toStdString();
    // One day earlier the same building is only 11 months old, since November is still the current
    // month.
    Clock::setFixed(QDateTime(QDate(2016, 11, 30), QTime(9, 0)));
    EXPECT_EQ(SysLib::GetBuildingAgeText(QStringLiteral("2015/12/31"), QString(), QString(), false), u"築1年未満");
    // With no wording set for new buildings the brackets disappear too.
    HpGeneralSetting.Shinchiku.clear();
    EXPECT_EQ(SysLib::GetBuildingAgeText(QStringLiteral("2016/11/01"), QStringLiteral("("), QStringLiteral(")"), true), u"");
}

TEST_F(Dates, HandoverTexts) {
    Clock::setFixed(QDateTime(QDate(2026, 5, 12), QTime(9, 0)));
    // Only a date before today becomes 即時; today itself is still written out. An empty kind is
    // handled like 期日指定, other kinds come back trimmed with the date ignored, and 期日指定 without a
    // date returns itself.
    struct Case {
        const char16_t* kind;
        const char16_t* date;
        const char16_t* text;
    } cases[] = {
        {u"期日指定", u"2026/05/11", u"即時"},
        {u"期日指定", u"2026/05/12", u"令和08年05月中旬"},
        {u"", u"2026/05/31", u"令和08年05月下旬"},
        {u" 期日指定 ", u"2027/01/10", u"令和09年01月上旬"},
        {u" 相談 ", u"2020/01/10", u"相談"},
        {u"即時", u"", u"即時"},
        {u"期日指定", u"", u"期日指定"},
        {u"", u"", u""},
        {u"期日指定", u"2026/13/40", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SysLib::FormatHandoverDate(U(c.kind), U(c.date)), U(c.text)) << QString::fromUtf16(c.date).toStdString();
}

// Reiwa starts on 2019/05/01, so consecutive days fall in different eras.
TEST_F(Dates, HandoverAcrossTheEraChange) {
    Clock::setFixed(QDateTime(QDate(2019, 1, 1), QTime(9, 0)));
    EXPECT_EQ(SysLib::FormatHandoverDate(QString(), QStringLiteral("2019/04/30")), u"平成31年04月下旬");
    EXPECT_EQ(SysLib::FormatHandoverDate(QString(), QStringLiteral("2019/05/01")), u"令和01年05月上旬");
}

} // namespace
