// Check dates, the new-build icon, the video block and the movie-file test.
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// Runs the Html date, icon, video and movie-file functions and compares what they return. showRow
// replaces the listing table's content with row 1 and selects it; the date and icon functions are
// given no row, so it has to run before a call that depends on listing columns. The other inputs
// are shared: SysCfg.ini settings, HpGeneralSetting and the state behind Html::Run(). Changes to
// them pile up inside a test, so later expectations rest on earlier assignments.
class CheckDatesTest : public WebFixture {
protected:
    void showRow(const QVariantMap& columns) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addLive(1, columns);
        selectRow(1);
    }
};

// The window reaches from 14 days back up to and including today: 26/05/31 is exactly 14 days
// before 2026/06/14 and is kept, while 26/05/30, a future date and an empty field give the 14-day
// limit instead.
TEST_F(CheckDatesTest, CheckDateWindow) {
    const QDate today(2026, 6, 14);
    const struct {
        const char* stored;
        QDate shown;
    } cases[] = {
        {"26/06/13", QDate(2026, 6, 13)}, {"26/06/14", today},           {"26/05/31", QDate(2026, 5, 31)},
        {"26/06/01", QDate(2026, 6, 1)},   {"26/05/30", today.addDays(-14)}, {"26/05/25", today.addDays(-14)},
        {"26/06/21", today.addDays(-14)}, {"", today.addDays(-14)},
    };
    for (const auto& c : cases) {
        showRow({{QStringLiteral("確認日"), QString::fromLatin1(c.stored)}});
        EXPECT_EQ(Html::GetKakuninDate(), c.shown) << c.stored;
    }
    // Text that is no date throws; it does not fall back to the limit as an empty field does.
    showRow({{QStringLiteral("確認日"), QStringLiteral("xx")}});
    EXPECT_THROW(Html::GetKakuninDate(), VbError);
}

