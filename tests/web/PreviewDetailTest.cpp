// The detail page preview: which copies of the sample the driver writes and where, the
// keys of the page, the head texts of a sample row, the gallery and the related links.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "DetailFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "web/Html.h"
#include "web/preview/HtmlPreviewDetail.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

// Drives Html::MakePreviewDat with small templates and checks the page text and the folder it was
// written to. A test changes sample rows in PrevWork_物件, pictures, maps or the global settings,
// and then makes a preview; preview() reads the result back as text. Settings and run state are
// shared between previews, so steps within one test build on each other unless they reset what
// they changed. The head texts are tested without a page, through Html::MakePreviewHeadTexts on a
// row opened by the derived fixture.
class PreviewDetail : public WebTest::DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        // The head texts of kind 1 take their words from this list by position, and Company ends
        // the description text. The expected strings further down depend on both.
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        ConfigSetting.Company = QStringLiteral("サンプル不動産");
    }
    void TearDown() override {
        // The preview files go before the base fixture is torn down, while the site folder they
        // lie in is still set up.
        Html::RemovePreviewFiles();
        DetailFixture::TearDown();
    }
    void setSample(int no, const QString& assignments) {
        // The assignments go into the statement as raw SQL, so callers must quote text values
        // themselves. One call may set several columns, and columns not named keep their value.
        db.execute(QStringLiteral("UPDATE PrevWork_物件 SET ") + assignments + QStringLiteral(" WHERE 物件番号=") + QString::number(no));
    }
    static QString read(const QString& path) {
        QFile f(AppEnv::nativePath(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return TextCodec::fromCp932(f.readAll());
    }
    // The tag belongs to the process, not to the preview, so a second preview into the same folder
    // overwrites the first. Public and member copies share this name and differ only by folder.
    QString name() const { return QStringLiteral("PreviewShousai.") + ProcessFiles::tag() + QStringLiteral(".html"); }
    QString preview(const QString& templateText, bool member = false) {
        // Reads the page at once, before another preview can replace it. The text ends with a line
        // end that the template did not have, which is why expected strings carry "\r\n".
        return read(Html::MakePreviewDat(member, 0, templateText, 0, QString(), false));
    }
    void dummyPicture(int width, int height) {
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The gallery takes its sizes from this file, so the size given here decides the style
        // values a test expects. Saving again replaces the picture of the case before.
        ASSERT_TRUE(image.save(folder.path(QStringLiteral("Html/option/PreviewDummy.png"))));
    }
};

TEST_F(PreviewDetail, DriverWritesTheCopiesTheSampleCallsFor) {
    // Sample 1, public: one page in the public folder, its preview sheets first.
    QString path = Html::MakePreviewDat(false, 0, QStringLiteral("one"), 0, QString(), false);
    EXPECT_EQ(relative(path), QStringLiteral("Html/syousai/0/") + name());
    // The sheet lies in syousai, one level above the page's folder 0, and carries the same tag as
    // the page.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/k_description.") + ProcessFiles::tag() + QStringLiteral(".css"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/kaiin/syousai/0/") + name())));

    // Sample 4, member-published: the member copy only.
    path = Html::MakePreviewDat(true, 0, QStringLiteral("four"), 0, QString(), false);
    EXPECT_EQ(relative(path), QStringLiteral("Html/kaiin/syousai/0/") + name());

    // A member-only picture of sample 1: both copies, the member copy returned.
    QFile::remove(AppEnv::nativePath(path));
    addMemberPhoto(1, true);
    path = Html::MakePreviewDat(false, 0, QStringLiteral("pic"), 0, QString(), false);
    // The preview was asked for as public, yet the returned path is the member copy. The public
    // copy has to be read by its own path, and its text "pic" shows that the earlier "one" was
    // overwritten.
    EXPECT_EQ(relative(path), QStringLiteral("Html/kaiin/syousai/0/") + name());
    EXPECT_EQ(read(folder.path(QStringLiteral("Html/syousai/0/") + name())), QStringLiteral("pic\r\n"));
}

// A preview writes its own sheets beside the site's and links them; the site's sheets,
// there or missing, stay as they were; the preview's sheets go with its pages.
TEST_F(PreviewDetail, ThePreviewLinksItsOwnSheetsAndNeverWritesTheSites) {
    touch(QStringLiteral("Html/k_bukken.css"), "kept");
    const QString path = Html::MakePreviewDat(true, 0, QStringLiteral("<link href=\"../k_kaiin_description.css\" rel=\"stylesheet\" />"), 0,
                                              QString(), false);
    const QString own = QStringLiteral("k_kaiin_description.") + ProcessFiles::tag() + QStringLiteral(".css");
    // Only the file name in the link changes. The page is in Html/kaiin/syousai/0/, so "../" still
    // leads to the folder where the tagged sheet was written.
    EXPECT_EQ(read(path), QStringLiteral("<link href=\"../") + own + QStringLiteral("\" rel=\"stylesheet\" />\r\n"));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/kaiin/syousai/") + own)));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/k_bukken.css")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/kaiin/syousai/k_kaiin_description.css"))));
    Html::RemovePreviewFiles();
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/kaiin/syousai/") + own)));
}

