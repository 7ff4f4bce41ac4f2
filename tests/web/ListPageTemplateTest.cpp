// The list page head and end of the template design: page names, pagers, links and
// tabs filled into the office's templates, the registration block, the search-script
// forms and what a failure leaves.
#include <QDir>

#include "ClassicFixture.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Fills small head and foot templates through Html::MakeListHeaderCT and MakeListFooterCT and
// checks the text they return or the page they write. The fixture stores the templates, loads them
// and sets one public station list in Html::Run(); the header call opens Run().ListPage and the
// footer call finishes it. Tests that need only the head take its return value and reset ListPage,
// which drops the unfinished page. With a search script in use, no list page is written and only
// the returned text matters.
const QString kHead = QStringLiteral(
    "<title>[[ %Title% ]]</title><meta name=\"keywords\" content=\"[[ %KeyWords% ]]\" />\n"
    "<meta name=\"description\" content=\"[[ %Description% ]]\" />\n[[ %更新日% ]]\n<h1>[[ %見出し% ]]</h1>\n[[ %ページ履歴リンク% ]]\n"
    "<a href=\"[[ %トップページリンク% ]]\">トップ</a><a href=\"[[ %物件一覧リンク% ]]\">一覧</a>\n<ul>\n[[ %カテゴリ別一覧リンク画像% ]]\n"
    "[[ %間取一覧リンク画像% ]]\n[[ %写真一覧リンク画像% ]]\n[[ %地図一覧リンク画像% ]]\n[[ %地域一覧リンク画像% ]]\n</ul>"
    "<img src=\"[[ %タブ切替連動% ]]\">");
// Repeats the heading, breadcrumb and top link of the head, so a finished page holds each of them
// twice. The text has no line end of its own; the page adds them.
const QString kFoot = QStringLiteral("<p>[[ %見出し% ]]</p>\n[[ %ページ履歴リンク% ]]\n<a href=\"[[ %トップページリンク% ]]\">トップ</a>\n</body></html>");

// Holds the office's templates, the page settings and the run state for a list called x, which the
// tests then change one value at a time.
class ListPageTemplateTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        // The 24 slots form three groups of eight; in each, slots 0 to 5 get the head and 6 and 7
        // the foot, so slots 6, 7, 14, 15, 22 and 23 are feet. The files are stored in CP932 and
        // must exist before LoadDesignTemplates() reads them.
        for (int slot = 0; slot < 24; ++slot)
            touch(Html::DesignTemplateFile(slot).replace(u'\\', u'/'), TextCodec::toCp932(slot % 8 < 6 ? kHead : kFoot));
        Html::LoadDesignTemplates();
        HpGeneralSetting.Design = 1;
        HpGeneralSetting.Syousai = QStringLiteral("http://example.jp/hp");
        HpGeneralSetting.Domain = QStringLiteral("http://example.jp/cgi");
        ConfigSetting.URL = QStringLiteral("http://example.jp/");
        ConfigSetting.StationNm = QStringLiteral("駅");
        // The public and the member settings start out alike. HpKyojyu[0] serves the public page
        // and HpKyojyu[1] decides how that page links to the member one, as MemberLinkForms shows.
        for (HpPageSetting* s : {&HpKyojyu[0], &HpKyojyu[1], &HpChusya[0]}) {
            s->PageCut = 20;
            s->PageCutFlg = 1;
            s->PicMake = 3;
            s->Top = {QStringLiteral("トップページ"), QStringLiteral("index.html"), QStringLiteral("_top")};
            s->Ichiran = {QStringLiteral("駅一覧へ"), QStringLiteral("bukken.html"), QStringLiteral("_self")};
            s->Touroku = {QString(), QStringLiteral("../touroku.html"), QStringLiteral("_blank")};
            s->LayoutLinkName = QStringLiteral("間取一覧");
            s->PictureLinkName = QStringLiteral("写真一覧");
            s->BreadcrumbStation = 1;
        }
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        r.StationRun = 1;
        // Becomes the anchor of the station list link, bukken.html#Train10.
        r.TrainNo = 10;
        // A base without an extension: the page number and .html are added to it. PageFileBase is
        // the same name as the links use it, without the folder.
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\x");
        r.PageFileBase = QStringLiteral("x");
        r.ListFileBase = QStringLiteral("x");
        r.PageTitle = QStringLiteral("渋谷物件情報");
        r.CgiListUrl = QStringLiteral("http://example.jp/cgi/list.cgi?soft=1&member=0&i=");
        // The word false is a value of its own here: it leaves out the next update date, whereas
        // an empty text would not.
        r.NextUpdateText = QStringLiteral("false");
    }
    QString page(const QString& name = QStringLiteral("x.html")) { return pageText(QStringLiteral("Html/") + name); }
    // Head and end of the current page, as the page holds them.
    QString headAndEnd(std::int16_t count = -1, std::int16_t layout = 0) {
        // The two calls belong together and take the same count and layout: the first opens the
        // page, the second ends and closes it, and only then can it be read.
        Html::MakeListHeaderCT(count, layout, 0, 0);
        Html::MakeListFooterCT(HpKyojyu[0], count, layout, 0);
        // Page numbers count from 0 and the first page has no number in its name: 0 is x.html, 8
        // is x_8.html.
        const std::int32_t p = Html::Run().CurPage;
        return page(p == 0 ? QStringLiteral("x.html") : QStringLiteral("x_%1.html").arg(p));
    }
};

