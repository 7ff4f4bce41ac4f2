// The building page previews: the list page from the first published sample building,
// the detail page of sample building 1 with the editor's texts and pictures, the pages
// of this process, an error keeping the older preview and the run state left as it was.
#include <QImage>

#include "DetailFixture.h"
#include "core/config/MapSetting.h"
#include "core/os/ProcessFiles.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "web/building/HtmlBuilding.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

using namespace WebTest;

// Each test renders a preview into the fixture's folder, reads the file back and compares its
// text. SetUp overwrites the building templates with short ones whose markers show which template
// and key produced a piece of output, so template, settings and expected strings must change
// together. The list and detail helpers call the page makers with empty texts unless a test gives
// its own, and empty means the saved template is used. Settings and the run state are globals that
// tests change before rendering.
class BuildingPreview : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        QDir().mkpath(folder.path(QStringLiteral("Temp/TempTou")));
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        // Every slot first gets a harmless text of its own, so a template that a test does not
        // expect shows up as "slot N". The calls below then replace the slots whose output is
        // checked.
        for (int slot = 0; slot < Html::kTouTemplateCount; ++slot)
            writeTemplate(slot, QStringLiteral("slot ") + QString::number(slot));
        // The smartphone key is here because the list preview must leave it unreplaced, while the
        // two other keys are filled.
        writeTemplate(0, QStringLiteral("<head>[[ %ページ履歴リンク% ]]|[[ %トップページリンク% ]]|[[ %棟一覧スマートフォンリンク% ]]"));
        writeTemplate(3, QStringLiteral("<footer>[[ %ページ履歴リンク% ]]</footer>"));
        // The second, empty dd is deliberate: the list page must turn it into a cell with
        // "&nbsp;", once per building box.
        writeTemplate(13, QStringLiteral("<dd>[[ %棟物件名% ]]</dd><dd></dd>"));
        // The § signs cut the page into 11 parts that tests pick by index: 0 is "K", 1 the
        // keywords, 2 the title, 3 the breadcrumb, 4 the header picture, 5 the index and property
        // list, 6 the map, 7 the pictures, 8 the inquiry link, 9 the smartphone link and 10 the
        // last key. Adding or moving a § shifts those indexes.
        writeTemplate(4, QStringLiteral("K§[[ %KeyWords% ]]§[[ %Title% ]]§[[ %ページ履歴リンク% ]]§[[ %詳細ページタイトル% ]]§"
                                        "[[ %棟物件一覧インデックス% ]][[ %棟物件一覧% ]]§[[ %GoogleMap% ]]§[[ %画像1(棟)% ]]"
                                        "[[ %画像(棟)% ]]§[[ %問い合わせ% ]]§[[ %棟詳細スマートフォンリンク% ]]§[[ %ZavavizUTM% ]]"));
        // The leading "Z|" tells the detail page of kind 1 from that of kind 0, which starts with
        // "K".
        writeTemplate(5, QStringLiteral("Z|[[ %KeyWords% ]]|[[ %棟物件一覧% ]]"));
        writeTemplate(7, QStringLiteral("<tr><th>番号</th></tr>"));
        writeTemplate(8, QStringLiteral("<tr><td>[[ %物件番号% ]]</td><td>[[ %物件詳細リンク% ]]</td><td>[[ %未知% ]]</td></tr>"));
        writeTemplate(10, QStringLiteral("<tr><td>[[ %物件詳細リンク% ]]</td></tr>"));
        // Only this row has class "h", which lets a test find the heyadome rows and compare their
        // place with the plain rows.
        writeTemplate(16, QStringLiteral("<tr class=\"h\"><td>[[ %物件番号% ]]</td></tr>"));
        HpGeneralSetting.ToukaiinAdd = 1;  // the member-only sample rows show too
        HpKyojyu[0].k_ToupageTitle = QStringLiteral("居住用棟一覧");
        HpKyojyu[0].k_TopTou = {QStringLiteral("トップ"), QStringLiteral("../index.html"), QStringLiteral("_self")};
        HpKyojyu[0].k_IchiranTou = {QStringLiteral("一覧"), QStringLiteral("../g_bukken0.html"), QStringLiteral("_top")};
        HpKyojyu[0].k_TouPageTarget = QStringLiteral("_blank");
        // The extensions complete the picture names, as in k_toushoudan.gif and k_touseiyaku.gif.
        HpKyojyu[0].TouShoudanExt = QStringLiteral(".gif");
        HpKyojyu[0].TouSeiyakuExt = QStringLiteral(".gif");
        // The 3:2 size matters, because the picture sizes expected on the detail page are scaled
        // from 600 by 400.
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(folder.path(QStringLiteral("Html/option/PreviewDummy.png")), "PNG"));
    }
    // Previews are removed before the base TearDown, while the paths and settings it set up are
    // still in place.
    void TearDown() override {
        Html::RemovePreviewFiles();
        DetailFixture::TearDown();
    }
    // Replaces one template, encoded as CP932 like the pages. A failed open ends only this helper,
    // not the calling test, as ASSERT_TRUE just returns from the function it stands in.
    void writeTemplate(int slot, const QString& text) {
        QFile f(folder.path(Html::TouTemplateFile(slot).replace(u'\\', u'/')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
    }
    // Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value. If the
    // file cannot be opened the test is marked failed and goes on with an empty text.
    static QString read(const QString& path) {
        QFile f(AppEnv::nativePath(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return TextCodec::fromCp932(f.readAll());
    }
    // The kind is passed in two places of the call, so both always agree here. The next update
    // text is empty, which matters to a later detail preview.
    static QString list(const QString& header = {}, const QString& footer = {}, const QString& item = {}, std::int16_t kind = 0) {
        return Html::MakePreviewTouList(header, footer, item, kind, 0, kind, QString(), 0);
    }
    // With default pictures the page shows the published ones, such as k_touheader.gif.
    static QString detail(std::int16_t kind = 0, const Html::TouPreviewPictures& pictures = {}) {
        return Html::MakePreviewTouDat(kind, QString(), QString(), QString(), QString(), pictures);
    }
};

// ---- list page ----

TEST_F(BuildingPreview, ListShowsThreeCopiesOfTheSampleBuildingWithLinksToHash) {
    const QString path = list();
    // The process tag in the name keeps previews of different processes in separate files.
    EXPECT_EQ(path, AppEnv::appPath(QStringLiteral("Html\\PreviewTouList.") + ProcessFiles::tag() + QStringLiteral(".html")));
    const QString page = read(path);
    EXPECT_EQ(page.count(QStringLiteral("<div class=\"buildingbox\">")), 3);
    EXPECT_EQ(page.count(QStringLiteral("<a href=\"#\" target=\"_blank\">XXXXXXXXXXXX</a>")), 3);
    EXPECT_EQ(page.count(QStringLiteral("<div class=\"T-kanaLinkRow\">")), 1);
    EXPECT_EQ(page.count(QStringLiteral("<img src=\"option/PreviewDummy.png\"")), 3);
    EXPECT_EQ(page.count(QStringLiteral("<dd>&nbsp;</dd>")), 3);
    EXPECT_FALSE(page.contains(QStringLiteral("サンプルマンション")));  // the box shows the sample shape
    const QString crumb = QStringLiteral("<div id=\"breadcrumb\"><a href=\"#\" target=\"_self\">トップ</a>&nbsp;&gt;&nbsp;居住用棟一覧");
    // The breadcrumb's own links go to "#", yet the separate top page key still yields the address
    // from the settings. The last step is the page title without a link.
    EXPECT_TRUE(page.startsWith(QStringLiteral("<head>    ") + crumb + QStringLiteral("|../index.html|[[ %棟一覧スマートフォンリンク% ]]")))
        << page.left(300).toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("g_bukkenph")));  // no smartphone page of a preview
    EXPECT_TRUE(page.contains(QStringLiteral("<footer>    ") + crumb + QStringLiteral("</footer>")));
}

// Keys must match by their whole name: the unknown key here that merely begins with the known
// building name key stays as written, while the known key becomes "XXXXXX".
TEST_F(BuildingPreview, KeysThePreviewDoesNotFillStayAsWritten) {
    const QString listPage = read(list(QStringLiteral("<h>[[ %棟一覧スマートフォンリンク% ]]|[[ %棟物件名前% ]]</h>"), QString(),
                                       QStringLiteral("<dd>[[ %棟物件名% ]]|[[ %棟物件メイ% ]]</dd>")));
    // The property list key is needed at the end, or the row template written next would never
    // reach the page. The smartphone key differs by page: the list leaves it, the detail page
    // replaces it with nothing, hence "||" in the expected text.
    writeTemplate(4, QStringLiteral("<d>[[ %ZavavizUTM% ]]|[[ %棟物件名前% ]]|[[ %棟詳細スマートフォンリンク% ]]|[[ %棟物件名% ]]</d>[[ %棟物件一覧% ]]"));
    writeTemplate(8, QStringLiteral("<tr><td>[[ %未知% ]]</td></tr>"));
    const QString detailPage = read(detail());
    const struct {
        const char* what;
        const QString& page;
        const char* text;
    } cases[] = {
        {"list header", listPage, "<h>[[ %棟一覧スマートフォンリンク% ]]|[[ %棟物件名前% ]]</h>"},
        {"list box", listPage, "<dd>XXXXXX|[[ %棟物件メイ% ]]</dd>"},
        {"detail", detailPage, "<d>[[ %ZavavizUTM% ]]|[[ %棟物件名前% ]]||XXXXXX</d>"},
        {"detail property row", detailPage, "<tr><td>[[ %未知% ]]</td></tr>"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.page.contains(QString::fromUtf8(c.text))) << c.what << "\n" << c.page.toStdString();
}

TEST_F(BuildingPreview, TextArgumentsReplaceTheSavedTemplates) {
    const QString page = read(list(QStringLiteral("<h>new head</h>"), QStringLiteral("<f>new foot</f>"), QStringLiteral("<dd>box</dd>")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<h>new head</h>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<f>new foot</f>")));
    EXPECT_EQ(page.count(QStringLiteral("<dd>box</dd>")), 3);
    EXPECT_FALSE(page.contains(QStringLiteral("<footer>")));
}

TEST_F(BuildingPreview, ListWithoutAPublishedSampleBuildingHasNoSection) {
    const struct {
        const char* name;
        const char16_t* sql;
    } cases[] = {
        {"building not published", u"UPDATE PrevWork_棟マスタ SET HP公開=False"},
        {"no published member", u"UPDATE PrevWork_物件 SET HP公開=False"},
        {"no member", u"DELETE FROM PrevWork_棟物件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is made in a transaction that lives for one pass and is not committed here,
        // so the page has to be rendered before tx goes out of scope.
        ldb::Transaction tx(db);
        db.execute(QString::fromUtf16(c.sql));
        const QString page = read(list());
        EXPECT_EQ(page.count(QStringLiteral("buildingbox")), 0);
        // The page frame remains without a building: the contents block runs straight into the
        // kana links, and the area box straight into the footer.
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"contents\">\r\n<div class=\"T-kanaLink\">")));
        EXPECT_TRUE(page.contains(QStringLiteral("</div>\r\n    　<div id=\"area-box\">\r\n\r\n<footer>")));
    }
}

TEST_F(BuildingPreview, ListWritesItsOwnStyleSheetsAndLeavesTheRunStateAsItWas) {
    const QString sheet = folder.path(QStringLiteral("Html/g/syousai/k_tou_description.css"));
    // The plain style sheet is deleted first, so finding it after the call would prove that the
    // preview wrote to the shared name instead of the tagged one.
    QFile::remove(sheet);
    // These values differ from what list() passes, whose text is empty, so a run state that was
    // not restored would show.
    Html::Run().RunKind = 2;
    Html::Run().NextUpdateText = QStringLiteral("run text");
    list(QString(), QString(), QString(), 1);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/g/syousai/k_tou_description.") + ProcessFiles::tag() + QStringLiteral(".css"))));
    EXPECT_FALSE(QFile::exists(sheet));
    EXPECT_EQ(Html::Run().RunKind, 2);
    EXPECT_EQ(Html::Run().NextUpdateText, QStringLiteral("run text"));
    EXPECT_FALSE(Html::Run().BuildingPageRun);
}

// ---- detail page ----

TEST_F(BuildingPreview, DetailIsSampleBuildingOneWithSampleWordsAndHashLinks) {
    HpKyojyu[0].k_IncludeHeyadome = 1;
    const QString path = detail();
    EXPECT_EQ(path, AppEnv::appPath(QStringLiteral("Html\\g\\syousai\\PreviewTouShousai.") + ProcessFiles::tag() + QStringLiteral(".html")));
    const QString page = read(path);
    const QStringList parts = page.split(u'§');
    // Fatal on purpose, since the indexes below would be out of range on a shorter list.
    ASSERT_EQ(parts.size(), 11) << page.toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("XXXXX,マンション,XXXXX沿線,XXXXXX駅,XXXX駅,XXXX市,不動産,賃貸"));
    EXPECT_EQ(parts[2], QStringLiteral("賃貸|サンプルマンション マンション XXXX線 XXXX駅|緑町不動産"));
    // Unlike on the list preview, these breadcrumb links keep the addresses and targets from the
    // settings; the last step is the sample name.
    EXPECT_EQ(parts[3], QStringLiteral("    <div id=\"breadcrumb\"><a href=\"../index.html\" title=\"トップ\" target=\"_self\">トップ</a>"
                                       "&nbsp;&gt;&nbsp;<a href=\"../g_bukken0.html\" title=\"一覧\" target=\"_top\">一覧</a>"
                                       "&nbsp;&gt;&nbsp;XXXXX"));
    EXPECT_EQ(parts[4], QStringLiteral("<img src=\"../../option/k_touheader.gif\">"));
    EXPECT_EQ(parts[8], QStringLiteral("<a href=\"#\"  target=\"_self\"></a>"));
    EXPECT_EQ(parts[9], QString());
    EXPECT_FALSE(page.contains(QStringLiteral("syousaiph")));
    // Every property link leads to "#"; no address of a real page.
    EXPECT_FALSE(page.contains(QStringLiteral("syousai/")));
    EXPECT_EQ(page.count(QStringLiteral("<a href=\"#\" target=\"_blank\"")), 3);  // 1, 2 and 4; 3 is contracted
}

TEST_F(BuildingPreview, PropertyRowsFollowClassAndPublicationWithHeyadomeRowsLast) {
    const struct {
        std::int16_t include;
        bool heyadome;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include);
        HpKyojyu[0].k_IncludeHeyadome = c.include;
        const QString page = read(detail());
        EXPECT_TRUE(page.contains(QStringLiteral("物件詳細ページ</h2></div><div id=\"otherarticle-box\">")));
        EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>番号</th></tr>")));
        EXPECT_EQ(page.contains(QStringLiteral("<tr class=\"h\">")), c.heyadome);
        // The last plain row standing before the first "h" row proves that no plain row follows a
        // heyadome row.
        if (c.heyadome)
            EXPECT_LT(page.lastIndexOf(QStringLiteral("<tr><td>")), page.indexOf(QStringLiteral("<tr class=\"h\">")));
        // A member-only row shows its number and "&nbsp;" for the other keys.
        EXPECT_EQ(page.count(QStringLiteral("<td>&nbsp;</td>")), 2);
    }
    // The include setting is still 1 from the last case. The contracted property has its picture
    // without a link, the one under negotiation has a linked picture, and the lock follows outside
    // the link.
    const QString page = read(detail());
    const QString lock = QStringLiteral("<br><img src=\"../../option/lock.gif\" alt=\"会員専用物件\" title=\"この物件は会員様専用です。\">");
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"../../option/k_touseiyaku.gif\" alt = \"御成約頂きました。\">") + lock));
    EXPECT_TRUE(page.contains(QStringLiteral("title=\"物件番号：2の詳細ページへ\"><img src=\"../../option/k_toushoudan.gif\"></a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"../../option/descript.gif\"></a>") + lock));
}

