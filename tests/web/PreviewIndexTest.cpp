// The list index preview: the blocks the settings switch on, their order, the header and
// footer with their links, the stored templates read fresh, the page of this process and
// a failed preview leaving the previous page as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "WebFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "web/Html.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

// These tests set the homepage settings, let Html::MakePreviewList write the index page, and
// search the text read back from the returned path. The settings and the state behind Html::Run()
// are shared by the whole process, so values that outlive a run are cleared by the test that set
// them. The head and foot arguments are short marker texts, which makes the start and end of the
// page easy to recognise. Comparisons include indentation and CRLF line ends, so a change of
// layout in the generator shows up here.
class PreviewIndex : public WebTest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // The homepage settings are loaded first, so nothing they bring in can replace the values
        // assigned below.
        SysFile::LoadHomepage();
        // mkpath creates missing parents as well, so this one call also provides Html, where the
        // public page is written.
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        // These names come back as link texts in the expected cells: the first list on pages of
        // kind 0, the second on pages of kind 1.
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("一戸建")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        HpGeneralSetting.Visible = {true, true, true, true, true};
    }
    void TearDown() override {
        // Removes this process's page before the base class takes down the rest of the fixture.
        Html::RemovePreviewFiles();
        WebFixture::TearDown();
    }
    static QString read(const QString& path) {
        // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not
        // open, the failure is recorded with its path and the function goes on to return an empty
        // text.
        QFile f(AppEnv::nativePath(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return TextCodec::fromCp932(f.readAll());
    }
    // Writes a page and reads it back in one step, for tests that care about the content and not
    // about the path.
    static QString page(bool member, std::int16_t kind, const QString& head = QStringLiteral("<head>"),
                        const QString& foot = QStringLiteral("<foot>")) {
        return read(Html::MakePreviewList(member, kind, head, foot));
    }
};

TEST_F(PreviewIndex, PageOfThisProcessWithPlaceholdersOnly) {
    HpGeneralSetting.EnsenList = 1;
    ConfigSetting.TrainNm = QStringLiteral("路線");
    const QString path = Html::MakePreviewList(false, 0, QStringLiteral("<h>"), QStringLiteral("<f>"));
    // The process tag sits between name and extension, so two running processes preview into
    // different files.
    EXPECT_EQ(path, AppEnv::appPath(QStringLiteral("Html\\PreviewBukkenList.") + ProcessFiles::tag() + QStringLiteral(".html")));
    const QString text = read(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<h>\r\n  <div id=\"contents\">\r\n    <div id=\"area-box\">\r\n")));
    // The foot text gets one CRLF appended and nothing may follow it.
    EXPECT_TRUE(text.endsWith(QStringLiteral("    </div>\r\n<f>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<h2>路線リンク</h2>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"#Train0\" title=\"ＸＸＸ線\">ＸＸＸ線</a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<strong>ＸＸＸ駅</strong>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"#\" target=\"_self\">マンション</a>（XXX件）</td>")));
    Html::RemovePreviewFiles();
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(path)));
}

