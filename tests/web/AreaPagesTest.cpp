// The area list site runs of both designs: the area index page, its table and the pages of
// every area and sub-kind.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AreaFixture.h"
#include "SavedSearchBlockEnd.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/db/Recordset.h"
#include "web/Html.h"
#include "web/area/HtmlArea.h"
#include "web/detail/HtmlDetail.h"

namespace {

using namespace WebTest;

using AreaPagesTest = AreaFixture;

// Follows three properties into the index table and the list pages. Area 1 counts properties 1 and
// 2, which gives 2件, and area 2 counts property 1 through its second station, which gives 1件. Area
// 3 is hidden and must not appear in the table, whatever ListNoMake says.
TEST_F(AreaPagesTest, AreaTableRowsCellsAndPages) {
    property(1, 1, 3);  // first pair in area 1, second in area 2
    property(2, 1, 2);  // both pairs in area 1: listed once
    property(3, 4);     // area 3, hidden
    for (std::int16_t noMake : {0, 1}) {
        SCOPED_TRACE(noMake);
        HpGeneralSetting.ListNoMake = noMake;
        // The round with 0 writes this page, so it is removed first; otherwise the round with 1
        // would find the old one.
        QFile::remove(folder.path(QStringLiteral("Html/area-3s.html")));
        run();
        const QString text = index();
        EXPECT_TRUE(text.contains(QStringLiteral("        <h2>エリア別一覧</h2>\r\n")));
        // The area name holds angle brackets and must be escaped both in the heading cell and in
        // the link title. The family cell has no property behind it and so carries neither link
        // nor count.
        EXPECT_TRUE(text.contains(QStringLiteral("            <tr>\r\n              <td class=\"ichititle\"><strong>北&lt;区&gt;</strong></td>\r\n"
                                                 "              <td class=\"single\"><a href=\"area-1s.html\" target=\"_self\" "
                                                 "title=\"北&lt;区&gt;&nbsp;単身\">単身</a>（2件）</td>\r\n"
                                                 "              <td class=\"family\">ファミリー</td>\r\n          </tr>\r\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("title=\"南区&nbsp;単身\">単身</a>（1件）</td>")));
        EXPECT_FALSE(text.contains(QStringLiteral("西区")));
        EXPECT_EQ(listed(QStringLiteral("Html/area-1s.html")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(listed(QStringLiteral("Html/area-2s.html")), QStringList{QStringLiteral("1")});
        // A page is written even for a shown area and sub-kind without properties.
        EXPECT_TRUE(exists(QStringLiteral("Html/area-2f.html")));
        // ListNoMake decides about the pages of a hidden area: with 0 they are written although no
        // table row links to them, with 1 they are left out.
        EXPECT_EQ(exists(QStringLiteral("Html/area-3s.html")), noMake == 0);
        EXPECT_TRUE(pageText(QStringLiteral("Html/area-1s.html")).contains(QStringLiteral("単身・北&lt;区&gt;物件情報")));
    }
}

// The run leaves the list base query of its last page for the search-script data writer:
// over the live table alone, it finds that page's properties by any of their three stations.
TEST_F(AreaPagesTest, LastPageLeavesItsListBaseQuery) {
    // Family properties: the last page made is area 3's family page.
    const QVariantMap family{{QStringLiteral("種目コード"), QStringLiteral("11")}};
    property(1, 4, 0, family);  // area 3 by its first station
    property(2, 1, 4, family);  // area 3 by its second
    property(3, 1, 0, family);  // area 1 only
    property(4, 4);             // area 3, single
    run();
    const QString base = Html::Run().LiveTableSql;
    ASSERT_TRUE(base.startsWith(QStringLiteral("SELECT * FROM T_取扱物件 INNER JOIN エリア駅 ON "))) << base.toStdString();
    // The area number stands in the text as 3 and not as a parameter, so the query can be run
    // later on its own.
    EXPECT_TRUE(base.endsWith(QStringLiteral(" AND エリア番号=3 AND 物件分類<>3 AND HP公開=True"))) << base.toStdString();
    // An area run has no single railway line, which is marked by -1.
    EXPECT_EQ(Html::Run().TrainNo, -1);
    QStringList found;
    // The base ends inside its WHERE clause, so an ORDER BY can simply be appended. Property 3
    // drops out by its area and property 4 by its sub-kind, which leaves 1 and 2.
    for (ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" ORDER BY T_取扱物件.物件番号")); !rs.eof(); rs.moveNext())
        found << rs[u"物件番号"].text();
    EXPECT_EQ(found, (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << base.toStdString();
}

TEST_F(AreaPagesTest, ARowShowsTheAccessOfTheStationInTheArea) {
    // The list columns of kind 0 are replaced by a single one that pairs station name and walking
    // time, so that the access shown in a row can be read from one cell.
    db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ WHERE 種別No=0"));
    db.execute(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No, 特選No, 切替フラグ, 表示項目名, 項目) VALUES (0, -1, 0, '駅/徒歩', '駅名/徒歩')"));
    Html::SetAppearString();
    // First access 駅1 / 10 min (area 1), second 駅3 / 3 min (area 2).
    property(1, 1, 3, {{QStringLiteral("徒歩"), 10}, {QStringLiteral("徒歩2"), 3}});
    run();
    // The same property stands on both pages, and each page must show the station that brought it
    // there, not simply the first one.
    const struct {
        const char* page;
        const char* cell;
    } cases[] = {
        {"Html/area-1s.html", "駅1<br />10分"},
        {"Html/area-2s.html", "駅3<br />3分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QString text = pageText(QString::fromUtf8(c.page));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cell))) << text.toStdString();
    }
}

// Puts one property of each publication class at the stations of area 1 and then runs both
// designs, for visitors and for members, over the same rows. The table lists what the single cell
// must count for each combination of settings.
TEST_F(AreaPagesTest, ListedClassesKindsAndPublication) {
    property(1, 1);
    property(2, 1, 0, {{QStringLiteral("公開オプション"), 2}});   // members only
    property(3, 1, 0, {{QStringLiteral("公開オプション"), 3}});   // rough publication
    property(4, 1, 0, {{QStringLiteral("物件分類"), 3}});         // held room: never listed
    property(5, 1, 0, {{QStringLiteral("HP公開"), false}});
    property(6, 1, 0, {{QStringLiteral("種目コード"), QStringLiteral("01")}});  // family
    // Properties 7 and 8 come from tables other than the live one, so the list has to draw on all
    // three.
    addHeld(7, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 2}, {QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true},
                {QStringLiteral("公開オプション"), 0}, {QStringLiteral("種目コード"), QStringLiteral("10")}});
    addProperty(QStringLiteral("T_不要物件"), 8, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 2}, {QStringLiteral("種別"), 0},
                                              {QStringLiteral("HP公開"), true}, {QStringLiteral("物件分類"), 2}, {QStringLiteral("公開オプション"), 0},
                                              {QStringLiteral("種目コード"), QStringLiteral("10")}});
    // A visitor run counts 1, 7 and 8; SeigenSet 1 adds the rough-published 3 in the classic
    // design. A member run adds the members-only 2, and KaiinOnly narrows it to that one alone.
    const struct {
        bool member;
        std::int16_t seigen, kaiinOnly;
        bool templateDesign;
        QStringList single;
    } cases[] = {
        {false, 0, 0, false, {"1", "7", "8"}},
        {false, 1, 0, false, {"1", "3", "7", "8"}},
        {true, 0, 1, false, {"2"}},
        {true, 0, 0, false, {"1", "2", "7", "8"}},
        {false, 1, 0, true, {"1", "7", "8"}},   // the template design ignores SeigenSet
        {true, 1, 1, true, {"2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << c.seigen << c.kaiinOnly << c.templateDesign);
        // Slot 1 holds the member settings and slot 0 those of the public pages.
        HpKyojyu[c.member ? 1 : 0].SeigenSet = c.seigen;
        HpGeneralSetting.KaiinOnly = c.kaiinOnly;
        if (c.templateDesign)
            Html::MakeAreaHtmlCT(c.member, 0, QStringLiteral("false"), false);
        else
            run(c.member);
        const QString folderName = c.member ? QStringLiteral("Html/kaiin/") : QStringLiteral("Html/");
        // The contracted property 8 and the rough-published 3 are counted but have no detail link.
        QStringList got = listed(folderName + QStringLiteral("area-1s.html"));
        // Sorted because the order of the rows is not the point here; the expected numbers are
        // written in ascending order.
        got.sort();
        // The links expected are the counted numbers without 8 and 3: {1, 3, 7, 8} leaves {1, 7}.
        QStringList linked = c.single;
        linked.removeAll(QStringLiteral("8"));
        linked.removeAll(QStringLiteral("3"));
        EXPECT_EQ(got, linked);
        // The count uses the full list, so it may be higher than the number of links: four counted
        // against two linked in the second case.
        EXPECT_TRUE(index(c.member).contains(QStringLiteral("単身</a>（%1件）").arg(c.single.size()))) << index(c.member).toStdString();
        // Property 6 is public and is the family one, so it vanishes when a member run is limited
        // to members-only properties.
        EXPECT_EQ(listed(folderName + QStringLiteral("area-1f.html")), c.member && c.kaiinOnly ? QStringList() : QStringList{"6"});
    }
}

TEST_F(AreaPagesTest, QueryJoinsFeesOnlyWhenNamedAndBindsTheArea) {
    property(1, 1, 3, {{QStringLiteral("賃料"), 50000}});
    const QString where = QStringLiteral("公開オプション=0 AND 種別=0 AND 物件分類<>3 AND HP公開=True ");
    for (const bool fees : {false, true}) {
        SCOPED_TRACE(fees);
        // Naming one fee column, 諸費用名1, is enough to bring the fee queries into the SQL; without
        // it they must stay out.
        const QString fields = fees ? QStringLiteral("T_取扱物件.物件番号,T_取扱物件.賃料,諸費用名1") : QStringLiteral("T_取扱物件.物件番号,T_取扱物件.賃料");
        QVariantList params;
        const QString sql = Html::MakeAreaSql(where, 2, fields, QStringLiteral("[賃料] ASC"), params);
        EXPECT_EQ(sql.contains(QStringLiteral("Q_取扱物件諸費用4")), fees);
        EXPECT_EQ(sql.contains(QStringLiteral("Q_不要物件諸費用4")), fees);
        // The number of bound values is the same with and without the fee queries.
        EXPECT_EQ(params.size(), 12);
        // The values are bound by position, so params has to go along with exactly the SQL that
        // filled it.
        ldb::Recordset rs = db.openRecordset(sql + QStringLiteral(" ORDER BY [賃料] ASC"), ldb::RecordsetKind::Snapshot, ldb::ReadOnly, params);
        ASSERT_FALSE(rs.eof());
        // Area 2 was asked for. The first station of the property lies in area 1, so the access
        // must come from its second pair, 駅3.
        EXPECT_EQ(rs[u"対象駅"].text(), QStringLiteral("駅3"));  // the access of its pair in the area
        rs.close();
    }
}

TEST_F(AreaPagesTest, IndexPageHeadNavigationAndMemberRun) {
    // These settings switch on the optional parts of the index page: the registration block for
    // visitors and the link to the parking area list.
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    ConfigSetting.MemberText[0] = QStringLiteral("会員<登録>");
    // Text, address and target of the link, in the order in which they reappear in the anchor
    // checked below.
    HpChusya[0].AreaIchiran = {QStringLiteral("駐車場エリア"), QStringLiteral("p_area.html"), QStringLiteral("_top")};
    run(false, 0, false, QString());
    const QString text = index();
    EXPECT_TRUE(text.contains(QStringLiteral("<link href=\"k_bukken.css\" rel=\"stylesheet\" type=\"text/css\" />")));
    EXPECT_TRUE(text.contains(QStringLiteral("<script type=\"text/javascript\" src=\"option/koushinyotei.js\"></script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<script type=\"text/javascript\" src=\"option/js/menu.js\"></script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>緑町不動産 エリア別一覧</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"option/k_pic_areaichiran.gif\" alt=\"物件一覧表\" />")));
    EXPECT_TRUE(text.contains(QStringLiteral("        <p>\r\n        <a href=\"p_area.html\" target=\"_top\">駐車場エリア</a>\r\n        </p>")));
    // The member text is escaped like any other value, although it is a setting.
    EXPECT_TRUE(text.contains(QStringLiteral("        会員&lt;登録&gt;<br />")));
    // The public index leads to the member index, which lies one folder down under its own name.
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"kaiin/area2.html\">クリック</a>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</html>\r\n")));

    // The member page sits in Html/kaiin, so its script paths climb one level. It takes another
    // style sheet, marks its heading and drops the registration block, which makes no sense for a
    // reader who is already a member.
    run(true);
    const QString member = index(true);
    EXPECT_TRUE(member.contains(QStringLiteral("<link href=\"k_kaiin_bukken.css\"")));
    EXPECT_TRUE(member.contains(QStringLiteral("src=\"../option/js/jquery.js\"")));
    EXPECT_FALSE(member.contains(QStringLiteral("koushinyotei.js")));
    EXPECT_TRUE(member.contains(QStringLiteral("<h2>エリア別一覧（会員用）</h2>")));
    EXPECT_FALSE(member.contains(QStringLiteral("登録はこちらから")));
    // Unlike the index page, the list pages keep their file name in the member folder.
    EXPECT_TRUE(exists(QStringLiteral("Html/kaiin/area-1s.html")));
}

