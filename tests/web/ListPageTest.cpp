// The classic list page: head and footer against the golden station page, the company
// block, the station table head, the update-time header, the display item sets, and
// how a list page is opened, escaped and discarded.
#include <QDir>
#include <QFile>

#include "BuildFolders.h"
#include "ClassicFixture.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Exercises the classic list page piece by piece and as a whole, down to the exact bytes on disk.
// stationPage() puts the run state, page settings and database tags in place; Html::MakeListHeader
// then opens Html::Run().ListPage and MakeListFooter completes it, after which page() can read it.
// The company block, table head, square metre sign and update time are also called directly. The
// last tests rebuild the column sets with Html::SetAppearString, which has to run again after each
// change of a setting or row.
class ListPageTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html")));
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.Address = QStringLiteral("東京都渋谷区１－１");
        ConfigSetting.Tel = QStringLiteral("03-0000-0000");
        ConfigSetting.Fax = QStringLiteral("03-0000-0001");
        ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
        // The entries cover three forms: a name, empty texts and one of two spaces.
        // CompanyBlockForms expects the empty ones to vanish everywhere, while the spaces still
        // make a line in the table form but not in the detail form.
        ConfigSetting.Member = {QString(), QStringLiteral("全日本協会"), QString(), QStringLiteral("  "), QString()};
        ConfigSetting.URL = QStringLiteral("http://example.jp/");
        ConfigSetting.WalkMode = 0;
        HpGeneralSetting.CompanyOn = 1;
        HpGeneralSetting.Syousai = QStringLiteral("http://example.jp/hp");
    }

    // A station list page of the residential public area: page 10 of 21, every block on.
    void stationPage() {
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        // The path says where the file goes and PageFileBase what the links say;
        // PagerAndRedirectCarryThePageNameInThePageAddressEncoding changes the latter and still
        // finds the file under 10-1k.
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\10-1k");
        r.PageFileBase = QStringLiteral("10-1k");
        r.ListFileBase = QStringLiteral("10-1k");
        r.PageTitle = QStringLiteral("渋谷物件情報");
        r.PageKeyword = QStringLiteral("渋谷");
        r.TrainNo = 10;
        r.StationRun = 1;
        r.ListGroup = 0;
        // Both numbers count from 0, so this is page 10 of 21 and the file is 10-1k_9.html, the
        // one page() reads.
        r.CurPage = 9;
        r.LastPage = 20;
        r.ListRecordCount = 405;
        r.PayChangesExist = true;
        r.NextUpdateText = QStringLiteral("6月20日");
        HpPageSetting& s = HpKyojyu[0];
        s.PageCutFlg = 1;
        s.PicField = 0;
        s.IconHide = 0;
        s.PicMake = 3;
        s.NewMark1.Ext = QStringLiteral(".gif");
        s.NewMark1.Explanatory = QStringLiteral("新着物件");
        s.Ichiran = {QStringLiteral("駅一覧へ"), QStringLiteral("bukken.html"), QStringLiteral("_self")};
        s.Top = {QStringLiteral("トップページ"), QStringLiteral("http://example.jp/"), QStringLiteral("_top")};
        s.Touroku = {QString(), QStringLiteral("../touroku.html"), QStringLiteral("_blank")};
        HpGeneralSetting.MadoriExplanatory = QStringLiteral("間取図あり");
        HpGeneralSetting.PhotoExplanatory = QStringLiteral("写真あり");
        // Together with RegStrMode this brings up the registration block, which shows
        // MemberText[0] on this page.
        HpGeneralSetting.AttestMode = 1;
        HpGeneralSetting.RegStrMode = 1;
        ConfigSetting.MemberText[0] = QStringLiteral("会員登録で非公開物件もご覧いただけます。");
        tag(0, QStringLiteral("<p class=\"ad\">上の広告</p>"));
        tag(1, QStringLiteral("<p class=\"ad\">下の広告</p>"));
        // One set is enough, because ListGroup is 0 and picks the first.
        Html::ListAppearItems()[0] = {Html::AppearItems{QStringLiteral("賃料,交通/徒歩,面積㎡"), QStringLiteral("賃料,交通/徒歩,面積㎡")}};
    }
    // Position 0 is the text at the head of the page and 1 the one at its foot. The row number is
    // position + 1, which keeps the two rows apart.
    void tag(int position, const QString& text) {
        db.execute(QStringLiteral("INSERT INTO HP追加タグマスタ (番号, 画面タイプ, 会員タイプ, 物件タイプ, 配置位置, モード, 追加テキスト) "
                                  "VALUES (?, 1, 0, 0, ?, 0, ?)"),
                   {position + 1, position, text});
    }
    // Fits only while CurPage is 9; a test that moves to page 0 reads 10-1k.html itself.
    QString page() { return pageText(QStringLiteral("Html/10-1k_9.html")); }
    static QString goldenPath() { return QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/classic_station_list.html"); }
};