TEST_F(PreviewIndex, UpdateBlockShowsTheLastRunsNextUpdateText) {
    // A null text makes the page call the koushinyotei script, a real text is printed as it
    // stands, and the word false suppresses the whole block.
    const struct {
        QString lastRun;
        const char* shown;  // what stands after 次回更新予定日：, "" no block
    } cases[] = {
        {QString(), "\r\n          <script language=\"JavaScript\" type=\"text/javascript\">koushinyotei();</script></div>"},
        {QStringLiteral("6月末"), "6月末</div>"},
        {QStringLiteral("false"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRun.toStdString());
        // The production run ends and drops its state; its next-update text stays.
        Html::Run().NextUpdateText = c.lastRun;
        Html::ResetRun();
        // The key stands once in the head and once in the foot, hence the expected count of 2
        // below.
        const QString text = page(false, 0, QStringLiteral("[[ %更新日% ]]"), QStringLiteral("[[ %更新日% ]]"));
        if (*c.shown)
            EXPECT_EQ(text.count(QStringLiteral("次回更新予定日：") + QString::fromUtf8(c.shown)), 2) << text.left(400).toStdString();
        else
            EXPECT_FALSE(text.contains(QStringLiteral("次回更新予定日：")));
    }
    // ResetRun keeps this text, as the loop relies on, so it has to be cleared by hand. Otherwise
    // the last case's false would hide the update block in later tests.
    Html::Run().NextUpdateText.clear();
}

TEST_F(PreviewIndex, RegistrationBlockOnlyOnPublicPages) {
    // Both modes are switched on here; the end of the test turns off RegStrMode alone and expects
    // the block to vanish.
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    // Element 1 stays unset and must not produce an empty line: the expected text goes straight
    // from the first line to the third. The markup in the third line has to appear escaped.
    ConfigSetting.MemberText[0] = QStringLiteral("一行目");
    ConfigSetting.MemberText[2] = QStringLiteral("<b>三行目</b>");
    const QString pub = page(false, 0);
    EXPECT_TRUE(pub.contains(QStringLiteral("      <dd>\r\n      一行目<br />\r\n      &lt;b&gt;三行目&lt;/b&gt;<br />\r\n        登録はこちらから")));
    // Only the public record of kind 1 gets an address and a target, and the page of kind 1 is the
    // one checked for them.
    HpKindRecord(1, 0).Touroku.Address = QStringLiteral("touroku.html");
    HpKindRecord(1, 0).Touroku.Target = QStringLiteral("_blank");
    // The links lead to the registration form and the member index of the page's kind.
    for (const auto& [kind, index] : {std::pair<std::int16_t, const char*>{0, "bukken2.html"}, {1, "t_bukken2.html"}, {2, "p_bukken2.html"}})
        EXPECT_TRUE(page(false, kind).contains(QStringLiteral("既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + QLatin1String(index)
                                               + QStringLiteral("\">クリック</a>"))) << kind;
    EXPECT_TRUE(page(false, 1).contains(QStringLiteral("登録はこちらから ⇒ <a href=\"touroku.html\" target=\"_blank\">クリック</a>")));
    EXPECT_FALSE(page(true, 0).contains(QStringLiteral("登録はこちらから")));
    HpGeneralSetting.RegStrMode = 0;
    EXPECT_FALSE(page(false, 0).contains(QStringLiteral("登録はこちらから")));
}

TEST_F(PreviewIndex, NewArrivalAndRentChangeCellsByKind) {
    HpGeneralSetting.NewUpFlg = 1;
    HpGeneralSetting.PayChangeFlg = 1;
    // pic_new is the first mark's picture, whatever type the second mark has.
    for (HpPageSetting* kind : {&HpKyojyu[0], &HpKyojyu[1], &HpJigyo[0], &HpJigyo[1], &HpChusya[0], &HpChusya[1]}) {
        kind->NewMark1.Ext = QStringLiteral(".gif");
        kind->NewMark2.Ext = QStringLiteral(".png");
    }
    // The cells are compared down to their spacing, including the two blanks before target in some
    // of them. The picture name follows kind and audience: k_ for public residential, z_kaiin_ for
    // member business, p_ for public parking. Member pages reach the option folder through ../
    // because they lie one level deeper.
    struct Case {
        std::int16_t kind;
        bool member;
        QString newCell;
        QString rentCell;
    } cases[] = {
        {0, false, QStringLiteral("       <td class=\"family\"><img src=\"option/k_pic_new.gif\" alt=\"新着物件\"><a href=\"#\" target=\"_self\">一戸建</a> (XXX件)</td>"),
         QStringLiteral("       <td class=\"single\"><img src=\"option/pay-change.gif\" alt=\"賃料変更物件\"><a href=\"#\" target=\"_self\">マンション</a> (XXX件)</td>")},
        {1, true, QStringLiteral("       <td class=\"tempo\"><img src=\"../option/z_kaiin_pic_new.gif\" alt=\"新着物件\"><a href=\"#\"  target=\"_self\">店舗</a> (XXX件)</td>"),
         QStringLiteral("       <td class=\"tempo\"><img src=\"../option/pay-change.gif\" alt=\"賃料変更物件\"><a href=\"#\" target=\"_self\">店舗</a> (XXX件)</td>")},
        {2, false, QStringLiteral("       <td class=\"chusya\"><img src=\"option/p_pic_new.gif\" alt=\"新着物件\"><a href=\"#\"  target=\"_self\">駐車場</a> (XXX件)</td>\r\n"
                                  "       <td class=\"chusya\"><img src=\"option/p_pic_new.gif\" alt=\"新着物件\"><a href=\"#\"  target=\"_self\">駐車場</a> (XXX件)</td>\r\n</tr>"),
         QStringLiteral("<a href=\"#\"  target=\"_self\">駐車場</a> (XXX件)</td>")},
    };
    for (const Case& c : cases) {
        const QString text = page(c.member, c.kind);
        EXPECT_TRUE(text.contains(c.newCell)) << c.kind;
        EXPECT_TRUE(text.contains(c.rentCell)) << c.kind;
        // Compared with the flag itself, so the member wording must be present on member pages and
        // absent on public ones.
        EXPECT_EQ(text.contains(QStringLiteral("（会員用）")), c.member) << c.kind;
    }
}

TEST_F(PreviewIndex, EditorsUnsavedNewIconIsShown) {
    HpGeneralSetting.NewUpFlg = 1;
    // The path is expected in the src attribute exactly as given, with no prefix or extension
    // added. The two icons have different names so that the page can be checked for showing the
    // first and not the second.
    Html::Run().PreviewNewIcon = QStringLiteral("option/mine.png");
    Html::Run().PreviewNewIcon1 = QStringLiteral("option/mine1.png");
    const QString text = page(false, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"option/mine.png\" alt=\"新着物件\">")));
    EXPECT_FALSE(text.contains(QStringLiteral("mine1.png")));
    // The preview's own run state hands both back to the editor, which clears them.
    EXPECT_EQ(Html::Run().PreviewNewIcon, QStringLiteral("option/mine.png"));
    EXPECT_EQ(Html::Run().PreviewNewIcon1, QStringLiteral("option/mine1.png"));
    Html::Run().PreviewNewIcon.clear();
    Html::Run().PreviewNewIcon1.clear();
}

