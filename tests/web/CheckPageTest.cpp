// The check-table index page of a kind and area.
#include <QDir>

#include "ClassicFixture.h"
#include "core/config/HpGeneralSetting.h"
#include "web/station/HtmlStation.h"

namespace {

using namespace WebTest;

// Builds the check-table index page from cached lines, stations and featured categories plus
// database rows, then searches the written text for cells, links and fillers. SetUp leaves the run
// state at the public page of kind 0, and tests change the caches, tables or area before calling
// page(), which generates the page anew and reads it back. Cache and table have to describe the
// same stations or categories, since the tests fill both where a link depends on them.
class CheckPageTest : public ClassicFixture {
protected:
    void SetUp() override {
        // The base SetUp has to come first: it loads the website settings and names that the lines
        // below then override.
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        HpGeneralSetting.Visible = {true, true, true, true, true};
        ConfigSetting.Ensen.clear();
        ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("渋<谷"), QString(), 1}, EkiItem{}}, QStringLiteral("山手線"), QString(), 10};
        ConfigSetting.Ensen << EnsenItem{};
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示) VALUES (10, 1, '渋<谷', True)"));
        area(false, 0);
    }
    // Sets the fields that distinguish a public from a member run together, so that audience,
    // prefix and MemberRun cannot contradict each other. It writes nothing itself; the next page()
    // call uses the state.
    void area(bool member, std::int16_t kind) {
        Html::RunState& r = Html::Run();
        r.RunKind = kind;
        r.MemberRun = member;
        r.RunAudience = member ? 1 : 0;
        r.MemberListPrefix = member ? QStringLiteral("../") : QString();
        r.NextUpdateText = QStringLiteral("false");
    }
    // Replaces the cached categories of kind 0 with 特選1, 特選2 and so on, linked to toku1, toku2 and
    // so on. The database table is left alone.
    void featured(int count) {
        ConfigSetting.Tokusen[0].Items.clear();
        for (int n = 1; n <= count; ++n)
            ConfigSetting.Tokusen[0].Items << TokuItem{n, QStringLiteral("特選") + QString::number(n), QStringLiteral("toku") + QString::number(n), false};
    }
    // The order value doubles as the record number, so each search in a test needs its own. The
    // rows are for kind 0 and marked both published and visible.
    void savedSearch(int order, const QString& name, const QString& file) {
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示) "
                                  "VALUES (?, True, 0, ?, ?, ?, True, True)"),
                   {order, order, name, file});
    }
    // The argument only picks which file is read back. What gets written depends on the run state,
    // so page(true) needs area(true, ...) before it.
    QString page(bool member = false) {
        Html::ChkMakeHtml();
        return pageText(member ? QStringLiteral("Html/kaiin/bukken_chk2.html") : QStringLiteral("Html/bukken_chk.html"));
    }
};

TEST_F(CheckPageTest, EveryStationAndSubKindIsACell) {
    const QString text = page();
    EXPECT_TRUE(text.contains(QStringLiteral("            <td class=\"single\"><a href=\"10-1s.html\" title=\"山手線 渋&lt;谷 単身\" target=\"_self\">単身</a></td>\r\n"
                                             "            <td class=\"family\"><a href=\"10-1f.html\" title=\"山手線 渋&lt;谷 ファミリー\" target=\"_self\">ファミリー</a></td>\r\n")));
    // a gap of the cache (an unused station or line entry) gets no block, row or link:
    // the station run writes no page for it
    EXPECT_FALSE(text.contains(QStringLiteral("Train10-0")));
    EXPECT_FALSE(text.contains(QStringLiteral("10-0s.html")));
    EXPECT_FALSE(text.contains(QStringLiteral("Train0\"")));
    EXPECT_EQ(text.count(QStringLiteral("<div class=\"area-block\"><a name=\"Train")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<title>物件一覧表 ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
}

TEST_F(CheckPageTest, FeaturedRowsAndFiller) {
    const QString filler = QStringLiteral("<td class=\"tokueven\" colspan=\"1\">　</td>");
    // A row holds two cells and starts with a tokuodd one, so counting those counts the rows.
    // Three categories give two rows, with a filler closing the second; four fill both rows, and
    // none gives no table at all.
    const struct {
        int count;
        int rows;
        bool filler;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, false}, {3, 2, true}, {4, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        featured(c.count);
        const QString text = page();
        EXPECT_EQ(text.contains(QStringLiteral("class=\"toku-table\"")), c.count > 0);
        EXPECT_EQ(occurrences(text, QStringLiteral("<td colspan=\"1\" class=\"tokuodd\">")), c.rows);
        EXPECT_EQ(text.contains(filler), c.filler);
        if (c.count > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral("<td colspan=\"1\" class=\"tokuodd\"><a href=\"toku1.html\" target=\"_self\">特選1</a></td>")));
        }
    }
}

