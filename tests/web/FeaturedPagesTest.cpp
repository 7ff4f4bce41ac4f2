// The featured-category block and pages of the index pages.
#include "AreaFixture.h"
#include "web/area/StoredCondition.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/station/HtmlStation.h"

namespace {

using namespace WebTest;

// Fills the category table 特選マスタ and a few properties, makes the index pages and checks the block
// of category links, the page behind each link and the note on categories that got no page. A
// property belongs to a category through its 特選コード, a string of flags in which position n stands
// for the category numbered n - 1. The tests therefore add categories with category(), tie
// properties to them with featured(), and then either ask check() or call run() and read the index
// and the page files.
class FeaturedPagesTest : public AreaFixture {
protected:
    // order serves as both 特選No and the display order, so the category made with order 0 is the
    // one that position 1 of a property's code refers to.
    void category(int order, const QString& name, const QString& file, bool shown, int kind = 0) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (?, ?, ?, ?, ?, ?)"),
                   {kind, order, name, file, shown, order});
    }
    // A code with "1" at the given positions (from 1).
    static QString code(std::initializer_list<int> positions) {
        // Positions must lie between 1 and 200, as p - 1 indexes this string directly. code({1,
        // 3}) gives 101 followed by 197 zeros.
        QString c(200, u'0');
        for (int p : positions)
            c[p - 1] = u'1';
        return c;
    }
    // The code is inserted after the extra columns are copied, so positions wins over a 特選コード
    // passed in more.
    void featured(qint64 number, std::initializer_list<int> positions, const QVariantMap& more = {}) {
        QVariantMap c = more;
        c.insert(QStringLiteral("特選コード"), code(positions));
        property(number, 1, 0, c);
    }
    bool check() {
        // The kind is set on each call because the answer depends on it: the case of a property
        // with 種別 2 expects nothing to be found for kind 0.
        Html::Run().RunKind = 0;
        return Html::CheckTokusenBukken();
    }
};

TEST_F(FeaturedPagesTest, CheckFindsAPublishedPropertyOfAShownCategory) {
    category(0, QStringLiteral("駅近"), QStringLiteral("eki"), true);
    category(1, QStringLiteral("隠し"), QStringLiteral("kakushi"), false);
    const struct {
        const char* what;
        std::initializer_list<int> positions;
        QVariantMap more;
        std::int16_t seigen;
        bool member;
        bool found;
    } cases[] = {
        {"shown category", {1}, {}, 0, false, true},
        {"hidden category only", {2}, {}, 0, false, false},
        {"no category", {}, {}, 0, false, false},
        {"held room", {1}, {{QStringLiteral("物件分類"), 3}}, 0, false, false},
        {"not published", {1}, {{QStringLiteral("HP公開"), false}}, 0, false, false},
        {"rough, SeigenSet 0", {1}, {{QStringLiteral("公開オプション"), 3}}, 0, false, false},
        {"rough, SeigenSet 1", {1}, {{QStringLiteral("公開オプション"), 3}}, 1, false, true},
        {"members only, public", {1}, {{QStringLiteral("公開オプション"), 2}}, 0, false, false},
        {"members only, member area", {1}, {{QStringLiteral("公開オプション"), 2}}, 0, true, true},
        {"other kind", {1}, {{QStringLiteral("種別"), 2}}, 0, false, false},
    };
    // The table is emptied for each case, so the one property just added decides the answer.
    // SeigenSet is written to the record of the audience being run, 1 for members and 0 for the
    // public, and is set again each time so that a 1 does not carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        featured(1, c.positions, c.more);
        HpKyojyu[c.member ? 1 : 0].SeigenSet = c.seigen;
        Html::Run().MemberRun = c.member;
        Html::Run().RunAudience = c.member ? 1 : 0;
        EXPECT_EQ(check(), c.found);
    }
    // An archived property under negotiation counts like a live one.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    // The run goes back to the public audience, and with T_取扱物件 empty only the row from addHeld
    // can make check() true.
    Html::Run().MemberRun = false;
    Html::Run().RunAudience = 0;
    addHeld(2, {{QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0},
                {QStringLiteral("特選コード"), code({1})}});
    EXPECT_TRUE(check());
}