TEST_F(PreviewIndex, FeaturedAndSearchBlocksBeforeOrAfterTheStations) {
    const QString featured = QStringLiteral("<h3><a name=\"Toku\"");
    const QString search = QStringLiteral("<h3><a name=\"Search\" id=\"Search\">");
    const QString stations = QStringLiteral("<h2><a name=\"Train0\"");
    // The station block is the fixed point against which the positions of the other two blocks are
    // measured.
    HpGeneralSetting.EnsenList = 1;
    // Position 1 puts the featured and search blocks before the stations, position 0 after them.
    // The search block follows the featured one in both cases.
    for (const int position : {0, 1}) {
        HpKyojyu[0].TokuPosition = std::int16_t(position);
        HpGeneralSetting.SearchList = 0;
        QString text = page(false, 0);
        EXPECT_FALSE(text.contains(search));
        // With the search list off, the jump link must go together with the block, or it would
        // point to a missing anchor.
        EXPECT_FALSE(text.contains(QStringLiteral("#Search")));
        EXPECT_EQ(text.indexOf(featured) < text.indexOf(stations), position == 1);
        HpGeneralSetting.SearchList = 1;
        text = page(false, 0);
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"#Search\" title=\"検索条件物件\">")));
        EXPECT_GT(text.indexOf(search), text.indexOf(featured));
        EXPECT_EQ(text.indexOf(search) < text.indexOf(stations), position == 1);
    }
}