TEST_F(ListPageTest, StationPageHeadAndFooterEqualTheGoldenFile) {
    stationPage();
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    const QByteArray bytes = fileBytes(QStringLiteral("Html/10-1k_9.html"));
    // With the variable set, the golden file is replaced by the current output and the comparison
    // below then succeeds by itself. Only the checks after it still judge the page, so a new
    // golden file has to be read through before it is kept.
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile golden(goldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Bytes are compared, not text, so a change of encoding or line ends fails as well.
    EXPECT_EQ(bytes, golden.readAll());
    const QString text = TextCodec::fromCp932(bytes);
    EXPECT_TRUE(text.contains(u"<meta name=\"keywords\" content=\"渋谷,不動産,賃貸\" />\r\n"));
    EXPECT_EQ(occurrences(text, QStringLiteral("ページ目へ\">")), 2 * (11 + 1));  // head and foot: links 5 to 15 and the first
    // Page 10 links five pages to each side, from 5 to 15. Page 4, in 10-1k_3.html, is the first
    // one outside.
    EXPECT_TRUE(text.contains(u"<a href=\"10-1k_3.html\" title=\"4ページ目へ\">4</a>") == false);
    EXPECT_TRUE(text.contains(u"<a href=\"10-1k_4.html\" title=\"5ページ目へ\">5</a>"));
    EXPECT_TRUE(text.contains(u"<a href=\"10-1k_14.html\" title=\"15ページ目へ\">15</a>"));
    // The link to the first page has a full-width １ in its title and no number in its file name.
    EXPECT_TRUE(text.contains(u"<a href=\"10-1k.html\" title=\"１ページ目へ\">&lt;&lt;</a>"));
    EXPECT_TRUE(text.contains(u"会員登録で非公開物件もご覧いただけます。<br />"));
    EXPECT_TRUE(text.contains(u"class=\"company-station-table\""));
    EXPECT_TRUE(text.endsWith(u"</body>\r\n</html>\r\n\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
}

TEST_F(ListPageTest, MemberRunHasNoRegistrationBlock) {
    stationPage();
    // Everything else stays as in stationPage(), with the registration settings on, so the member
    // run alone must remove the block.
    Html::Run().MemberRun = true;
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    EXPECT_FALSE(page().contains(u"登録はこちらから"));
    EXPECT_FALSE(page().contains(u"会員登録で非公開物件も"));
}

TEST_F(ListPageTest, SinglePageFooterShowsThePageTopLinkFromTenProperties) {
    const struct {
        std::int32_t count;
        bool pageTop;
    } cases[] = {{9, false}, {10, true}, {30, true}};
    stationPage();
    // Page 0 of 0 is a list with a single page: no pager is written and the name carries no
    // number.
    Html::Run().CurPage = 0;
    Html::Run().LastPage = 0;
    for (const auto& c : cases) {
        Html::Run().ListRecordCount = c.count;
        Html::MakeListHeader(-1, 0, 0, 0);
        Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
        const QString text = pageText(QStringLiteral("Html/10-1k.html"));
        // The link appears from ten properties on: 9 has none, 10 has it.
        EXPECT_EQ(text.contains(u"    <p><a href=\"#top\">▲ページトップ</a></p>\r\n\r\n"), c.pageTop) << c.count;
        EXPECT_FALSE(text.contains(u"ページ目へ")) << c.count;
        EXPECT_FALSE(text.contains(u"物件数：")) << c.count;
    }
}

TEST_F(ListPageTest, SearchScriptListReturnsTheBlockAndWritesOnlyTheRedirectPage) {
    stationPage();
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.ReDirect = 1;
    // Put in front of the script and style paths of the returned block, so that
    // option/js/jquery.js is found from the script's address.
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    Html::Run().CgiListUrl = QStringLiteral("http://example.jp/cgi/list.cgi?soft=1&member=0&i=");
    const QString head = Html::MakeListHeader(-1, 0, 0, 0);
    EXPECT_TRUE(head.contains(u"<h1>渋谷物件情報</h1>"));
    EXPECT_TRUE(head.contains(u"<script src=\"cdata/option/js/jquery.js\""));
    // The redirect page is written and closed within the header call; nothing stays open for the
    // footer.
    EXPECT_TRUE(Html::Run().ListPage == nullptr);
    // The redirect takes the place of the current page, so it is found under 10-1k_9.html although
    // the address in it names the list without a page number.
    EXPECT_EQ(page(), QStringLiteral("<html>\r\n  <head>\r\n    <meta http-equiv=\"content-type\" content=\"text/html;charset=shift_jis\">\r\n"
                                     "    <meta http-equiv=\"refresh\" content=\"0; url=http://example.jp/cgi/list.cgi?soft=1&amp;member=0&amp;i=10-1k\">\r\n"
                                     "  </head>\r\n  <body>\r\n  </body>\r\n</html>\r\n"));
    // The footer's text is returned too and starts with the tag stored for position 1.
    const QString foot = Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    EXPECT_TRUE(foot.startsWith(u"    <div class=\"description\">\r\n<p class=\"ad\">下の広告</p>\r\n    </div>\r\n"));
}

TEST_F(ListPageTest, PagerAndRedirectCarryThePageNameInThePageAddressEncoding) {
    stationPage();
    // The space and # would break a link if they were written as they are, and 駅 and 近 have
    // different bytes in UTF-8 and CP932, which shows the encoding used.
    Html::Run().PageFileBase = QStringLiteral("駅 近#1");
    Html::Run().ListFileBase = QStringLiteral("駅 近#1");
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    // Links to files use UTF-8: 駅 is E9 A7 85, the space %20, and %231 is an escaped # followed by
    // the digit 1.
    EXPECT_TRUE(page().contains(u"<a href=\"%E9%A7%85%20%E8%BF%91%231_4.html\" title=\"5ページ目へ\">5</a>")) << page().toStdString();
    EXPECT_TRUE(page().contains(u"<a href=\"%E9%A7%85%20%E8%BF%91%231.html\" title=\"１ページ目へ\">&lt;&lt;</a>"));

    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.ReDirect = 1;
    Html::Run().CgiListUrl = QStringLiteral("http://example.jp/cgi/list.cgi?soft=1&member=0&i=");
    Html::MakeListHeader(-1, 0, 0, 0);
    // The script gets the same name as form data in CP932: 駅 is 89 77, 近 is 8B DF, and the space
    // becomes +.
    EXPECT_TRUE(page().contains(u"url=http://example.jp/cgi/list.cgi?soft=1&amp;member=0&amp;i=%89%77+%8B%DF%231\">")) << page().toStdString();
}

TEST_F(ListPageTest, HostileSettingsAndDataAreEscaped) {
    // Combines a tag, a quote that would end an attribute and a bare ampersand, so one text tests
    // all the places it is written to.
    const QString hostile = QStringLiteral("<script>window.__x=1</script>\"&");
    const QString escaped = QStringLiteral("&lt;script&gt;window.__x=1&lt;/script&gt;&quot;&amp;");
    stationPage();
    // The station name carries the markup and the line name is plain, so the two can be told apart
    // in the keywords.
    ConfigSetting.Ensen = {EnsenItem{{EkiItem{hostile}}, QStringLiteral("東横線")}};
    Html::Run().LineIndex = 0;
    Html::Run().StationIndex = 0;
    Html::Run().PageTitle = hostile;
    // With no keyword set, the keywords are taken from the line and station selected by the two
    // indexes above.
    Html::Run().PageKeyword.clear();
    ConfigSetting.Company = hostile;
    Html::ListAppearItems()[0] = {Html::AppearItems{QStringLiteral("<img src=x onerror=__x=2>\"&㎡"), QStringLiteral("賃料")}};
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    const QString text = page();
    EXPECT_FALSE(text.contains(u"<script>window"));
    // The raw text ends in a quote and an ampersand, a pair that escaped output cannot contain.
    EXPECT_FALSE(text.contains(u"\"&"));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>") + escaped + QStringLiteral("</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"icom3\">") + escaped + QStringLiteral("</td>")));
    // The column name is escaped and its ㎡ still turns into real sup markup, so the sign has to be
    // converted in a way that escaping does not undo.
    EXPECT_TRUE(text.contains(QStringLiteral("<th>&lt;img src=x onerror=__x=2&gt;&quot;&amp;m<sup>2</sup></th>")));
    EXPECT_FALSE(text.contains(u"<img src=x"));
    EXPECT_TRUE(text.contains(QStringLiteral("content=\"東横線,") + escaped + QStringLiteral(",不動産,賃貸\"")));
}