// Of the five categories three reach the block. The first two share a file name and are given
// numbered names instead, the hidden one is left out, and the one whose name holds a path gets
// neither link nor page.
TEST_F(FeaturedPagesTest, BlockCellsPagesAndNamesInTheAreaRun) {
    category(0, QStringLiteral("新築"), QStringLiteral("same"), true);
    category(1, QStringLiteral("駅近物件"), QStringLiteral("same"), true);
    category(2, QStringLiteral("ペット<可>"), QStringLiteral("pet"), true);
    category(3, QStringLiteral("隠し"), QStringLiteral("hidden"), false);
    category(4, QStringLiteral("外"), QStringLiteral("../x"), true);
    // Property 1 is in all five categories and property 2 only in the third, which gives the
    // counts 1件, 1件 and 2件 in the cells.
    featured(1, {1, 2, 3, 4, 5});
    featured(2, {3});
    for (std::int16_t noMake : {0, 1}) {
        SCOPED_TRACE(noMake);
        HpGeneralSetting.ListNoMake = noMake;
        // Removed before each run, since a page left by the first pass would hide that the second,
        // with ListNoMake 1, does not make it.
        QFile::remove(folder.path(QStringLiteral("Html/area_hidden.html")));
        run();
        const QString text = index();
        EXPECT_TRUE(text.contains(QStringLiteral("        <h3><a name=\"Toku\" id=\"Toku\">各種物件</a></h3>\r\n")));
        // Two cells make a row, classed tokuodd and tokueven in turn. The third category starts a
        // second row, which is filled up with a cell holding a full-width space.
        EXPECT_TRUE(text.contains(QStringLiteral("          <tr>\r\n            <td class=\"tokuodd\" colspan=\"1\"><a href=\"area_tokusen301.html\" "
                                                 "target=\"_self\" title=\"新築\">新築</a> (1件)</td>\r\n"
                                                 "            <td class=\"tokueven\" colspan=\"1\"><a href=\"area_tokusen302.html\" target=\"_self\" "
                                                 "title=\"駅近物件\">駅近物件</a> (1件)</td>\r\n          </tr>\r\n")))
            << text.toStdString();
        // The name is escaped both in the title attribute and in the link text.
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"area_pet.html\" target=\"_self\" title=\"ペット&lt;可&gt;\">ペット&lt;可&gt;</a> (2件)</td>\r\n"
                                                 "            <td colspan=\"1\" class=\"tokueven\">　</td>\r\n          </tr>\r\n")));
        EXPECT_FALSE(text.contains(QStringLiteral("隠し")));
        EXPECT_FALSE(text.contains(QStringLiteral("x.html")));
        EXPECT_TRUE(pageText(QStringLiteral("Html/area_tokusen301.html")).contains(QStringLiteral("新築物件情報")));
        EXPECT_TRUE(pageText(QStringLiteral("Html/area_tokusen302.html")).contains(QStringLiteral("駅近物件情報")));
        EXPECT_EQ(exists(QStringLiteral("Html/area_hidden.html")), noMake == 0);
        // Seen from Html, ../x would be x.html one folder up, so this looks for a page written
        // outside the output folder.
        EXPECT_FALSE(exists(QStringLiteral("x.html")));
        EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】TokuMakeTbl")));
    }
}

// The first two names hold a slash or a backslash and are reported. The hidden category's name is
// just as unusable but is not reported, because no visitor would miss its page.
TEST_F(FeaturedPagesTest, ShownCategoriesWithoutAPageNameAreNamedForTheClosingNote) {
    category(0, QStringLiteral("新築"), QStringLiteral("../new"), true);
    category(1, QStringLiteral("駅近<物件>"), QStringLiteral("a\\b"), true);
    category(2, QStringLiteral("隠し"), QStringLiteral("../hidden"), false);
    category(3, QStringLiteral("ペット可"), QStringLiteral("pet"), true);
    featured(1, {1, 2, 3, 4});
    // The list is shared and lives on between runs, so it is emptied before the runs and again at
    // the end.
    Html::ClearSkippedSavedSearches();
    // Two runs meet the same two categories, yet the note must name each only once.
    run();
    run();
    // The note is plain text, so 駅近<物件> appears as stored, not escaped as on the pages.
    EXPECT_EQ(Html::SkippedSavedSearchesText(),
              QStringLiteral("次の特選物件はファイル名がページ名に使えないため、ページを作れませんでした。\n\n"
                             "・特選No 0 新築\n・特選No 1 駅近<物件>\n\n"
                             "ホームページ基本設定で特選物件のファイル名を確かめてください。"));
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_pet.html")).contains(QStringLiteral("ペット可")));
    Html::ClearSkippedSavedSearches();
    EXPECT_TRUE(Html::SkippedSavedSearchesText().isEmpty());
}