TEST_F(PreviewDetail, MemberOnlyMapOfTheSampleGivesTheMemberCopyToo) {
    addMap(1, true);
    // The template is empty because only the folder matters: a member-only map has the same effect
    // on the copies as a member-only picture.
    EXPECT_EQ(relative(Html::MakePreviewDat(false, 0, QString(), 0, QString(), false)), QStringLiteral("Html/kaiin/syousai/0/") + name());
}

TEST_F(PreviewDetail, MissingSampleIsAnErrorAndThePreviousPageStays) {
    const QString path = Html::MakePreviewDat(false, 0, QStringLiteral("before"), 0, QString(), false);
    db.execute(QStringLiteral("DELETE FROM PrevWork_物件 WHERE 物件番号=1"));
    // The sample row is missing, so the call throws before the page is replaced. The file still
    // holds the text of the first preview.
    EXPECT_THROW(Html::MakePreviewDat(false, 0, QStringLiteral("after"), 0, QString(), false), AppError);
    EXPECT_EQ(read(path), QStringLiteral("before\r\n"));
}

TEST_F(PreviewDetail, EmptyTemplateGivesOneLineEnd) { EXPECT_EQ(preview(QString()), QStringLiteral("\r\n")); }

TEST_F(PreviewDetail, TopLinkAndBreadcrumb) {
    HpKyojyu[0].Top = {QStringLiteral("トップ"), QStringLiteral("http://www.example.jp/"), QStringLiteral("_top")};
    HpKyojyu[0].BreadcrumbDescriptionText = QStringLiteral("詳細");
    // The preview puts "#" where the configured address would stand, but keeps the title and
    // target of Top.
    const QString crumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"#\" title=\"トップ\" target=\"_top\">トップ</a>&nbsp;&gt;&nbsp;");
    EXPECT_EQ(preview(QStringLiteral("<a href=\"[[ %トップページリンク% ]]\">[[ %ページ履歴リンク% ]]")),
              QStringLiteral("<a href=\"#\">") + crumb + QStringLiteral("詳細\r\n"));
    // With 0 the last crumb is BreadcrumbDescriptionText; with 1 it is the page title naming the
    // property. The space after "No.1" belongs to the title and stays when no place text follows.
    HpKyojyu[0].BreadcrumbDescription = 1;
    EXPECT_EQ(preview(QStringLiteral("[[ %ページ履歴リンク% ]]")), crumb + QStringLiteral("賃貸物件詳細情報｜No.1 \r\n"));
}