TEST_F(ListPageTest, LocalListLinkEndsWithItsAnchorOnlyOnStaticPages) {
    stationPage();
    HpPageSetting& s = HpKyojyu[0];
    // Switches on all four extra views; the map link also needs MapPagesOn.
    s.PicMake = 15;
    s.LayoutLinkName = QStringLiteral("間取一覧");
    s.PictureLinkName = QStringLiteral("写真一覧");
    s.MapLinkName = QStringLiteral("地図一覧");
    s.LocalLinkName = QStringLiteral("地域一覧");
    Html::Run().MapPagesOn = 1;
    const QString gap = QStringLiteral("\u3000\u3000\u3000");
    // On a static page the local list link is the last one and ends at its anchor. On a page
    // served by the script it has an absolute address and is followed by the same three wide
    // spaces as the other links.
    const struct {
        qint16 searchCgi;
        QString localLine;
    } cases[] = {
        {0, QStringLiteral("          <a href=\"10-1k-lc.html\" title=\"地域一覧\">地域一覧</a>\r\n        </p>")},
        {1, QStringLiteral("          <a href=\"http://example.jp/hp/10-1k-lc.html\" title=\"地域一覧\">地域一覧</a>") + gap
                + QStringLiteral("\r\n        </p>")},
    };
    for (const auto& c : cases) {
        s.SearchCgi = c.searchCgi;
        const QString head = Html::MakeListHeader(-1, 0, 0, 0);
        EXPECT_TRUE(head.contains(c.localLine)) << c.searchCgi << head.toStdString();
        EXPECT_TRUE(head.contains(QStringLiteral("地図一覧</a>") + gap + QStringLiteral("\r\n"))) << c.searchCgi;
        // Only the head was needed; the page begun for the static case is dropped before the next
        // one.
        Html::Run().ListPage.reset();
    }
}