TEST_F(BuildingPreview, PickedPicturesReplaceThePublishedOnes) {
    // The order is header, negotiation, contracted. Picked paths go into the page unchanged,
    // without the "../../option/" prefix of the published pictures.
    const Html::TouPreviewPictures picked{QStringLiteral("/home/u/head.png"), QStringLiteral("/home/u/shou.png"),
                                          QStringLiteral("/home/u/sei.png")};
    const QString page = read(detail(0, picked));
    EXPECT_TRUE(page.contains(QStringLiteral("§<img src=\"/home/u/head.png\">§")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"/home/u/shou.png\"></a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"/home/u/sei.png\" alt = ")));
    EXPECT_FALSE(page.contains(QStringLiteral("touseiyaku")));
}

TEST_F(BuildingPreview, DetailUsesTheTemplatesOfTheKindWhateverTheBuildingsKind) {
    HpJigyo[0].z_IchiranTou = {QStringLiteral("Z一覧"), QStringLiteral("z.html"), QStringLiteral("_self")};
    const QString page = read(detail(1));
    EXPECT_TRUE(page.startsWith(QStringLiteral("Z|XXXXX,マンション,")));
    // The picture prefix follows the requested kind too, so z_ names must appear and k_ names must
    // not.
    EXPECT_TRUE(page.contains(QStringLiteral("k_toushoudan")) == false);
    EXPECT_TRUE(page.contains(QStringLiteral("z_toushoudan")));
}