// A space and # in a page name need encoding, as a bare # would start the fragment part of the
// address. The two link forms differ in both charset and blank: %20 with UTF-8 for the file, +
// with CP932 for the script's list id.
TEST_F(FeaturedPagesTest, CellLinksCarryThePageNameInThePageAddressEncoding) {
    category(0, QStringLiteral("駅近"), QStringLiteral("駅 近#1"), true);
    featured(1, {1});
    HpGeneralSetting.Domain = QStringLiteral("https://example.jp");
    const struct {
        std::int16_t script;
        const char* href;
    } cases[] = {
        {0, "area_%E9%A7%85%20%E8%BF%91%231.html"},                                    // the page's file, UTF-8
        {1, "https://example.jp/list.cgi?soft=1&amp;member=0&amp;i=area_%89%77+%8B%DF%231"},  // the script's list id, CP932
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        HpKyojyu[0].SearchCgi = c.script;
        run();
        // arg() replaces only the %1 of this pattern; the percent codes inside the inserted
        // address stay as they are.
        EXPECT_TRUE(index().contains(QStringLiteral("<a href=\"%1\" target=\"_self\" title=\"駅近\">").arg(QString::fromUtf8(c.href))))
            << index().toStdString();
    }
    // On disk the page keeps its plain name; only the links are encoded.
    EXPECT_TRUE(exists(QStringLiteral("Html/area_駅 近#1.html")));
}

TEST_F(FeaturedPagesTest, NoBlockWithoutAPublishedPropertyButEveryShownCategoryGetsItsPage) {
    category(0, QStringLiteral("駅近"), QStringLiteral("eki"), true);
    // Option 2 hides the property from the public run, so the category has nothing to count there
    // and the block is dropped, though the category's own page is still made.
    featured(1, {1}, {{QStringLiteral("公開オプション"), 2}});  // members only
    run();
    EXPECT_FALSE(index().contains(QStringLiteral("name=\"Toku\"")));
    EXPECT_TRUE(exists(QStringLiteral("Html/area_eki.html")));
    // The station run names the page without the prefix.
    ConfigSetting.Ensen.clear();
    Html::MakeHtml(false, 0, QStringLiteral("false"), false);
    EXPECT_TRUE(exists(QStringLiteral("Html/eki.html")));
}

// A pasted line break leaves the name of the page; an empty name still makes no page.
TEST_F(FeaturedPagesTest, LineBreaksLeaveThePageNameAndAnEmptyNameTakesATokusenName) {
    category(0, QStringLiteral("おすすめ"), QStringLiteral("osusume\r\n"), true);
    // This category has 特選No 1 but takes the name tokusen301, so the number follows the names
    // being replaced, not 特選No. With shared names the same category number got 302.
    category(1, QStringLiteral("名無し"), QString(), true);
    featured(1, {1, 2});
    run();
    EXPECT_TRUE(index().contains(QStringLiteral("<a href=\"area_osusume.html\" target=\"_self\" title=\"おすすめ\">おすすめ</a> (1件)</td>")))
        << index().toStdString();
    EXPECT_TRUE(exists(QStringLiteral("Html/area_osusume.html")));
    EXPECT_TRUE(index().contains(QStringLiteral("<a href=\"area_tokusen301.html\" target=\"_self\" title=\"名無し\">名無し</a> (1件)</td>")))
        << index().toStdString();
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_tokusen301.html")).contains(QStringLiteral("名無し")));
    // An empty name must not lead to a page named by the bare prefix.
    EXPECT_FALSE(exists(QStringLiteral("Html/area_.html")));
}

TEST_F(FeaturedPagesTest, EmptyNamesSeveralCategoriesShareGetAPageEach) {
    category(0, QStringLiteral("新築"), QString(), true);
    // Once its line break is removed this name is empty too, so both categories need a replacement
    // name, and the two must differ.
    category(1, QStringLiteral("駅近"), QStringLiteral("\r\n"), true);
    featured(1, {1, 2});
    run();
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_tokusen301.html")).contains(QStringLiteral("新築")));
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_tokusen302.html")).contains(QStringLiteral("駅近")));
    // Replaced names do not count as skipped. This test does not empty the list itself, so it
    // relies on finding it empty at the start.
    EXPECT_TRUE(Html::SkippedSavedSearchesText().isEmpty());
}

} // namespace