TEST_F(ListPageTest, PagesOpenOnlyInsideTheSiteFolders) {
    // The rejected paths each fail in their own way: one starts in Html and climbs out, one lies
    // above the program folder, Htmlx merely begins with the same letters, and the last is a
    // settings file.
    const struct {
        const char* path;
        bool opens;
    } cases[] = {{"Html\\x.html", true},          {"Html\\kaiin\\x.html", true}, {"DaDivu\\cdata\\x.html", true},
                 {"PhHtml\\x.html", true},        {"Html\\..\\x.html", false},   {"..\\x.html", false},
                 {"Htmlx\\x.html", false},        {"system\\SysHp.ini", false}};
    // The folders are made beforehand, so an allowed path cannot fail just because its folder is
    // missing.
    for (const char* sub : {"Html\\kaiin", "DaDivu\\cdata", "PhHtml"})
        QDir().mkpath(AppEnv::nativePath(AppFolder() + QString::fromLatin1(sub)));
    for (const auto& c : cases) {
        const QString path = AppFolder() + QString::fromLatin1(c.path);
        if (c.opens) {
            EXPECT_NO_THROW(Html::OpenListPage(path)) << c.path;
        } else {
            // A refusal must be a VbError that names the path. Reaching the line after the call
            // means the page was opened, which counts as a failure, and another kind of exception
            // is not caught here.
            try {
                Html::OpenListPage(path);
                ADD_FAILURE() << c.path;
            } catch (const VbError& e) {
                EXPECT_TRUE(e.description().contains(path)) << c.path;
            }
        }
        // Drops the page each time, so no case runs with the page of the one before.
        Html::Run().ListPage.reset();
    }
}