TEST_F(BuildingPreview, PicturesAreOneMainPictureAndFourThumbnailsOfTheDummy) {
    const QString page = read(detail());
    // The height follows from the dummy's shape: 316 * 400 / 600 = 210.67, rounded to 211. For the
    // thumbnails, 180 * 400 / 600 gives exactly 120.
    EXPECT_TRUE(page.contains(QStringLiteral("<p style=\"width: 316px;\"><img src=\"../../option/PreviewDummy.png\" height=\"211\" "
                                             "width=\"316\" ></p> ")));
    EXPECT_EQ(page.count(QStringLiteral("<li><a href=\"../../option/PreviewDummy.png\" rel=\"lightbox[1]\"")), 4);
    EXPECT_EQ(page.count(QStringLiteral("height=\"120\" width=\"180\"alt=\"写真\"")), 4);
}

// All three conditions must hold together; each failing row switches off just one of them.
TEST_F(BuildingPreview, MapIsAtTheSamplePositionOnlyWithTheMapProductAndTheSwitches) {
    const struct {
        const char16_t* area;
        std::int16_t useMap, showMap;
        bool map;
    } cases[] = {
        {u"MAPPLE", 1, 1, true},
        {u"MAPPLE", 1, 0, false},
        {u"MAPPLE", 0, 1, false},
        {u"OTHER", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.area).toStdString() + std::to_string(c.useMap) + std::to_string(c.showMap));
        MapSetting.Area = QString::fromUtf16(c.area);
        HpGeneralSetting.UseGoogleMap = c.useMap;
        HpGeneralSetting.ShowDetailsMap = c.showMap;
        // value(6) gives an empty string when the page has too few parts, which the last check
        // then reports. Without a map the part still holds an empty initialize function, so it is
        // not blank in either case.
        const QString map = read(detail()).split(u'§').value(6);
        EXPECT_EQ(map.contains(QStringLiteral("function initialize() { }")), !c.map) << map.toStdString();
        EXPECT_FALSE(map.isEmpty());
    }
}

