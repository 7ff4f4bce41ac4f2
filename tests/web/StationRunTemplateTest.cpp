// The station list site run in the template design.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ClassicFixture.h"
#include "core/config/HpGeneralSetting.h"
#include "platform/text/TextCodec.h"
#include "web/detail/HtmlDetail.h"
#include "web/station/HtmlStation.h"

namespace {

using namespace WebTest;

// Runs the template design of the station list through Html::MakeHtmlCT and checks how the
// placeholders of small head and foot templates are filled. SetUp writes every template, one line
// with one shown station, and the link settings; each test then changes a setting or removes a
// file and reads the page that results. The settings are globals shared with the generator, so
// they must be set before run(). No test here adds a property, which is why the station cells
// carry no link.
const QString kIndexHead = QStringLiteral("<html><head><title>物件一覧</title></head><body>\n[[ %更新日% ]]\n[[ %ページ履歴リンク% ]]\n"
                                          "<a href=\"[[ %トップページリンク% ]]\">トップ</a>");
// Repeats the history and top page placeholders of the head, so one page shows whether both
// templates are filled.
const QString kIndexFoot = QStringLiteral("[[ %ページ履歴リンク% ]]\n<a href=\"[[ %トップページリンク% ]]\">トップ</a>\n</body></html>");

class StationRunTemplateTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        // Slots 0 to 5 get the head, 6 and 7 the foot, and 8 to 23 just the history placeholder.
        // Template names come with backslashes and are turned round for touch(); the text is
        // stored as CP932.
        for (int slot = 0; slot < 24; ++slot)
            touch(Html::DesignTemplateFile(slot).replace(u'\\', u'/'),
                  TextCodec::toCp932(slot < 8 ? (slot % 8 < 6 ? kIndexHead : kIndexFoot) : QStringLiteral("[[ %ページ履歴リンク% ]]")));
        for (int slot = 0; slot < 6; ++slot)
            touch(Html::DetailTemplateFile(slot).replace(u'\\', u'/'), "<p>detail</p>");
        HpGeneralSetting.Design = 1;
        HpGeneralSetting.Visible = {true, true, false, false, true};
        ConfigSetting.URL = QStringLiteral("http://example.jp/");
        ConfigSetting.Ensen.clear();
        ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("渋谷"), QString(), 1}}, QStringLiteral("山手線"), QString(), 10};
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示) VALUES (10, 1, '渋谷', True)"));
        // Loops over pointers so that the global settings themselves are changed, not copies.
        for (HpPageSetting* s : {&HpKyojyu[0], &HpKyojyu[1], &HpChusya[0]}) {
            s->Top = {QStringLiteral("トップ<へ>"), QStringLiteral("../"), QStringLiteral("_top")};
            s->BreadcrumbBukkenText = QStringLiteral("物件一覧");
        }
        HpChusya[0].Ichiran = {QStringLiteral("駐車場一覧"), QStringLiteral("p_bukken.html"), QStringLiteral("_self")};
    }
    void TearDown() override {
        // The stop state lives outside the fixture and would otherwise reach the next test.
        Html::SetOutputCancel(0);
        ClassicFixture::TearDown();
    }
    void run(bool member = false, std::int16_t kind = 0) { Html::MakeHtmlCT(member, kind, QStringLiteral("false"), false); }
    bool exists(const QString& relativePath) { return QFileInfo::exists(folder.path(relativePath)); }
};

TEST_F(StationRunTemplateTest, HeadAndFootFilledAroundTheStationTable) {
    run();
    const QString text = pageText(QStringLiteral("Html/bukken.html"));
    // Stops short of the closing div so that the same text matches in head and foot; the count
    // with the closing tag added then tells the two apart. The name トップ<へ> must arrive escaped,
    // while the address is written as given.
    const QString crumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"../\" target=\"_top\">トップ&lt;へ&gt;</a>&nbsp;&gt;&nbsp;物件一覧"
                                         "<br>&nbsp ->&nbsp<a href=\"p_bukken.html\" target=\"_self\" title=\"駐車場一覧\">駐車場一覧</a>");
    EXPECT_TRUE(text.startsWith(QStringLiteral("<html><head>")));
    EXPECT_EQ(occurrences(text, crumb), 2);
    EXPECT_EQ(occurrences(text, crumb + QStringLiteral("</div>")), 1);  // the foot's
    // Catches a placeholder left unfilled anywhere, the update date among them.
    EXPECT_FALSE(text.contains(QStringLiteral("[[ %")));
    // With no property at the station the cell is plain text, without link or count.
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"single\">単身</td>")));
    EXPECT_TRUE(text.contains(QStringLiteral("  <div id=\"contents\">\r\n    <div id=\"area-box\">\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("</body></html>\r\n")));
    // The station's own page is written even though it lists nothing.
    EXPECT_TRUE(exists(QStringLiteral("Html/10-1s.html")));
}

TEST_F(StationRunTemplateTest, TopAddressBySchemeAndSearchScript) {
    const struct {
        const char* top;
        std::int16_t searchCgi;
        const char* address;
    } cases[] = {
        {"HTTPS://shop.example.jp/", 1, "HTTPS://shop.example.jp/"},
        {"../", 1, "http://example.jp/"},
        {"../", 0, "../"},
        {"", 1, "http://example.jp/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        HpKyojyu[0].Top.Address = QString::fromUtf8(c.top);
        HpKyojyu[0].SearchCgi = c.searchCgi;
        run();
        EXPECT_TRUE(pageText(QStringLiteral("Html/bukken.html"))
                        .contains(QStringLiteral("<a href=\"%1\">トップ</a>").arg(QString::fromUtf8(c.address))));
    }
}

TEST_F(StationRunTemplateTest, VersionMarkerOnlyInTheFirstPublicRun) {
    const struct {
        bool member;
        std::int16_t kind;
        bool version;
    } cases[] = {{true, 0, false}, {false, 2, false}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + 10 * c.member);
        // Removed before each run, so a marker found afterwards can only come from that run.
        QFile::remove(folder.path(QStringLiteral("Html/Version")));
        run(c.member, c.kind);
        EXPECT_EQ(exists(QStringLiteral("Html/Version")), c.version);
    }
}

TEST_F(StationRunTemplateTest, MissingTemplateFailsBeforeTheIndexPage) {
    // The earlier page must survive the failure unchanged, which shows that the templates are read
    // before the index page is replaced.
    touch(QStringLiteral("Html/bukken.html"), "previous\r\n");
    QFile::remove(folder.path(Html::DesignTemplateFile(0).replace(u'\\', u'/')));
    EXPECT_ANY_THROW(run());
    EXPECT_EQ(fileBytes(QStringLiteral("Html/bukken.html")), QByteArray("previous\r\n"));
    // No bukken_chk.html may be left behind by the failed run.
    EXPECT_FALSE(exists(QStringLiteral("Html/bukken_chk.html")));
}

} // namespace