TEST_F(ListPageTest, StopAfterTheHeadLeavesThePreviousPage) {
    stationPage();
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
    const QByteArray before = fileBytes(QStringLiteral("Html/10-1k_9.html"));
    // A new title makes sure the second page would differ from the first, so equal bytes prove
    // that the old file stayed.
    Html::Run().PageTitle = QStringLiteral("新しい題");
    Html::MakeListHeader(-1, 0, 0, 0);
    Html::Run().ListPage->writeLine(u"<tr><td>途中の行</td></tr>");
    // Ends the run while the page has a head and one row but no footer, and the unfinished page is
    // dropped with it.
    Html::ResetRun();  // the run ends by a stop or an error
    EXPECT_EQ(fileBytes(QStringLiteral("Html/10-1k_9.html")), before);
    // The folder holds the old page and nothing else, so no partly written file remains beside it.
    QStringList left = QDir(AppEnv::nativePath(AppFolder() + QStringLiteral("Html"))).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("10-1k_9.html")});
}

TEST_F(ListPageTest, CompanyBlockForms) {
    // The member row shows 全日本協会, a line break and the two spaces of the blank entry. The two
    // table forms share these rows and differ in class name and in the indent of the closing div.
    const QString tableRows = QStringLiteral(
        "      <tbody>\r\n        <tr>\r\n          <td class=\"icom1\" colspan=\"2\">会社情報</td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">会社名</td>\r\n          <td class=\"icom3\">緑町不動産</td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">免許番号</td>\r\n          <td class=\"icom3\">東京都知事(1)第1号</td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">会員</td>\r\n          <td class=\"icom3\">全日本協会<br />  </td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">住所</td>\r\n          <td class=\"icom3\">東京都渋谷区１－１</td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">電話番号</td>\r\n          <td class=\"icom3\">03-0000-0000</td>\r\n        </tr>\r\n"
        "        <tr>\r\n          <td class=\"icom2\">FAX番号</td>\r\n          <td class=\"icom3\">03-0000-0001</td>\r\n        </tr>\r\n"
        "      </tbody>\r\n    </table>\r\n");
    const QString table = QStringLiteral("    <div id=\"footer\">\r\n    <table cellpadding=\"5\" cellspacing=\"0\" class=\"%1\" summary=\"会社情報\">\r\n");
    const QString detail = QStringLiteral(
        "  <div id=\"footer\">\r\n    <table cellpadding=\"5\" cellspacing=\"0\" class=\"company-syousai-table\" summary=\"会社情報\">\r\n"
        "    <tbody>\r\n      <tr>\r\n        <td class=\"icom1\">会社情報</td>\r\n        <td class=\"icom2\">緑町不動産<br />\r\n"
        "        免許番号：東京都知事(1)第1号<br />\r\n会員1：全日本協会<br />\r\n        住所：東京都渋谷区１－１<br />\r\n"
        "        ＴＥＬ：03-0000-0000<br />\r\n        ＦＡＸ：03-0000-0001</td>\r\n      </tr>\r\n    </tbody>\r\n    </table>\r\n  </div>");
    // The first argument picks the class of the table, -1 for company-table and 0 for
    // company-station-table. Without a page the block is only returned.
    EXPECT_EQ(Html::MakeCompanyInfo(-1, nullptr, false), table.arg(u"company-table") + tableRows + QStringLiteral("   </div>"));
    EXPECT_EQ(Html::MakeCompanyInfo(0, nullptr, false), table.arg(u"company-station-table") + tableRows + QStringLiteral("    </div>"));
    // The detail form is a layout of its own, with all the data in one cell and the blank member
    // entry left out.
    bool detailPage = true;
    EXPECT_EQ(Html::MakeCompanyInfo(-1, nullptr, detailPage), detail);

    // Mode 2 drops the licence and the memberships but keeps the rest, here checked by the fax
    // number, in both forms.
    HpGeneralSetting.CompanyOn = 2;
    for (bool detailForm : {false, true}) {
        const QString block = Html::MakeCompanyInfo(0, nullptr, detailForm);
        EXPECT_FALSE(block.contains(u"免許番号")) << detailForm;
        EXPECT_FALSE(block.contains(u"会員")) << detailForm;
        EXPECT_TRUE(block.contains(u"03-0000-0001")) << detailForm;
    }
}