TEST_F(BuildingPreview, DetailTakesTheNextUpdateTextTheLatestListPreviewWasGiven) {
    writeTemplate(4, QStringLiteral("<j>[[ %次回更新予定日javafile% ]]</j>"));
    const QString line = QStringLiteral("<j><script type=\"text/javascript\" src=\"../../option/koushinyotei.js\"></script></j>");
    // The order counts: the second list call, with an empty text, must override the date left by
    // the first. The script line appears only for the empty text.
    const struct {
        const char16_t* listText;
        bool line;
    } cases[] = {{u"2027/01/15", false}, {u"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.listText).toStdString());
        Html::MakePreviewTouList(QString(), QString(), QString(), 0, 0, 0, QString::fromUtf16(c.listText), 0);
        Html::Run().NextUpdateText = QStringLiteral("other run");  // a later station run does not count
        const QString page = read(detail());
        EXPECT_EQ(page.contains(line), c.line) << page.toStdString();
        // Guards the case without the line, which an empty or wrong page would otherwise pass as
        // well.
        EXPECT_TRUE(page.startsWith(QStringLiteral("<j>")));
    }
}

TEST_F(BuildingPreview, WithoutSampleBuildingOneTheOlderPreviewStays) {
    const QString path = detail();
    const QString before = read(path);
    db.execute(QStringLiteral("UPDATE PrevWork_棟マスタ SET 棟番号=2 WHERE 棟番号=1"));
    // The changed template makes a rewritten page differ from the old one, so equal text proves
    // that the failed call did not touch the file.
    writeTemplate(4, QStringLiteral("changed"));
    EXPECT_THROW(detail(), AppError);
    EXPECT_EQ(read(path), before);
}

TEST_F(BuildingPreview, PreviewPagesGoWhenTheProcessRemovesItsPreviews) {
    const QString a = list();
    const QString b = detail();
    // TearDown calls this again, so it must also cope with previews that are already gone.
    Html::RemovePreviewFiles();
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(a)));
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(b)));
}

} // namespace