TEST_F(ListPageTemplateTest, PageNamesPagersAndFilledLinks) {
    Html::RunState& r = Html::Run();
    r.ListRecordCount = 250;
    // Counted from 0, so 12 means 13 pages and CurPage 8 is shown as page 9. The links before and
    // after it go to x_7.html and x_9.html.
    r.LastPage = 12;
    r.CurPage = 8;
    const QString text = headAndEnd();
    EXPECT_TRUE(text.contains(u"\r\n        <br />物件数：<span class=\"yachin\">250</span> 件 <span class=\"yachin\">13</span> ページ中 "
                              "<span class=\"yachin\">9</span>　\r\n          <a href=\"x.html\" title=\"１ページ目へ\">&lt;&lt;</a>　\r\n"
                              "          <a href=\"x_7.html\" title=\"前のページへ\">前へ</a>　\r\n          <a href=\"x_3.html\" title=\"4ページ目へ\">4</a>　"));
    EXPECT_TRUE(text.contains(u"<a href=\"x_12.html\" title=\"13ページ目へ\">13</a>　\r\n          <a href=\"x_9.html\" title=\"次のページへ\">次へ</a>　\r\n"
                              "          <a href=\"x_12.html\" title=\"最終ページへ\">&gt;&gt;</a>\r\n"));
    // The numbered links reach five pages to either side: 9 - 5 = 4 is the first, in x_3.html, and
    // 9 + 5 = 14 is cut to 13, the last page. Page 3, in x_2.html, is therefore not linked.
    EXPECT_FALSE(text.contains(u"x_2.html"));
    // The bottom pager: one link a line, each followed by an empty line.
    EXPECT_TRUE(text.contains(u"    <div id=\"navi-footer\">\r\n\r\n      物件数：<span class=\"yachin\">250</span>"));
    EXPECT_TRUE(text.contains(u"      <a href=\"x_9.html\" title=\"次のページへ\">次へ</a>　\r\n\r\n      <a href=\"x_12.html\" title=\"最終ページへ\">"));
    EXPECT_FALSE(text.contains(u"[[ %")) << "every placeholder is filled, in the breadcrumb too";
    // Two of the four are breadcrumbs and two come from the templates' own anchors, where the
    // placeholder stands inside href. The text filled in there carries on past the address into
    // the title, so the anchors match as well.
    EXPECT_EQ(occurrences(text, QStringLiteral("<a href=\"index.html\" title=\"トップページ\"")), 4);  // breadcrumbs and template links
    EXPECT_EQ(occurrences(text, QStringLiteral("<a href=\"index.html\" title=\"トップページ\" target=\"_top\">トップページ</a>&nbsp;&gt;&nbsp;"
                                               "<a href=\"bukken.html#Train10\" title=\"駅一覧へ\" target=\"_self\">駅一覧へ</a>&nbsp;&gt;&nbsp;渋谷物件情報")),
              2);
    // The title 渋谷物件情報 gives the keyword 渋谷; KeywordsAndEscapedTexts shows that 物件情報 alone gives
    // none.
    EXPECT_TRUE(text.contains(u"<meta name=\"keywords\" content=\"渋谷,不動産,賃貸\" />"));
}