// Three runs over one property: a full one, one limited to updates while nothing has changed, and
// another such run after a change. What is rewritten and what is left alone shows how far the
// limit reaches.
TEST_F(AreaPagesTest, SearchScriptLinksAndUpdatedOnlyRun) {
    property(1, 1);
    addMap(1, false);
    MapSetting.Area = QStringLiteral("MAPPLE");
    HpGeneralSetting.UseGoogleMap = 1;
    HpKyojyu[0].PicMake = 4;
    QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    run();
    // Unchanged since that output: the list page stays, the cell is written anew.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=0"));
    // Overwritten with a marker, so any rewriting of the page would show.
    touch(QStringLiteral("Html/area-1s.html"), "kept");
    // From here on the index cell has to link to the search script instead of the static page.
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.Domain = QStringLiteral("https://example.jp");
    // Removed, so that finding it later proves that the second run wrote it.
    QFile::remove(folder.path(QStringLiteral("Html/area-1s-gl.html")));
    run(false, 0, true);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/area-1s.html")), QByteArray("kept"));
    EXPECT_TRUE(exists(QStringLiteral("Html/area-1s-gl.html")));  // the map page is written all the same
    // The ampersands between the script's arguments are escaped inside the attribute, and the page
    // is named without its extension.
    EXPECT_TRUE(index().contains(QStringLiteral("<a href=\"https://example.jp/list.cgi?soft=1&amp;member=0&amp;i=area-1s\"")))
        << index().toStdString();
    // A change in the area rebuilds it.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=-1"));
    // Back to static pages; the changed flag set above must now have the list rebuilt and the
    // marker replaced.
    HpKyojyu[0].SearchCgi = 0;
    run(false, 0, true);
    EXPECT_NE(fileBytes(QStringLiteral("Html/area-1s.html")), QByteArray("kept"));
}

