// The head and the end of a design preview's station list page: keywords by kind and
// list, breadcrumb and tabs, the search form, paging, licence keys, and the page put
// in place only by the end.
#include <gtest/gtest.h>

#include <QFile>

#include "WebFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextCodec.h"
#include "web/Html.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

// The two templates feed a pair of calls that build one page: MakePreviewListHeader starts it and
// returns the head text, MakePreviewListFooter completes it and puts it in place. Both work on the
// state behind Html::Run(), where the fixture sets the path, the title and the kind of run, so the
// header has to be called first. The tests check the returned head, the finished file or both.
// Bars between the keys let an expected string pin down the text of a single key.
const QString kHead = QStringLiteral(
    "<meta name=\"keywords\" content=\"[[ %KeyWords% ]]\"><meta name=\"description\" content=\"[[ %Description% ]]\">"
    "<h1>[[ %見出し% ]]</h1>[[ %ページ履歴リンク% ]]|[[ %カテゴリ別一覧リンク画像% ]]|[[ %タブ切替連動% ]]|[[ %免許% ]]|"
    "<img src=\"cdata/a.gif\">");
// The image has another name than the one in the head, so the changes to the cdata/ prefix can be
// checked separately for each end.
const QString kFoot = QStringLiteral("[[ %ページ履歴リンク% ]]|[[ %免許% ]]|<img src=\"cdata/b.gif\">");

// Supplies a complete station list run, so that a test changes only the settings it is about.
class PreviewListParts : public WebTest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html")));
        ConfigSetting.Company = QStringLiteral("青空不動産");
        ConfigSetting.License = QStringLiteral("知事(1)第123号");
        ConfigSetting.StationNm = QStringLiteral("駅");
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        // Every record of the three kinds gets the same links, so a test may switch RunKind or
        // RunAudience without further preparation.
        for (auto* records : {&HpKyojyu, &HpJigyo, &HpChusya})
            for (HpPageSetting& p : *records) {
                p.Top = {QStringLiteral("トップ"), QString(), QStringLiteral("_self")};
                p.Ichiran = {QStringLiteral("一覧"), QString(), QStringLiteral("_top")};
            }
        Html::RunState& r = Html::Run();
        // The path has no extension; page() reads the finished file under the same name with .html
        // added.
        r.PagePathBase = folder.path(QStringLiteral("Html/PreviewEnsenList"));
        r.PageTitle = QStringLiteral("マンション物件情報");
        r.StationRun = 1;
        r.ListShown = true;
    }
    // A missing page gives the text (none) instead of an error, so a failed comparison shows
    // plainly that no file was there.
    QString page() const {
        QFile f(folder.path(QStringLiteral("Html/PreviewEnsenList.html")));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QStringLiteral("(none)");
    }
    // Runs the pair in the required order. The returned head is kept because it differs from the
    // head in the file, where the licence key is still unfilled.
    QString writePage() {
        const QString head = Html::MakePreviewListHeader(kHead, 0, 0, 0);
        Html::MakePreviewListFooter(kFoot, Html::RunPageSetting(), 0, 0);
        return head;
    }
};

TEST_F(PreviewListParts, KeywordsByKindAndList) {
    // Only the first list gets an item. The featured case of kind 1 therefore finds nothing and
    // falls back to the line and station keywords.
    ConfigSetting.Tokusen[0].Items = {TokuItem{3, QStringLiteral("オーナー's")}};
    // hideEdition 1 removes the closing words: 賃貸 for residential, the item names 店舗 and 事務所 for
    // business. Parking keeps 賃貸 and 駐車場 even then.
    const struct {
        const char* name;
        int kind, group, hideEdition;
        QString keywords, description;
    } cases[] = {
        {"residential", 0, 0, 0, QStringLiteral("XXXXX線,XXXXX駅,不動産,賃貸"), QStringLiteral("XXXXX線 XXXXX駅物件の")},
        {"no edition word", 0, 0, 1, QStringLiteral("XXXXX線,XXXXX駅,不動産"), QStringLiteral("XXXXX線 XXXXX駅物件の")},
        {"business", 1, 0, 0, QStringLiteral("XXXXX線,XXXXX駅,不動産,店舗,事務所"), QStringLiteral("XXXXX線 XXXXX駅物件の")},
        {"parking", 2, 0, 1, QStringLiteral("XXXXX線,XXXXX駅,不動産,賃貸,駐車場"), QStringLiteral("XXXXX線 XXXXX駅物件の")},
        {"featured", 0, 5, 0, QStringLiteral("オーナー's,不動産,賃貸"), QStringLiteral("オーナー's物件の")},
        {"featured list empty", 1, 5, 1, QStringLiteral("XXXXX線,XXXXX駅,不動産"), QStringLiteral("XXXXX線 XXXXX駅物件の")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Html::Run().RunKind = std::int16_t(c.kind);
        Html::Run().ListGroup = c.group;
        Html::Run().NoEditionWord = std::int16_t(c.hideEdition);
        const QString head = writePage();
        // The expected text goes through the same attribute escaping as the page, which matters
        // for the apostrophe in the featured name.
        EXPECT_TRUE(head.contains(QStringLiteral("content=\"") + HtmlEscape::HtmlAttr(c.keywords) + u'"')) << head.toStdString();
        EXPECT_TRUE(head.contains(HtmlEscape::HtmlAttr(c.description + QStringLiteral("不動産物件情報は青空不動産にお任せください。"))))
            << head.toStdString();
    }
}

TEST_F(PreviewListParts, BreadcrumbTabsAndLicenceKeys) {
    const QString head = writePage();
    const QString file = page();
    const QString crumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"#\" title=\"トップ\" target=\"_self\">トップ</a>&nbsp;&gt;&nbsp;"
                                         "<a href=\"#\" title=\"一覧\" target=\"_top\">一覧</a>&nbsp;&gt;&nbsp;");
    EXPECT_TRUE(file.contains(crumb)) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("<li class=\"menu01_current\"><a href=\"#\" title=\"マンション物件情報を表示します。\">駅別一覧</a></li>")))
        << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("|option/images/list_back_top01.gif|")));
    // The licence key stays in the written head and is filled in the returned one; the end fills it.
    EXPECT_TRUE(head.contains(QStringLiteral("|知事(1)第123号|")));
    // Head and foot both contain the key. One key left over and one licence number in the file add
    // up to the two places.
    EXPECT_EQ(file.count(QStringLiteral("[[ %免許% ]]")), 1);
    EXPECT_EQ(file.count(QStringLiteral("知事(1)第123号")), 1);
    EXPECT_TRUE(file.contains(QStringLiteral("<img src=\"cdata/a.gif\">")));  // no search script: kept

    HpKyojyu[0].BreadcrumbStation = 1;
    // The tab caption is built from StationNm: 駅 gave 駅別一覧 above, and an empty name is expected to
    // give 帯一覧.
    ConfigSetting.StationNm.clear();
    writePage();
    EXPECT_TRUE(page().contains(QStringLiteral("&gt;&nbsp;マンション物件情報")));
    EXPECT_TRUE(page().contains(QStringLiteral("\">帯一覧</a></li>")));
}