TEST_F(ListPageTemplateTest, PagerAppearsOnlyForSeveralPages) {
    Html::RunState& r = Html::Run();
    // The pager needs several pages and PageCutFlg set. Where it is missing, a long list gets the
    // page top link instead: 45 properties with the flag off have the link, with the flag on the
    // pager.
    const struct {
        std::int32_t records, lastPage;
        std::int16_t cutFlag;
        bool pager, pageTop;
    } cases[] = {{25, 0, 1, false, true}, {9, 0, 1, false, false}, {45, 2, 0, false, true}, {45, 2, 1, true, false}};
    for (const auto& c : cases) {
        // Makes a distinct trace number for each case, for example 45 * 10 + 1 = 451.
        SCOPED_TRACE(c.records * 10 + c.cutFlag);
        r.ListRecordCount = c.records;
        r.LastPage = c.lastPage;
        r.CurPage = 0;
        HpKyojyu[0].PageCutFlg = c.cutFlag;
        const QString text = headAndEnd();
        EXPECT_EQ(text.contains(u"物件数："), c.pager);
        EXPECT_EQ(text.contains(u"    <p><a href=\"#top\">▲ページトップ</a></p>\r\n\r\n"), c.pageTop);
        EXPECT_TRUE(text.contains(u"          </tbody>\r\n        </table>\r\n      </div>\r\n    </div>\r\n  </div>\r\n"));
    }
}