TEST_F(ListPageTest, ListFormOfTheCompanyBlockIsOnlyReturned) {
    PageWriter page(AppFolder() + QStringLiteral("Html\\c.html"));
    // Both forms are given the page, but only the one called with -1 writes itself there; for the
    // list form the caller has to use the returned text. Neither class name contains the other, so
    // the counts cannot mix.
    Html::MakeCompanyInfo(0, &page, false);
    Html::MakeCompanyInfo(-1, &page, false);
    page.close();
    const QString text = pageText(QStringLiteral("Html/c.html"));
    EXPECT_EQ(occurrences(text, QStringLiteral("company-table")), 1);
    EXPECT_EQ(occurrences(text, QStringLiteral("company-station-table")), 0);
}

TEST_F(ListPageTest, StationTableHeads) {
    // detailPos 0 puts 詳細 after the columns, 1 before them and 2 leaves it out; picField 0 adds
    // 画像. In walk mode 1 the columns バス/徒歩 and 距離2 disappear and 交通/徒歩 loses its second half. Only
    // the first slash of a name becomes a line break, an empty name a blank cell. A typed m2 stays
    // as it is, and design 1 gives the raised 2 a class.
    const struct {
        const char* names;
        int walkMode;
        int detailPos;
        int picField;
        int design;
        const char* heads;
    } cases[] = {
        {"賃料,交通/徒歩,面積㎡", 0, 0, 0, 0, "賃料|交通<br />徒歩|面積m<sup>2</sup>|詳細|画像"},
        {"バス/徒歩,交通/徒歩,距離2,賃料", 1, 1, 1, 0, "詳細|交通<br />|賃料"},
        {"賃料,,向き", 0, 2, 1, 0, "賃料|&nbsp;|向き"},
        {"面積㎡/㎡/㎡", 0, 2, 1, 0, "面積m<sup>2</sup><br />m<sup>2</sup>/㎡"},
        {"面積m2<b>", 0, 2, 1, 0, "面積m2&lt;b&gt;"},
        {"面積㎡<b>", 0, 2, 1, 1, "面積m<sup class=\"head\">2</sup>&lt;b&gt;"},
    };
    for (const auto& c : cases) {
        ConfigSetting.WalkMode = std::int16_t(c.walkMode);
        HpGeneralSetting.Design = std::int16_t(c.design);
        Html::ListAppearItems()[0] = {Html::AppearItems{QString::fromUtf8(c.names), QString()}};
        {
            // The page is closed before the file is read below, so the heads are taken from
            // finished output.
            PageWriter page(AppFolder() + QStringLiteral("Html\\h.html"));
            Html::MakeStationTableHead(page, std::int16_t(c.picField), std::int16_t(c.detailPos));
            page.close();
        }
        QStringList heads;
        const QStringList lines = pageText(QStringLiteral("Html/h.html")).split(QStringLiteral("\r\n"));
        for (const QString& line : lines)
            if (line.startsWith(u"            <th>"))
                heads << line.mid(16).chopped(5);
        EXPECT_EQ(heads.join(u'|'), QString::fromUtf8(c.heads)) << c.names;
        EXPECT_EQ(lines.first(), QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"station-table\">"));
        // The text ends in a line end, so the last piece of the split is empty and the last real
        // line is the one before it.
        EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("        <tbody>"));
    }
}