TEST_F(PreviewIndex, HeaderAndFooterLinks) {
    HpGeneralSetting.AreaList = 1;
    HpKyojyu[0].Top = {QStringLiteral("トップ"), QStringLiteral("http://www.example.jp/"), QStringLiteral("_top")};
    // The bars mark where the text of one key ends and the next begins, so an expected string such
    // as the one with # between two bars pins down a single key.
    const QString text = page(false, 0, QStringLiteral("H[[ %ページ履歴リンク% ]]|[[ %トップページリンク% ]]|[[ %更新日% ]]"),
                              QStringLiteral("F[[ %ページ履歴リンク% ]]|[[ %トップページリンク% ]]"));
    const QString crumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"#\" target=\"_top\">トップ</a>&nbsp;&gt;&nbsp;物件一覧"
                                         "<br>&nbsp ->&nbsp<a href=\"#\" target=\"");
    EXPECT_TRUE(text.startsWith(QStringLiteral("H") + crumb)) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("|#|    <div id=\"header03\">")));
    // 令和8年 is 2026, since the era counts 2019 as year 1. Nothing in this test sets that time, so
    // the check depends on what the base fixture provides.
    EXPECT_TRUE(text.contains(QStringLiteral("令和8年6月14日 10時05分 更新")));
    // The head's breadcrumb links to #, while the one in the foot carries the configured address.
    EXPECT_TRUE(text.contains(QStringLiteral("F    <div id=\"breadcrumb\"><a href=\"http://www.example.jp/\" target=\"_top\">")));

    // The footer's top link: the address when it is a web address or no search script serves the list.
    struct Case {
        QString top;
        std::int16_t searchCgi;
        QString link;
    } cases[] = {{QStringLiteral("http://a.jp/"), 1, QStringLiteral("http://a.jp/")},
                 {QStringLiteral("../index.html"), 1, QStringLiteral("http://office.jp/")},
                 {QStringLiteral("../index.html"), 0, QStringLiteral("../index.html")}};
    // Expected only in the second case, where the top address is relative and a search script
    // serves the list. With SearchCgi 0 the same relative address is used unchanged.
    ConfigSetting.URL = QStringLiteral("http://office.jp/");
    for (const Case& c : cases) {
        HpKyojyu[0].Top.Address = c.top;
        HpKyojyu[0].SearchCgi = c.searchCgi;
        // The foot consists of the key alone, so the link must be the very last text of the page
        // before its CRLF.
        EXPECT_TRUE(page(false, 0, QStringLiteral("h"), QStringLiteral("[[ %トップページリンク% ]]")).endsWith(c.link + QStringLiteral("\r\n")))
            << c.top.toStdString();
    }
}

TEST_F(PreviewIndex, HostileSettingTextsStayText) {
    HpGeneralSetting.EnsenList = 1;
    // Written raw, the quote in this text would end an attribute, and the quote in TokuID would
    // add an onclick to the tag.
    HpGeneralSetting.TokuName = QStringLiteral("\"><script>alert(1)</script>");
    HpGeneralSetting.TokuID = QStringLiteral("x\" onclick=\"alert(1)");
    const QString text = page(false, 0);
    // Looks for a script tag without attributes, so tags that the page writes itself with a
    // language attribute would not match. The last check shows that the text is escaped and not
    // simply dropped.
    EXPECT_FALSE(text.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(text.contains(QStringLiteral("\" onclick=\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;script&gt;")));
}

TEST_F(PreviewIndex, StoredTemplatesAreReadFreshInTheTemplateDesign) {
    // Writes each of the 24 templates with its own base name as content, so the finished page
    // tells which file was used. The mark in front tells the two rounds of writing apart.
    const auto writeTemplates = [&](const QString& mark) {
        for (int slot = 0; slot < 24; ++slot) {
            const QString file = Html::DesignTemplateFile(slot);
            // The template paths use backslashes, which Qt treats as separators only on Windows,
            // so they are replaced before the base name is taken.
            touch(QString(file).replace(u'\\', u'/'), TextCodec::toCp932(mark + QFileInfo(QString(file).replace(u'\\', u'/')).baseName()));
        }
    };
    HpGeneralSetting.Design = 1;
    writeTemplates(QStringLiteral("one:"));
    // Head and foot are passed empty, so the text at both ends of the page must come from the
    // template files.
    QString text = page(true, 1, QString(), QString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("one:DesignTemplate_e_h_ZS\r\n"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("    </div>\r\none:DesignTemplate_e_f_S\r\n\r\n")));
    // Same files, new content: a template kept in memory from the first page would still begin
    // with one: here.
    writeTemplates(QStringLiteral("two:"));
    EXPECT_TRUE(page(true, 1, QString(), QString()).startsWith(QStringLiteral("two:DesignTemplate_e_h_ZS")));
}

TEST_F(PreviewIndex, FailedPreviewKeepsThePreviousPage) {
    const QString path = Html::MakePreviewList(false, 0, QStringLiteral("first"), QStringLiteral("end"));
    // Both calls come from one process and aim at the same path. If the page were opened for
    // writing before the templates are loaded, the first page would already be lost when the error
    // is thrown.
    HpGeneralSetting.Design = 1;  // no template files: the load fails
    EXPECT_THROW(Html::MakePreviewList(false, 0, QStringLiteral("second"), QStringLiteral("end")), AppError);
    EXPECT_TRUE(read(path).startsWith(QStringLiteral("first\r\n")));
}

} // namespace