TEST_F(PreviewListParts, SearchFormPagingAndDataPrefix) {
    // On a search result page the cdata/ prefix goes from both images, and a member page puts ../
    // in its place. On a station page of a search kind the head keeps its prefix and only the foot
    // loses it.
    const struct {
        const char* name;
        int audience;
        bool searchList;
        bool form;
        const char* headImage;
        const char* footImage;
    } cases[] = {
        {"search result page, public", 0, true, true, "<img src=\"a.gif\">", "<img src=\"b.gif\">"},
        {"search result page, member", 1, true, true, "<img src=\"../a.gif\">", "<img src=\"../b.gif\">"},
        {"station page of a search kind", 0, false, false, "<img src=\"cdata/a.gif\">", "<img src=\"b.gif\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All residential records are changed because the cases switch between the public and the
        // member audience.
        for (HpPageSetting& p : HpKyojyu) {
            p.SearchCgi = 1;
            p.PageCutFlg = 1;
        }
        Html::Run().RunAudience = std::int16_t(c.audience);
        Html::Run().SearchList = c.searchList;
        writePage();
        const QString file = page();
        EXPECT_EQ(file.contains(QStringLiteral("<form method=\"get\" name=\"data\" action=\"list.cgi\">")), c.form);
        EXPECT_TRUE(file.contains(QString::fromUtf8(c.headImage))) << file.toStdString();
        EXPECT_TRUE(file.contains(QString::fromUtf8(c.footImage))) << file.toStdString();
        // The two paging blocks differ in indentation, three blanks before the span here and four
        // in the next check, so each check can match only its own block.
        EXPECT_TRUE(file.contains(QStringLiteral("<div class=\"paging\">\r\n   <span class=\"red\">1</span>ページ中")));
        EXPECT_TRUE(file.contains(QStringLiteral("  <div class=\"paging\">\r\n    <span class=\"red\">1</span>ページ中")));
    }
}

TEST_F(PreviewListParts, CellTextOfOneOrTwoFields) {
    // The row's station is 渋谷 while the calls below ask for XXXXXX, so the station test never
    // finds a match.
    addLive(9, QVariantMap{{QStringLiteral("駅名"), QStringLiteral("渋谷")}});
    selectRow(9);
    const QString rent = QStringLiteral("<span class=\"yachin\">￥X,XXXX</span>");
    EXPECT_EQ(Html::GetPreviewCellText(9, QStringLiteral("XXXXXX"), QStringLiteral("賃料"), QStringLiteral("タイプ")),
              rent + QStringLiteral("<br />XXXXX"));
    // An empty first field must not leave a line break in front of the second.
    EXPECT_EQ(Html::GetPreviewCellText(9, QStringLiteral("XXXXXX"), QString(), QStringLiteral("タイプ")), QStringLiteral("XXXXX"));
    EXPECT_EQ(Html::GetPreviewCellText(9, QStringLiteral("XXXXXX"), QString(), QString()), QString());
    // 沿線 of another station: empty on a station page, shown on an area page.
    EXPECT_EQ(Html::GetPreviewCellText(9, QStringLiteral("XXXXXX"), QStringLiteral("沿線"), QString()), QString());
    // With StationRun 0 the same row and the same arguments give the line's placeholder instead of
    // an empty cell.
    Html::Run().StationRun = 0;
    EXPECT_EQ(Html::GetPreviewCellText(9, QStringLiteral("XXXXXX"), QStringLiteral("沿線"), QString()), QStringLiteral("XXXXX"));
}

TEST_F(PreviewListParts, ThePageIsPutInPlaceByTheEndOnly) {
    // Stands for the page of an earlier preview; its content shows when the file is replaced.
    QFile old(folder.path(QStringLiteral("Html/PreviewEnsenList.html")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the text to disk, so page() can read it back below.
    old.close();
    Html::MakePreviewListHeader(kHead, -1, 0, 1);
    // The head has been produced at this point, yet a reader must still find the complete earlier
    // page and not half of the new one.
    EXPECT_EQ(page(), QStringLiteral("old"));
    Html::MakePreviewListFooter(kFoot, Html::RunPageSetting(), -1, 0);
    EXPECT_TRUE(page().contains(QStringLiteral("    <div id=\"station-box\">")));
    EXPECT_TRUE(page().contains(QStringLiteral("          </tbody>\r\n        </table>")));
}

} // namespace