// TokuPosition places the two extra blocks: 1 puts them before the area table, 0 after it, and 2
// leaves them out. With 0 the designs differ: the classic one ends the area box between the
// featured block and the saved searches, the template one after both.
TEST_F(AreaPagesTest, FeaturedAndSavedSearchBlocksByTokuPosition) {
    // The code is 200 characters long with just the first one set, and the featured entry inserted
    // next has number 0.
    property(1, 1, 0, {{QStringLiteral("特選コード"), QStringLiteral("1") + QString(199, u'0')}});
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 0, '駅近', 'eki', True, 0)"));
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                              "VALUES (1, True, 'SELECT * FROM T_取扱物件 WHERE 賃料>=0', 0, 1, '全部', 'all', True, True, 1)"));
    HpGeneralSetting.SearchList = 1;
    // The area box closes with four blanks and "</div>" (the saved-search block ends
    // without a line break, so the line may start right after it).
    static const QRegularExpression boxEnd(QStringLiteral("(?<! )    </div>\r\n"));
    const struct {
        std::int16_t position;
        bool templateDesign;
        const char* order;  // F featured, S saved searches, T area table, E the area box's end
    } cases[] = {{1, false, "FSTE"}, {0, false, "TFES"}, {2, false, "TE"}, {1, true, "FSTE"}, {0, true, "TFSE"}, {2, true, "TE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << c.templateDesign);
        HpKyojyu[0].TokuPosition = c.position;
        // An earlier case leaves this page behind, and position 2 must be shown not to write it.
        QFile::remove(folder.path(QStringLiteral("Html/area_eki.html")));
        if (c.templateDesign)
            Html::MakeAreaHtmlCT(false, 0, QStringLiteral("false"), false);
        else
            run();
        const QString text = index();
        const qsizetype table = text.indexOf(QStringLiteral("class=\"area-table\""));
        const qsizetype featured = text.indexOf(QStringLiteral("<a name=\"Toku\""));
        const qsizetype search = text.indexOf(QStringLiteral("<a name=\"Search\""));
        // The search starts at the table, so a closing tag further up the page cannot be taken for
        // the end of this box.
        const qsizetype end = boxEnd.match(text, table).capturedStart();
        // Collects each landmark with its offset in the page; the two optional blocks are added
        // when they are present.
        QList<QPair<qsizetype, QChar>> found{{table, u'T'}, {end, u'E'}};
        if (featured >= 0)
            found << qMakePair(featured, QChar(u'F'));
        if (search >= 0)
            found << qMakePair(search, QChar(u'S'));
        // Sorted by offset, the letters spell the order of the page: F at 900, S at 1200, T at
        // 1500 and E at 2000 would read "FSTE".
        std::sort(found.begin(), found.end());
        QString order;
        for (const auto& f : found)
            order += f.second;
        EXPECT_EQ(order, QString::fromUtf8(c.order)) << text.toStdString();
        EXPECT_EQ(exists(QStringLiteral("Html/area_eki.html")), c.position != 2);
        // Position 2 hides the saved-search block on the index page but does not stop its pages
        // from being made.
        EXPECT_TRUE(exists(QStringLiteral("Html/area_all.html")));  // the saved-search pages always
    }
}