TEST_F(PreviewDetail, MailPageLiesOneLevelDeeper) {
    setSample(1, QStringLiteral("公開オプション=1"));
    const QString path = Html::MakePreviewDat(false, 0, QStringLiteral("[[ %次回更新予定日javafile% ]]|[[ %画像% ]]"), 0, QString(), false);
    // 公開オプション 1 moves the page to Html/mail/syousai/0/. From there three steps up reach Html,
    // where option lies, against two from Html/syousai/0/.
    EXPECT_EQ(relative(path), QStringLiteral("Html/mail/syousai/0/") + name());
    const QString text = read(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<script type=\"text/javascript\" src=\"../../../option/koushinyotei.js\"></script>|")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"../../../option/PreviewDummy.png\"")));
    // The opening quote matters: without it the search would also match the tail of
    // "../../../option/" and the check would fail on a correct page.
    EXPECT_FALSE(text.contains(QStringLiteral("\"../../option/")));
    // Its member copy lies in the member folder, as deep.
    addMap(1, true);
    const QString member = read(Html::MakePreviewDat(false, 0, QStringLiteral("[[ %画像% ]]"), 0, QString(), false));
    EXPECT_TRUE(member.contains(QStringLiteral("<img src=\"../../../option/PreviewDummy.png\"")));
    EXPECT_FALSE(member.contains(QStringLiteral("\"../../option/")));
}

TEST_F(PreviewDetail, UpdateBlockAndNextUpdateScript) {
    const QString text = preview(QStringLiteral("[[ %更新日% ]]|[[ %次回更新予定日javafile% ]]"));
    EXPECT_TRUE(text.contains(QStringLiteral("令和8年6月14日 10時05分 更新")));
    EXPECT_TRUE(text.contains(QStringLiteral("|<script type=\"text/javascript\" src=\"../../option/koushinyotei.js\"></script>")));
    // The next-update text of the last run stays.
    Html::Run().NextUpdateText = QStringLiteral("6月末");
    // With a next-update text the date block prints it and the script key becomes empty, so the
    // page ends right after the "|". The text was set on the run state outside the preview and is
    // still seen inside it.
    const QString later = preview(QStringLiteral("[[ %更新日% ]]|[[ %次回更新予定日javafile% ]]"));
    EXPECT_TRUE(later.contains(QStringLiteral("次回更新予定日：6月末</div>")));
    EXPECT_TRUE(later.endsWith(QStringLiteral("|\r\n")));
}