// A category links the page the featured lists write for it: names two rows share and a
// lone empty name take the run's "tokusen" names, in the table's order.
TEST_F(CheckPageTest, FeaturedLinksTakeThePageNamesOfTheRun) {
    ConfigSetting.Tokusen[0].Items.clear();
    // Only replaced names use up a number: pet keeps its own name between the two osusume rows, so
    // the second osusume is 302 and not 303.
    const struct {
        const char* file;
        const char* link;
    } cases[] = {{"osusume", "tokusen301"}, {"pet", "pet"}, {"osusume", "tokusen302"}, {"", "tokusen303"}};
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        const QString name = QStringLiteral("特選") + QString::number(n);
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, ファイル名, HP表示, 切替フラグ, 表示順番) VALUES (?, ?, ?, True, 0, ?)"),
                   {n, name, QString::fromUtf8(c.file), n});
        // The cache gets the same number, name and file as the table row, so both sources describe
        // one category.
        ConfigSetting.Tokusen[0].Items << TokuItem{n, name, QString::fromUtf8(c.file), true};
    }
    const QString text = page();
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ++n;
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"") + QString::fromUtf8(c.link) + QStringLiteral(".html\" target=\"_self\">特選")
                                  + QString::number(n) + QStringLiteral("</a>")))
            << text.toStdString();
    }
}

TEST_F(CheckPageTest, SavedSearchBlockAndLinkTableAgree) {
    Html::Run().ShowSearchLink = false;  // left by an earlier run
    EXPECT_FALSE(page().contains(QStringLiteral("href=\"#Search\"")));
    // The line break in the stored file name must not reach the link, which is expected as
    // ekichika.html, while the angle brackets in the display name are escaped in both title and
    // text.
    savedSearch(1, QStringLiteral("駅近<物件>"), QStringLiteral("ekichika\r\n"));
    savedSearch(2, QStringLiteral("ペット"), QStringLiteral("pet"));
    savedSearch(3, QStringLiteral("広い"), QStringLiteral("wide"));
    const QString text = page();
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"#Search\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<h3><a name=\"Search\" id=\"Search\">検索条件物件</a></h3>")));
    EXPECT_TRUE(text.contains(QStringLiteral("          <tr>\r\n\r\n            <td class=\"tokuodd\" colspan=\"1\"><a href=\"ekichika.html\" "
                                             "target=\"_self\" title=\"駅近&lt;物件&gt;\">駅近&lt;物件&gt;</a></td>\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td colspan=\"1\" class=\"tokueven\">　</td>")));  // three: filler
    // The opposite leftover: the flag is on but the table is empty. The link must follow the saved
    // searches found in this run, not the flag's old value.
    Html::Run().ShowSearchLink = true;
    db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
    EXPECT_FALSE(page().contains(QStringLiteral("href=\"#Search\"")));
}

TEST_F(CheckPageTest, MemberPage) {
    savedSearch(1, QStringLiteral("ペット"), QStringLiteral("pet"));
    // Has to precede page(true), because SetUp left the state at the public run.
    area(true, 0);
    const QString text = page(true);
    EXPECT_TRUE(text.contains(QStringLiteral("検索条件物件（会員用）</a></h3>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<link href=\"k_kaiin_bukken.css\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"../option/k_kaiin_pic_bukenichiran")));
}

} // namespace