// Needs one featured entry and one saved search, so that the block is on the page at all.
TEST_F(AreaPagesTest, TheSavedSearchBlockEndsItsLastLine) {
    property(1, 1, 0, {{QStringLiteral("特選コード"), QStringLiteral("1") + QString(199, u'0')}});
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 0, '駅近', 'eki', True, 0)"));
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                              "VALUES (1, True, 'SELECT * FROM T_取扱物件 WHERE 賃料>=0', 0, 1, '全部', 'all', True, True, 1)"));
    HpGeneralSetting.SearchList = 1;
    // The shared check gets a way to build the page: the flag it passes picks the design, and the
    // index text goes back to it.
    WebTest::expectTheSavedSearchBlockEndsItsLine([this](bool templateDesign) {
        if (templateDesign)
            Html::MakeAreaHtmlCT(false, 0, QStringLiteral("false"), false);
        else
            run();
        return index();
    });
}

// The index page may only be replaced by a finished run, or its table would link to lists that
// were never made.
TEST_F(AreaPagesTest, AStopKeepsThePreviousIndexPage) {
    property(1, 1);
    // Stands for the page of an earlier run; its content shows whether the stopped run touched it.
    touch(QStringLiteral("Html/area.html"), "previous");
    // The flag set while area 2's single list is written ends the run at the next check.
    StopAtFile stop(QStringLiteral("area-2s.html"));
    // Html keeps the pointer until TearDown clears it, so it must be set after the object exists
    // and before the run starts.
    Html::SetDetailRunStatus(&stop);
    run();
    EXPECT_EQ(fileBytes(QStringLiteral("Html/area.html")), QByteArray("previous"));
    // The page being written when the flag goes up is still completed; the following one, area 2's
    // family page, is not begun.
    EXPECT_TRUE(exists(QStringLiteral("Html/area-2s.html")));
    EXPECT_FALSE(exists(QStringLiteral("Html/area-2f.html")));
}