TEST_F(ListPageTest, SquareMetreSign) {
    // Only the first sign in a text is converted: in ㎡単価㎡ the second one stays.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"面積㎡", "面積m<sup>2</sup>"}, {"㎡単価㎡", "m<sup>2</sup>単価㎡"}, {"面積", "面積"}};
    for (const auto& c : cases)
        EXPECT_EQ(Html::ConvM2Sup(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(ListPageTest, UpdateTimeLine) {
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 5)));
    Html::Run().NextUpdateText = QStringLiteral("false");
    // With DateAD 0 the year is that of the Japanese era: 2026 is 令和 8, counted from 2019 as year
    // 1. The two days in 2019 lie on either side of the change, 30 April still in 平成31年 and 1 May
    // in 令和1年. DateAD 1 writes the western year.
    const struct {
        int dateAD;
        QDateTime at;
        const char* text;
    } cases[] = {{0, QDateTime(QDate(2026, 6, 14), QTime(9, 5)), "令和8年6月14日 09時05分 更新"},
                 {1, QDateTime(QDate(2026, 6, 14), QTime(9, 5)), "2026年6月14日 09時05分 更新"},
                 {0, QDateTime(QDate(2019, 4, 30), QTime(0, 0)), "平成31年4月30日 00時00分 更新"},
                 {0, QDateTime(QDate(2019, 5, 1), QTime(23, 59)), "令和1年5月1日 23時59分 更新"}};
    for (const auto& c : cases) {
        HpGeneralSetting.DateAD = std::int16_t(c.dateAD);
        Clock::setFixed(c.at);
        const QStringList lines = Html::UpDateWrite(nullptr, false).split(QStringLiteral("\r\n"));
        // Four line ends give five pieces, and the time stands in the fourth. The assertion stops
        // the test before lines[3] could be read from a shorter list.
        ASSERT_EQ(lines.size(), 5) << c.text;
        EXPECT_EQ(lines[3], QStringLiteral("      <a name=\"IchiTop\" id=\"IchiTop\"></a><div class=\"update-time\">") + QString::fromUtf8(c.text)
                                + QStringLiteral("</div>"));
    }
}

TEST_F(ListPageTest, UpdateTimeStreamForms) {
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 5)));
    const QString time = QStringLiteral("令和8年6月14日 09時05分 更新");
    // The next update text has three meanings: empty lets a script on the page write the date, any
    // other text is shown as it is, and the word false leaves the line out. The second value
    // chooses between a table cell and a div of its own.
    const struct {
        const char* next;
        bool cell;
        QString text;
    } cases[] = {
        {"", true,
         QStringLiteral("        <td class=\"update-block\">\r\n          <span class=\"update-time\">") + time
             + QStringLiteral("</span><br />\r\n          <span class=\"update-next\">次回更新予定日：\r\n"
                              "          <script language=\"JavaScript\" type=\"text/javascript\">koushinyotei();</script></span>\r\n        </td>\r\n")},
        {"6月20日", true,
         QStringLiteral("        <td class=\"update-block\">\r\n          <span class=\"update-time\">") + time
             + QStringLiteral("</span><br />\r\n          <span class=\"update-next\">次回更新予定日：6月20日</span>\r\n        </td>\r\n")},
        {"false", true,
         QStringLiteral("        <td class=\"update-block\">\r\n          <span class=\"update-time\">") + time
             + QStringLiteral("</span><br />\r\n        </td>\r\n")},
        {"false", false,
         QStringLiteral("    <div id=\"update\">\r\n      <a name=\"IchiTop\" id=\"IchiTop\"></a><div class=\"update-time\">") + time
             + QStringLiteral("</div>\r\n    </div>\r\n")},
    };
    for (const auto& c : cases) {
        Html::Run().NextUpdateText = QString::fromUtf8(c.next);
        {
            PageWriter stream(AppFolder() + QStringLiteral("Html\\u.html"));
            Html::UpDateWrite(stream, c.cell);
            stream.close();
        }
        EXPECT_EQ(pageText(QStringLiteral("Html/u.html")), c.text) << c.next << c.cell;
    }
}