TEST_F(PreviewDetail, KeysOfThePage) {
    struct Case {
        const char16_t* templ;
        std::function<void()> setUp;
        QString expected;
    } cases[] = {
        {u"[[ %めやす賃料リンク% ]]", [] { HpGeneralSetting.MeyasuLink = QStringLiteral("http://m.jp/a b"); },
         QStringLiteral("<a href=\"http://m.jp/a b\"> めやす賃料について</a>")},
        {u"[[ %めやす賃料リンク% ]]", [] { HpGeneralSetting.TxtAppearMeyasu.clear(); }, QString()},
        {u"[[ %GoogleMap% ]]", [] {},
         QStringLiteral("        <script type=\"text/javascript\">\r\n        //<![CDATA[\r\n        function initialize() { }\r\n"
                        "        function GUnload() { }\r\n        //]]>\r\n        </script>")},
        {u"[[ %GoogleMap% ]]", [] { MapSetting.Area = QStringLiteral("MAPPLE"); HpGeneralSetting.UseGoogleMap = 1; },
         QStringLiteral("        <script type=\"text/javascript\">\r\n        //<![CDATA[\r\n        function initialize() { }\r\n"
                        "        function GUnload() { }\r\n        //]]>\r\n        </script>")},
        {u"[[ %商談中% ]]", [] {}, QString()},
        {u"[[ %商談中% ]]", [this] { setSample(1, QStringLiteral("物件分類=1")); }, QStringLiteral("只今商談中の物件です。")},
        {u"[[ %問い合わせ% ]]|[[ %保証会社詳細% ]]", [] {}, QStringLiteral("<a href=\"#\"  target=\"_self\"></a>|XXXXX")},
        {u"<a onClick=\"print()\">", [] {}, QStringLiteral("<a >")},
        {u"[[ %問合せ件名% ]][[ %問合せ物件番号% ]]", [] {}, QStringLiteral("%95%a8%8c%8f%94%d4%8d%86 1")},
        {u"[[ %HosviaUTM% ]]", [] { HpGeneralSetting.UTM = 1; }, QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>")},
        {u"[[ %詳細賃料% ]]", [] {}, QStringLiteral("￥50,000")},
    };
    for (const Case& c : cases) {
        // A case may change any field of this setting, so the whole struct is copied back after
        // the check. The map setting and 物件分類 are reset beside it; without that the 商談中 or map
        // case would leak into the ones that follow.
        const HpGeneralSettingType saved = HpGeneralSetting;
        c.setUp();
        // The template is part of the failure message because several cases use the same key with
        // different settings.
        EXPECT_EQ(preview(QString::fromUtf16(c.templ)), c.expected + QStringLiteral("\r\n")) << QString::fromUtf16(c.templ).toStdString();
        HpGeneralSetting = saved;
        MapSetting = MapSettingType{};
        setSample(1, QStringLiteral("物件分類=0"));
    }
}

TEST_F(PreviewDetail, MapBlockWithAProductAndDetailMaps) {
    // The same key gave only the two empty functions for the area MAPPLE, even with UseGoogleMap
    // on. With this area the detail map script is linked instead of them.
    MapSetting.Area = QStringLiteral("PROATLASW");
    HpGeneralSetting.UseGoogleMap = 1;
    HpGeneralSetting.ShowDetailsMap = 1;
    const QString text = preview(QStringLiteral("[[ %GoogleMap% ]]"));
    EXPECT_TRUE(text.contains(QStringLiteral("option/js/gmap_detail_normal.js"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("function initialize() { }")));
}

TEST_F(PreviewDetail, HostileSettingAndSampleTextsStayText) {
    HpKyojyu[0].Touroku.Text = QStringLiteral("\"><script>alert(1)</script>");
    HpKyojyu[0].BreadcrumbDescriptionText = QStringLiteral("<img src=x onerror=alert(1)>");
    setSample(1, QStringLiteral("タイプ='\"><script>x</script>'"));
    // The keys stand both in element content and inside quoted attributes, since a bare quote
    // matters only in the second place. The texts come from two sources, the settings and the
    // sample row, so both ways into the page are covered.
    const QString text = preview(QStringLiteral("[[ %希望条件URL% ]][[ %ページ履歴リンク% ]]<title>[[ %Title% ]]</title>"
                                                "<meta content=\"[[ %KeyWords% ]]\"><meta content=\"[[ %Description% ]]\">"));
    EXPECT_FALSE(text.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<img")));
    EXPECT_FALSE(text.contains(QStringLiteral("\">\"")));
}

// ---- head texts ----

class PreviewHeadTexts : public PreviewDetail {
protected:
    Html::PreviewHeadTexts texts(std::int16_t fieldKind, std::int16_t hide) {
        // The scope must exist before Row is set and last through the call, as both work on the
        // run state. The row is opened here, so setSample has to come before texts().
        Html::PreviewRunScope scope;
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM PrevWork_物件 WHERE 物件番号=1"), ldb::RecordsetKind::Snapshot);
        return Html::MakePreviewHeadTexts(fieldKind, hide);
    }
};

TEST_F(PreviewHeadTexts, TextsOfSampleRows) {
    struct Case {
        QString row;
        std::int16_t fieldKind;
        std::int16_t hide;
        QString keywords;
        QString description;
        QString title;
        QString letter;
    } cases[] = {
        {QStringLiteral("沿線='A線', 駅名='B駅', 住所1='C町', 種目コード='10'"), 0, 0, QStringLiteral("XXXXX線,XXXXX駅,賃貸,住所XXXXXXX,不動産,賃貸"),
         QStringLiteral("A線 XXXXX駅の賃貸物件情報をご紹介。A線 XXXXX駅周辺の不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("賃貸物件詳細情報｜No.1 A線 XXXXX駅"), QStringLiteral("s")},
        {QStringLiteral("沿線='A線', 駅名='B駅', 住所1='C町', 種目コード='01'"), 0, 1, QStringLiteral("XXXXX線,XXXXX駅,住所XXXXXXX,不動産"),
         QStringLiteral("A線 XXXXX駅の物件情報をご紹介。A線 XXXXX駅周辺の不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("物件詳細情報｜No.1 A線 XXXXX駅"), QStringLiteral("f")},
        {QStringLiteral("沿線='A線', 駅名='A線'"), 0, 0, QStringLiteral("XXXXX線,賃貸,不動産,賃貸"),
         QStringLiteral("A線の賃貸物件情報をご紹介。A線周辺の不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("賃貸物件詳細情報｜No.1 A線"), QStringLiteral("s")},
        {QStringLiteral("沿線='A線', タイプ='MS'"), 0, 0, QStringLiteral("XXXXX線,マンション,不動産,賃貸"),
         QStringLiteral("A線 XXXXX駅のマンション賃貸物件情報をご紹介。A線 XXXXX駅周辺のマンション不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("賃貸物件詳細情報｜No.1 A線 XXXXX駅マンション"), QStringLiteral("s")},
        {QStringLiteral("種別=1, 種目コード='11'"), 1, 0, QStringLiteral("店舗,事務所,不動産,賃貸"),
         QStringLiteral("店舗・事務所物件情報をご紹介。不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("店舗・事務所物件詳細情報｜No.1 "), QStringLiteral("t")},
        {QStringLiteral("種別=1, 種目コード='00'"), 1, 0, QStringLiteral("不動産,賃貸"),
         QStringLiteral("物件情報をご紹介。不動産物件情報はサンプル不動産にお任せください。"), QStringLiteral("物件詳細情報｜No.1 "), QStringLiteral("t")},
        {QStringLiteral("種別=1, 種目コード='01'"), 1, 0, QStringLiteral("事務所,不動産,賃貸"),
         QStringLiteral("事務所物件情報をご紹介。不動産物件情報はサンプル不動産にお任せください。"), QStringLiteral("事務所物件詳細情報｜No.1 "),
         QStringLiteral("j")},
        {QStringLiteral("種別=2, タイプ='AP', 種目コード='01'"), 2, 0, QStringLiteral("賃貸,駐車場,不動産,賃貸"),
         QStringLiteral("アパート駐車場情報をご紹介。アパート不動産物件情報はサンプル不動産にお任せください。"),
         QStringLiteral("駐車場詳細情報｜No.1 アパート"), QStringLiteral("p")},
    };
    for (const Case& c : cases) {
        // Clears the columns first, as a case names only those it needs. In the third case 駅名
        // equals 沿線 and the station is dropped throughout; in the fourth it is empty, and the
        // description and title show XXXXX駅 while the keywords leave it out.
        setSample(1, QStringLiteral("沿線='', 駅名='', 住所1='', タイプ='', 種目コード='10', 種別=0"));
        setSample(1, c.row);
        // For kind 1 the digits of 種目コード pick names by position: '11' gives 店舗 and 事務所, '01' only
        // 事務所, '00' neither.
        const Html::PreviewHeadTexts t = texts(c.fieldKind, c.hide);
        EXPECT_EQ(t.Keywords, c.keywords) << c.row.toStdString();
        EXPECT_EQ(t.Description, c.description) << c.row.toStdString();
        EXPECT_EQ(t.Title, c.title) << c.row.toStdString();
        // The letter depends on kind and code together. Kind 0 gives s for '10' and f for '01';
        // kind 1 gives j for '01' but t for '11' and '00'; kind 2 gives p for '01'.
        EXPECT_EQ(t.KindLetter, c.letter) << c.row.toStdString();
    }
}

TEST_F(PreviewHeadTexts, CodeModeNamesThePropertyByItsCode) {
    setSample(1, QStringLiteral("物件コード='K-7'"));
    // With BCodeMode 1 the title names the property by 物件コード in place of "No.1". The trailing
    // space is there in both forms.
    ConfigSetting.BCodeMode = 1;
    EXPECT_EQ(texts(0, 0).Title, QStringLiteral("賃貸物件詳細情報｜物件コード.K-7 "));
}

// ---- gallery and related links ----

TEST_F(PreviewDetail, GalleryOfSevenDummyPictures) {
    // Kind 2 with order 2 is slot 5, hence the texts C5 and S5. The row supplies only comments
    // here; each picture shown is still the dummy.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) VALUES (1, 2, 2, 1, 0, 'C5', 'S5')"));
    struct Case {
        int width, height;
        std::int16_t compact;
        QString thumbStyle;
        QString caption;
    } cases[] = {
        {98, 74, 0, QStringLiteral("style=\"margin-top: 23px; height: 74px; width: 98px;\""), QStringLiteral("<div style=\"margin-top: 3px; text-align: center;\">")},
        {90, 73, 0, QStringLiteral("style=\"margin-top: 24px; height: 73px; width: 90px;\""), QStringLiteral("<div style=\"margin-top: 3px; text-align: center;\">")},
        {98, 74, 1, QStringLiteral("style=\"margin-top: 0px; height: 74px; width: 98px;\""), QString()},
    };
    for (const Case& c : cases) {
        dummyPicture(c.width, c.height);
        // Despite the field's name, 0 shows the comments and 1 leaves them out.
        HpGeneralSetting.VisiblePhotoComment = c.compact;
        const QString text = preview(QStringLiteral("[[ %画像% ]]"));
        EXPECT_EQ(text.count(QStringLiteral("<img src=\"../../option/PreviewDummy.png\"")), 7);
        // Five of the seven pictures are thumbnails with this style. The expected margins fit (120
        // - height) / 2: 74 gives 23, and 73 gives 23.5, rounded to 24. With comments hidden the
        // margin is 0.
        EXPECT_EQ(text.count(c.thumbStyle), 5) << c.height;
        EXPECT_TRUE(text.endsWith(QStringLiteral("        </div>\r\n<div style=\"clear:both;\"></div>\r\n")));
        if (c.compact == 0) {
            EXPECT_EQ(text.count(c.caption), 5);
            EXPECT_TRUE(text.contains(QStringLiteral("title=\"C5\"")));
            EXPECT_TRUE(text.contains(QStringLiteral(">S5</div>")));
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("C5")));
            EXPECT_FALSE(text.contains(QStringLiteral("S5")));
            EXPECT_TRUE(text.contains(QStringLiteral("<div class=\"interior_image\">")));
        }
    }
}

TEST_F(PreviewDetail, ExteriorPictureTakesItsOwnTitleAndTheCaptionOfTheFirstSlot) {
    // Kind 0 fills slot 0, and kind 2 with order 1 fills slot 4. Different comments in the two
    // rows show which slot each text on the page comes from.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) VALUES (1, 0, 1, 1, 0, 'C0', 'S0')"));
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) VALUES (1, 2, 1, 1, 0, 'C4', 'S4')"));
    dummyPicture(98, 74);
    HpGeneralSetting.VisiblePhotoComment = 0;
    const QString text = preview(QStringLiteral("[[ %画像% ]]"));
    const qsizetype start = text.indexOf(QStringLiteral("<li class=\"exterior\""));
    ASSERT_GE(start, 0) << text.toStdString();
    // Cuts out just the exterior item, up to but without its closing tag. The thumbnails also
    // carry titles and captions, and a search over the whole page could match one of those
    // instead.
    const QString exterior = text.mid(start, text.indexOf(QStringLiteral("</li>"), start) - start);
    EXPECT_TRUE(exterior.contains(QStringLiteral("title=\"C4\""))) << exterior.toStdString();
    // The title came from slot 4 but the caption is that of slot 0. The short comment of slot 4 is
    // therefore expected nowhere on the page.
    EXPECT_TRUE(exterior.endsWith(QStringLiteral("<div style=\"color: black;\"></div>&nbsp;S0</div>"))) << exterior.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("S4")));
}

TEST_F(PreviewDetail, GalleryWithoutTheDummyFileHasZeroSizes) {
    const QString text = preview(QStringLiteral("[[ %画像% ]]"));
    // Without the file both sizes are 0 and the page is still made. The thumbnail margin becomes
    // (120 - 0) / 2 = 60, and the remaining two pictures carry the zeros as attributes.
    EXPECT_EQ(text.count(QStringLiteral("style=\"margin-top: 60px; height: 0px; width: 0px;\"")), 5);
    EXPECT_EQ(text.count(QStringLiteral("height=\"0\" width=\"0\"")), 2);
}

TEST_F(PreviewDetail, FeaturedLinksByScriptAndFolder) {
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番, HP表示, ファイル名) VALUES (1, 'ペット可', 0, 1, True, 'pet')"));
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番, HP表示, ファイル名) VALUES (2, '非表示', 0, 2, False, 'hid')"));
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番, HP表示, ファイル名) VALUES (3, '新築', 0, 3, True, 'new')"));
    // The digits mark categories by position, so '111' puts sample 1 in categories 1, 2 and 3.
    // Category 2 is then missing from the links only because its HP表示 is False. Sample 4 below is
    // in the first category alone.
    setSample(1, QStringLiteral("特選コード='111'"));
    setSample(4, QStringLiteral("特選コード='1'"));
    HpGeneralSetting.Domain = QStringLiteral("http://s.jp");
    const QString list = QStringLiteral("[[ %関連リンク% ]]");
    struct Case {
        QString setup;
        std::int16_t searchCgi;
        std::int16_t kaiinOnly;
        bool member;
        QString links;
    } cases[] = {
        {QStringLiteral("公開オプション=0"), 0, 0, false,
         QStringLiteral("<a href=\"../../pet.html\" title=\"ペット可で検索\">ペット可</a>｜<a href=\"../../new.html\" title=\"新築で検索\">新築</a>")},
        {QStringLiteral("公開オプション=1"), 0, 0, false, QStringLiteral("<a href=\"../../../pet.html\"")},
        {QStringLiteral("公開オプション=0"), 1, 0, false, QStringLiteral("<a href=\"http://s.jp/list.cgi?soft=1&amp;member=0&amp;i=pet\"")},
    };
    for (const Case& c : cases) {
        // 公開オプション decides the folder of the page and so the number of steps up to pet.html: two
        // from the public folder, three from the mail folder. With the search script on, the link
        // is built from Domain and the file name, and the folder no longer matters.
        setSample(1, c.setup);
        HpKyojyu[0].SearchCgi = c.searchCgi;
        const QString text = preview(list, c.member);
        EXPECT_TRUE(text.contains(QStringLiteral("<dt>&gt;&gt;カテゴリから検索</dt>\r\n          <dd>") + c.links)) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("      <div id=\"other_search\">\r\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("        </dl>\r\n      </div>\r\n")));
    }
    // The member copy of a public sample (its map members only) on a site without member
    // log-in: one level more to the public pages.
    setSample(1, QStringLiteral("公開オプション=0"));
    // The last case left the search script on; it must be off again for links to static pages.
    HpKyojyu[0].SearchCgi = 0;
    addMap(1, true);
    EXPECT_TRUE(read(Html::MakePreviewDat(false, 0, list, 0, QString(), false)).contains(QStringLiteral("<dd><a href=\"../../../pet.html\"")));
    // Takes away the member-only map, so that the later public preview of sample 1 is not given a
    // member copy because of it.
    db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ"));
    // The member sample on a site whose member pages use the public record.
    HpKyojyu[1].SearchCgi = 0;
    HpGeneralSetting.KaiinOnly = 1;
    EXPECT_TRUE(preview(list, true).contains(QStringLiteral("<dd><a href=\"../../pet.html\"")));  // member-published: no step
    // KaiinOnly is still 1 from the step before. The result is the bare line end of the page, so
    // the surrounding other_search block is left out along with the links.
    setSample(1, QStringLiteral("HP公開=False, 公開オプション=0"));
    HpKyojyu[0].SearchCgi = 0;
    EXPECT_EQ(preview(list), QStringLiteral("\r\n"));  // nothing to list: no division either
}

TEST_F(PreviewDetail, ExtraLinksNeedTitleAndAddress) {
    // The four lists belong together by index. Entry 0 has a title but an empty address and is
    // dropped; entry 1 has both and is shown, with its comment in the dd element and target 3
    // written as "_top".
    HpKyojyu[0].LinkTitle = {QStringLiteral("題"), QStringLiteral("題2")};
    HpKyojyu[0].LinkAddress = {QString(), QStringLiteral("http://x.jp/")};
    HpKyojyu[0].LinkComents = {QString(), QStringLiteral("説明")};
    HpKyojyu[0].LinkTarget = {0, 3};
    EXPECT_EQ(preview(QStringLiteral("[[ %関連リンク% ]]")),
              QStringLiteral("      <div id=\"other_search\">\r\n        <dl>\r\n          <dt><a href=\"http://x.jp/\" target=\"_top\" title=\"題2\">題2</a><br>\r\n"
                             "          <dd>説明</dd></dt>\r\n        </dl>\r\n      </div>\r\n"));
}

} // namespace