// ---- template design ----

const QString kIndexHead = QStringLiteral("<html><body>\n[[ %更新日% ]]\n[[ %ページ履歴リンク% ]]\n<a href=\"[[ %トップページリンク% ]]\">トップ</a>");
// The history placeholder stands in the head and again in the foot, so the breadcrumb is filled in
// twice per page.
const QString kIndexFoot = QStringLiteral("[[ %ページ履歴リンク% ]]\n</body></html>");

// Runs the area tests' data through the template design. It writes small templates of its own, so
// the placeholders and the text around them are known.
class AreaTemplateTest : public AreaPagesTest {
protected:
    void SetUp() override {
        AreaPagesTest::SetUp();
        // Slots 0 to 7 get index templates, 0 to 5 the head and 6 and 7 the foot. Slots 8 to 23
        // get a bare history placeholder.
        for (int slot = 0; slot < 24; ++slot)
            touch(Html::DesignTemplateFile(slot).replace(u'\\', u'/'),
                  TextCodec::toCp932(slot < 8 ? (slot % 8 < 6 ? kIndexHead : kIndexFoot) : QStringLiteral("[[ %ページ履歴リンク% ]]")));
        // Reads the files written above, so it has to come after the loop.
        Html::LoadDesignTemplates();
        HpGeneralSetting.Design = 1;
        ConfigSetting.URL = QStringLiteral("http://example.jp/");
        // Both settings records get the same top link and breadcrumb text; the list links below
        // differ, so the two can be told apart in the output.
        for (HpPageSetting* s : {&HpKyojyu[0], &HpChusya[0]}) {
            s->GoTopArea = {QStringLiteral("トップ<へ>"), QStringLiteral("../index.htm"), QStringLiteral("_top")};
            s->BreadcrumbAreaText = QStringLiteral("エリア別一覧");
        }
        HpKyojyu[0].Ichiran = {QStringLiteral("物件一覧へ"), QStringLiteral("bukken.html"), QStringLiteral("_top")};
        HpChusya[0].Ichiran = {QStringLiteral("駐車場一覧"), QStringLiteral("p_bukken.html"), QStringLiteral("_top")};
    }
};