// Without rows (a table emptied; a new database holds the sub-kinds' rows) the lists
// are the built-in defaults of the settings.
TEST_F(ListPageTest, DefaultListSetsWithPropertyCodeAndStationColumn) {
    db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ"));
    // Adds the property code as the first column of the sets.
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.WalkMode = 1;
    // Slash and comma have a meaning in the stored names, one splitting a heading into two lines
    // and the other separating columns. In the list sets both are therefore replaced by their wide
    // forms, in the detail set only the comma.
    ConfigSetting.StationNm = QStringLiteral("最寄/駅,バス");
    Html::SetAppearString();
    // A copy, so the later calls of SetAppearString() in this test do not change it.
    const Html::AppearItems set = Html::ListAppearItems()[0][0];
    EXPECT_EQ(set.Captions.split(u','),
              QStringList({QStringLiteral("物件コード"), QStringLiteral("最寄／駅，バス"), QStringLiteral("住所"), QStringLiteral("タイプ"),
                           QStringLiteral("賃料/共益費"), QStringLiteral("向き"), QStringLiteral("間取/面積㎡"), QStringLiteral("築年月"),
                           QStringLiteral("階／階建")}));
    // The fields run parallel to the captions, nine of each. The station column keeps its field 駅名
    // whatever caption the office chose, and captions and fields must stay equal in number and
    // order.
    EXPECT_EQ(set.Fields, QStringLiteral("物件コード,駅名,住所1,タイプ,賃料/共益費_管理費,向き,間取/面積㎡,和暦築年月,階／階建"));
    EXPECT_TRUE(Html::DetailAppearItems()[0].Captions.startsWith(u"物件コード,最寄/駅，バス,住所,"));
    // The first row is for walk mode 1 and the second for walk mode 0, which has one more column
    // in each set; the loop sets the mode as 1 - walk.
    const int counts[3][5] = {{9, 9, 8, 8, 6}, {10, 10, 9, 9, 7}};
    for (int walk = 0; walk < 2; ++walk) {
        ConfigSetting.WalkMode = std::int16_t(1 - walk);
        // The sets are built from the settings at this call, so changing WalkMode alone would
        // leave the old ones in place.
        Html::SetAppearString();
        for (int id = 0; id < 5; ++id) {
            const Html::AppearItems& s = Html::ListAppearItems()[2][id];
            EXPECT_EQ(s.Captions.split(u',').size(), counts[walk][id]) << walk << id;
            EXPECT_EQ(s.Fields.split(u',').size(), counts[walk][id]) << walk << id;
        }
    }
}

TEST_F(ListPageTest, FeaturedSetsFollowTheCategoriesInOrder) {
    db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ"));  // the built-in defaults
    // The display order is not the order of the numbers: 12 comes first, then 11, then 13.
    for (const auto& [no, order] : {std::pair{11, 2}, std::pair{12, 1}, std::pair{13, 3}})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番) VALUES (?, 'x', 1, ?)"), {no, order});
    // Only category 13 gets columns of its own, which makes it recognisable wherever it ends up in
    // the list.
    db.execute(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No, 特選No, 切替フラグ, 表示項目名, 項目) VALUES (-1, 13, 1, '賃料', '賃料')"));
    // The texts are stored but empty, which is different from having no row: the defaults must not
    // step in.
    db.execute(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No, 特選No, 切替フラグ, 表示項目名, 項目) VALUES (2, -1, 0, '', '')"));
    Html::SetAppearString();
    // A reference, so the sets rebuilt further down are seen through it without fetching them
    // again.
    const auto& lists = Html::ListAppearItems();
    // Five fixed sets and three categories make eight, with 12, 11 and 13 at places 5, 6 and 7.
    // The assertion guards those indexes.
    ASSERT_EQ(lists[1].size(), 8);
    EXPECT_EQ(lists[0].size(), 5);
    EXPECT_EQ(lists[1][5].Fields, lists[1][3].Fields) << "a business category without a row takes sub-kind 3";
    EXPECT_EQ(lists[1][7].Captions, QStringLiteral("賃料"));
    EXPECT_TRUE(lists[2][2].Captions.isEmpty()) << "a stored empty row stays empty";

    db.execute(QStringLiteral("DELETE FROM 特選マスタ WHERE 特選No=12"));
    Html::SetAppearString();
    // Without category 12 the others move up, and the columns of 13 are now at place 6. Places
    // follow the display order, not the category number, so the sets have to be rebuilt when a
    // category goes.
    ASSERT_EQ(lists[1].size(), 7);
    EXPECT_EQ(lists[1][6].Captions, QStringLiteral("賃料"));
}

} // namespace