// A planned date has to lie after today: tomorrow is kept, while today itself and an empty field
// give today plus the interval.
TEST_F(CheckDatesTest, PlannedCheckDateWindowAndTheSetting) {
    const QDate today(2026, 6, 14);
    showRow({{QStringLiteral("確認予定日"), QStringLiteral("2026/06/15")}});
    EXPECT_EQ(Html::GetKakuninYoteiDate(), QDate(2026, 6, 15));
    showRow({{QStringLiteral("確認予定日"), QStringLiteral("2026/06/14")}});
    EXPECT_EQ(Html::GetKakuninYoteiDate(), today.addDays(14));
    showRow({});
    EXPECT_EQ(Html::GetKakuninYoteiDate(), today.addDays(14));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("KakuninYotei"), QStringLiteral("3"));
    EXPECT_EQ(Html::GetKakuninYotei(), 3);
    EXPECT_EQ(Html::GetKakuninYoteiDate(), today.addDays(3));
    // The same setting bounds the past check date: with 3 days, 26/06/10 is four days back and
    // becomes 06/11.
    showRow({{QStringLiteral("確認日"), QStringLiteral("26/06/10")}});
    EXPECT_EQ(Html::GetKakuninDate(), today.addDays(-3));
    // The interval is a 16-bit number: a larger one stops the read with an overflow.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("KakuninYotei"), QStringLiteral("40000"));
    // Caught by hand because the error number matters: 6 is the overflow, 40000 being above 32767.
    try {
        Html::GetKakuninYoteiDate();
        ADD_FAILURE() << "no overflow";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST_F(CheckDatesTest, NewBuildIconByFeaturedCategory) {
    // Indexed by 種別: kind 0 has categories 3 and 7, kind 1 has 5, kind 2 has none.
    Html::Run().ShintikuTokusenList = {QStringLiteral("3,7"), QStringLiteral("5"), QString()};
    const QString icon = QStringLiteral("<img src=\"option/shintiku.gif\" width=\"50\" alt=\"新築\" />");
    // Builds 200 flags; the character at zero-based index i stands for category i.
    const auto code = [](std::initializer_list<int> on) {
        QString c(200, u'0');
        for (int i : on)
            c[i] = u'1';
        return c;
    };
    const struct {
        int kind;
        QString code;
        bool shown;
    } cases[] = {
        {0, code({3}), true},  {0, code({7}), true},  {0, code({4}), false}, {1, code({5}), true},
        {1, code({3}), false}, {2, code({3}), false}, {0, code({3}).left(199), false},
    };
    for (const auto& c : cases) {
        showRow({{QStringLiteral("種別"), c.kind}, {QStringLiteral("特選コード"), c.code}});
        EXPECT_EQ(Html::MakeShinchikuIcon(-1), c.shown ? icon : QString()) << c.kind << " " << c.code.indexOf(u'1');
        EXPECT_EQ(Html::MakeShinchikuIcon(0), QString());
    }
}

TEST_F(CheckDatesTest, NewBuildIconByBuildDateAndItsPrefix) {
    HpGeneralSetting.ShinchikuIcon = 1;
    // Without a usable build month there is no icon and no error. 2025/07 still counts as new,
    // 2025/06 no longer does, and a future month does.
    const struct {
        const char* built;
        bool shown;
    } cases[] = {{"2026/06", true}, {"2025/07", true}, {"2025/06", false}, {"2027/01", true}, {"", false}, {"x", false}};
    for (const auto& c : cases) {
        showRow({{QStringLiteral("西暦築年月"), QString::fromLatin1(c.built)}});
        EXPECT_EQ(!Html::MakeShinchikuIcon(-1).isEmpty(), c.shown) << c.built;
    }
    showRow({{QStringLiteral("西暦築年月"), QStringLiteral("2026/01")}});
    // The prefixes override one another as the flags add up: the search script's data prefix beats
    // the member prefix, and a building page beats both.
    Html::Run().MemberListPrefix = QStringLiteral("../");
    EXPECT_TRUE(Html::MakeShinchikuIcon(-1).startsWith(QStringLiteral("<img src=\"../option/")));
    Html::Run().SearchScriptRun = true;
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    EXPECT_TRUE(Html::MakeShinchikuIcon(-1).startsWith(QStringLiteral("<img src=\"cdata/option/")));
    Html::Run().BuildingPageRun = true;
    EXPECT_TRUE(Html::MakeShinchikuIcon(-1).startsWith(QStringLiteral("<img src=\"../../option/")));
    HpGeneralSetting.ShinchikuIcon = 2;
    EXPECT_EQ(Html::MakeShinchikuIcon(-1), QString());
}

TEST_F(CheckDatesTest, YoutubePlayer) {
    EXPECT_EQ(Html::MakeYoutubeHtml(QString(), -1), QString());
    const QString iframe = QStringLiteral("<iframe width=\"420\" height=\"315\" src=\"https://www.youtube.com/embed/abc_-1?rel=0&wmode=transparent\" "
                                          "frameborder=\"0\" allowfullscreen></iframe>\r\n");
    EXPECT_EQ(Html::MakeYoutubeHtml(QStringLiteral("abc_-1"), 0), iframe);
    EXPECT_EQ(Html::MakeYoutubeHtml(QStringLiteral("abc_-1"), -1),
              QStringLiteral("<div class=\"interior_movie\">\r\n") + iframe + QStringLiteral("</div>"));
    HpGeneralSetting.YoutubeRel = 1;
    HpGeneralSetting.YoutubeWidth = 640;
    // The quote in the id must become %22, or it would end the src attribute. YoutubeRel 1 also
    // drops the rel=0 parameter.
    const QString other = Html::MakeYoutubeHtml(QStringLiteral("x\" onload=\"a"), 0);
    EXPECT_TRUE(other.contains(QStringLiteral("width=\"640\"")));
    EXPECT_TRUE(other.contains(QStringLiteral("embed/x%22%20onload%3D%22a?wmode=transparent\""))) << other.toStdString();
}

TEST_F(CheckDatesTest, MovieFiles) {
    EXPECT_FALSE(Html::ExistsMovieFiles());
    touch(QStringLiteral("Html/a/k1pa.txt"));
    EXPECT_FALSE(Html::ExistsMovieFiles());
    // The extension counts in either case; a .txt of the same name does not.
    touch(QStringLiteral("Html/a/k1pa.MPEG"));
    EXPECT_TRUE(Html::ExistsMovieFiles());
}

} // namespace