TEST_F(AreaTemplateTest, HeaderAndFooterFilledAroundTheAreaBox) {
    property(1, 1);
    Html::MakeAreaHtmlCT(false, 0, QStringLiteral("false"), false);
    const QString text = index();
    // The expected trail: the escaped top link, the page's own name as plain text, then the two
    // list links. The parking link carries a title attribute and the other does not.
    const QString crumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"../index.htm\" target=\"_top\">トップ&lt;へ&gt;</a>&nbsp;&gt;&nbsp;"
                                         "エリア別一覧<br>&nbsp ->&nbsp<a href=\"bukken.html\" target=\"_top\">物件一覧へ</a>"
                                         "<br>&nbsp ->&nbsp<a href=\"p_bukken.html\" target=\"_top\" title=\"駐車場一覧\">駐車場一覧</a>");
    // One occurrence comes from the head template and one from the foot.
    EXPECT_EQ(occurrences(text, crumb), 2) << text.toStdString();
    // Just one of the two is closed by a div directly after the links, so the two places are not
    // filled with identical text.
    EXPECT_EQ(occurrences(text, crumb + QStringLiteral("</div>")), 1);
    // No placeholder may survive, whether or not it has a value to show.
    EXPECT_FALSE(text.contains(QStringLiteral("[[ %")));
    EXPECT_TRUE(text.contains(QStringLiteral("  <div id=\"contents\">\r\n    <div id=\"area-box\">\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("area-1s.html")));
    EXPECT_TRUE(text.contains(QStringLiteral("</body></html>\r\n")));
    // The start of the document comes from the template, which has no XML declaration, so none may
    // be added.
    EXPECT_FALSE(text.contains(QStringLiteral("<?xml")));
}

} // namespace

namespace {

using namespace WebTest;

TEST_F(AreaTemplateTest, RegistrationBlockAndTopAddress) {
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    // The template design takes its registration text from entry 2, where the classic test above
    // sets entry 0.
    ConfigSetting.MemberText[2] = QStringLiteral("会員<募集>");
    // An absolute top address is kept as it is, even with an upper-case scheme. A relative one is
    // replaced by the site URL when the search script is in use, and stays relative when it is
    // not.
    const struct {
        const char* top;
        std::int16_t searchCgi;
        const char* address;
    } cases[] = {{"HTTPS://shop.example.jp/", 1, "HTTPS://shop.example.jp/"}, {"../index.htm", 1, "http://example.jp/"}, {"../index.htm", 0, "../index.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        // Just the address changes; text and target stay as the fixture set them, which is why the
        // second link below can be spelled out in full.
        HpKyojyu[0].GoTopArea.Address = QString::fromUtf8(c.top);
        HpKyojyu[0].SearchCgi = c.searchCgi;
        Html::MakeAreaHtmlCT(false, 0, QStringLiteral("false"), false);
        const QString text = index();
        // The same address must reach both the template's own link and the breadcrumb.
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"%1\">トップ</a>").arg(QString::fromUtf8(c.address))));
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"%1\" target=\"_top\">トップ&lt;へ&gt;</a>").arg(QString::fromUtf8(c.address))));
        EXPECT_TRUE(text.contains(QStringLiteral("    <br />\r\n    <div id=\"contents\">\r\n      <dd>\r\n      会員&lt;募集&gt;<br />\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"kaiin/area2.html\">クリック</a>")));
    }
    // The member run in this design leaves out the registration block too, although AttestMode and
    // RegStrMode are still on.
    Html::MakeAreaHtmlCT(true, 0, QStringLiteral("false"), false);
    const QString member = index(true);
    EXPECT_FALSE(member.contains(QStringLiteral("登録はこちらから")));
    EXPECT_TRUE(member.contains(QStringLiteral("<h2>エリア別一覧（会員用）</h2>")));
}

} // namespace