TEST_F(ListPageTemplateTest, ViewTabsByLayoutAndPicMake) {
    // Layout 0 is the station list, 1 the plan list and 2 the photo list, and the tab image
    // follows the layout. With PicMake 2 the photo layout marks both tabs as current and takes the
    // image of the plan list.
    const struct {
        std::int16_t layout, picMake;
        const char* plans;
        const char* photos;
        const char* image;
    } cases[] = {{0, 3, "menu02", "menu03", "option/images/list_back_top01.gif"},
                 {1, 3, "menu02_current", "menu03", "option/images/list_back_top02.gif"},
                 {2, 3, "menu02", "menu03_current", "option/images/list_back_top03.gif"},
                 {2, 2, "menu02_current", "menu03_current", "option/images/list_back_top02.gif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout * 10 + c.picMake);
        HpKyojyu[0].PicMake = c.picMake;
        // Each layout writes to its own path, x0 to x2, while the links keep naming x.html,
        // xl.html and xp.html because they are built from the file bases, not from this path.
        Html::Run().PagePathBase = AppFolder() + QStringLiteral("Html\\x") + QString::number(c.layout);
        const QString head = Html::MakeListHeaderCT(c.layout == 0 ? -1 : 3, c.layout, 0, 0);
        // The head alone was wanted; the reset drops the page begun by the call, so the next case
        // starts without an open one.
        Html::Run().ListPage.reset();
        EXPECT_TRUE(head.contains(QStringLiteral("          <li class=\"") + QString::fromUtf8(c.layout == 0 ? "menu01_current" : "menu01")
                                  + QStringLiteral("\"><a href=\"x.html\" title=\"渋谷物件情報を表示します。\">駅別一覧</a></li>")));
        EXPECT_TRUE(head.contains(QStringLiteral("<li class=\"") + QString::fromUtf8(c.plans) + QStringLiteral("\"><a href=\"xl.html\" title=\"間取一覧\">")));
        EXPECT_TRUE(head.contains(QStringLiteral("<li class=\"") + QString::fromUtf8(c.photos) + QStringLiteral("\"><a href=\"xp.html\"")));
        EXPECT_TRUE(head.contains(QStringLiteral("<img src=\"") + QString::fromUtf8(c.image) + QStringLiteral("\">")));
    }
}

TEST_F(ListPageTemplateTest, MemberLinkForms) {
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    ConfigSetting.MemberText[1] = QStringLiteral("会員様だけの物件があります。");
    // A plain public page links to kaiin/x.html relative to itself. When the public list comes
    // from the search script, that relative path would not lead to the site, so the address is
    // written in full. A member list served by the script is reached through CgiListUrl with
    // member=0 turned into member=1. The last case has no member photo list to link to and gets no
    // link.
    const struct {
        std::int16_t layout, publicCgi, memberCgi, memberPicMake;
        const char* href;  // "" no member link
    } cases[] = {
        {0, 0, 0, 0, "kaiin/x.html"},
        {0, 1, 0, 0, "http://example.jp/hp/kaiin/x.html"},
        {0, 1, 1, 0, "http://example.jp/cgi/list.cgi?soft=1&amp;member=1&amp;i=x"},
        {0, 0, 1, 0, "http://example.jp/cgi/list.cgi?soft=1&amp;member=1&amp;i=x"},
        {1, 0, 0, 1, "kaiin/x.html"},
        {2, 0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout * 100 + c.publicCgi * 10 + c.memberCgi);
        HpKyojyu[0].SearchCgi = c.publicCgi;
        HpKyojyu[1].SearchCgi = c.memberCgi;
        HpKyojyu[1].PicMake = c.memberPicMake;
        const QString head = Html::MakeListHeaderCT(c.layout == 0 ? -1 : 3, c.layout, 0, 0);
        Html::Run().ListPage.reset();
        // The office's text and the registration link appear in every case; only the line for
        // those already registered depends on the table.
        EXPECT_TRUE(head.contains(u"\r\n          会員様だけの物件があります。<br />\r\n          登録はこちらから ⇒ <a href=\""));
        const QString link = QStringLiteral("既に会員登録がお済の方はこちらから ⇒ <a href=\"") + QString::fromUtf8(c.href) + QStringLiteral("\">クリック</a>");
        if (*c.href)
            EXPECT_TRUE(head.contains(link)) << head.toStdString();
        else
            EXPECT_FALSE(head.contains(u"既に会員登録がお済の方"));
    }
    // In the member area the visitor is registered already, so the whole block goes.
    Html::Run().MemberRun = true;
    EXPECT_FALSE(Html::MakeListHeaderCT(-1, 0, 0, 0).contains(u"登録はこちらから"));
    Html::Run().ListPage.reset();
}

TEST_F(ListPageTemplateTest, SearchScriptListWritesOnlyTheRedirect) {
    HpKyojyu[0].SearchCgi = 1;
    // Differs from PageFileBase on purpose: the file written is still x.html, while the script is
    // asked for the list 渋谷.
    Html::Run().ListFileBase = QStringLiteral("渋谷");
    HpGeneralSetting.ReDirect = 0;
    const QString head = Html::MakeListHeaderCT(-1, 0, 0, 0);
    EXPECT_TRUE(head.contains(u"<h1>渋谷物件情報</h1>"));
    // Must be checked before ReDirect is switched on, since the next call creates this very file.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/x.html"))));
    HpGeneralSetting.ReDirect = 1;
    Html::MakeListHeaderCT(-1, 0, 0, 0);
    // The list name is sent as CP932 bytes, each written as %XX, even those that are plain
    // letters: 渋 is 8F 61 and 谷 is 92 4A, which gives %8F%61%92%4A. The ampersands are escaped
    // because the address stands inside an attribute.
    EXPECT_EQ(page(), QStringLiteral("<html>\r\n  <head>\r\n    <meta http-equiv=\"content-type\" content=\"text/html;charset=shift_jis\">\r\n"
                                     "    <meta http-equiv=\"refresh\" content=\"0; url=http://example.jp/cgi/list.cgi?soft=1&amp;member=0&amp;i=%8F%61%92%4A\">\r\n"
                                     "  </head>\r\n  <body>\r\n  </body>\r\n</html>\r\n"));
    EXPECT_TRUE(Html::Run().ListPage == nullptr);
    const QString end = Html::MakeListFooterCT(HpKyojyu[0], -1, 0, 0);
    // The footer works without an open page and returns its text. Its links are absolute, because
    // the script shows the list under another address: the top link becomes ConfigSetting.URL and
    // the station list is placed under Syousai.
    EXPECT_TRUE(end.startsWith(u"<p>渋谷物件情報</p>\r\n    <div id=\"breadcrumb\"><a href=\"http://example.jp/\" title=\"トップページ\""));
    EXPECT_TRUE(end.contains(u"<a href=\"http://example.jp/hp/bukken.html#Train10\" title=\"駅一覧へ\""));
}

TEST_F(ListPageTemplateTest, KeywordsAndEscapedTexts) {
    Html::RunState& r = Html::Run();
    // Kind 2 adds 駐車場 to the keywords common to the other lists.
    r.RunKind = 2;
    r.PageTitle = QStringLiteral("物件情報");
    EXPECT_TRUE(Html::MakeListHeaderCT(-1, 0, 0, 0).contains(u"content=\"不動産,賃貸,駐車場\""));
    Html::Run().ListPage.reset();
    r.RunKind = 0;
    // The markup goes into the title, the heading and the description of the template alike, so
    // one unescaped placeholder would be enough to fail the check below.
    r.PageTitle = QStringLiteral("<script>x</script>\"物件情報");
    const QString head = Html::MakeListHeaderCT(-1, 0, 0, 0);
    Html::Run().ListPage.reset();
    EXPECT_FALSE(head.contains(u"<script>x"));
    EXPECT_TRUE(head.contains(u"<title>&lt;script&gt;x&lt;/script&gt;&quot;物件情報</title>"));
}

TEST_F(ListPageTemplateTest, InquiryRowLink) {
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.example.jp/form");
    // The ampersand in the address is escaped, and the space after the link text is part of the
    // expected output.
    EXPECT_EQ(Html::MakeToiawaseRowLink(QStringLiteral("123"), QStringLiteral("X")),
              QStringLiteral("<a href=\"https://inquiry.example.jp/form?number=123&amp;request=1\" target=\"_blank\">X </a>"));
}

TEST_F(ListPageTemplateTest, FailedListKeepsThePreviousTemplatePage) {
    const QByteArray previous("previous second page\r\n");
    touch(QStringLiteral("Html/x_1.html"), previous);
    // With 20 properties to a page, number 25 is the fifth row of the second page, so the first
    // page is complete when the failure comes.
    for (int n = 1; n <= 30; ++n)
        addPublished(n);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=99999 WHERE 物件番号=25"));
    // Opened after the update, since a snapshot would not show a value changed later. The order by
    // number is what puts row 25 on the second page.
    Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), ldb::RecordsetKind::Snapshot);
    EXPECT_THROW(Html::MakeTblHtml(HpKyojyu[0], 2), AppError);
    // The second page was begun but never finished, so the earlier file keeps its exact bytes,
    // while the first page below is already the new one.
    EXPECT_EQ(fileBytes(QStringLiteral("Html/x_1.html")), previous);
    EXPECT_TRUE(page().contains(u"<h1>渋谷物件情報</h1>"));
    EXPECT_TRUE(page().endsWith(u"</body></html>\r\n\r\n"));
}

} // namespace
