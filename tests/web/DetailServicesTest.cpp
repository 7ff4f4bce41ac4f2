// What the detail pages use of the list-page parts and the style files: the variant
// flag test, the page style sheet names, the bucket folders, the HP-visibility checks
// and the detail display items.
#include <gtest/gtest.h>

#include "platform/dialogs/MessageService.h"
#include "DetailFixture.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"
#include "web/mWebPages.h"
#include "web/styles/HtmlStyles.h"

namespace {

using namespace WebTest;

// Checks each flag value from 0 to 15 and one beyond. With 6, the bits 2 and 4 answer true and 1
// and 8 false.
TEST(ConfirmPicMake, BitsOfTheFlags) {
    for (int flags = 0; flags <= 16; ++flags) {
        const bool inRange = flags <= 15;
        EXPECT_EQ(mHpHelper::ConfirmPicMake(flags, 1), inRange && flags % 2 == 1) << flags;
        EXPECT_EQ(mHpHelper::ConfirmPicMake(flags, 2), inRange && (flags / 2) % 2 == 1) << flags;
        EXPECT_EQ(mHpHelper::ConfirmPicMake(flags, 4), inRange && ((flags >= 4 && flags <= 7) || flags >= 12)) << flags;
        // The check for 8 has no upper limit: 16 answers true here, while it answers false for the
        // three lower bits.
        EXPECT_EQ(mHpHelper::ConfirmPicMake(flags, 8), flags > 7) << flags;
    }
}

// The steps up add together: two for page type 2, one for the member area and one for device 1, so
// page 2 in the member area gives three. Device 1 leaves member and data type out of the name and
// puts "ph_" there. The value -1 drops its part of the name, and an unknown page type such as 7
// ends after the prefixes.
TEST(CssFileName, PagesAreasAndKinds) {
    const struct {
        qint16 page, member, data, device;
        bool nameOnly;
        const char* name;
    } cases[] = {
        {2, 0, 0, 0, false, "../../option/normal_kyojyu_description_page.css"},
        {2, 1, 1, 0, false, "../../../option/kaiin_jigyou_description_page.css"},
        {2, 1, 2, 0, true, "kaiin_chusyadescription_page.css"},
        {0, 0, 0, 0, false, "option/normal_kyojyu_bukken_page.css"},
        {1, 1, 0, 0, false, "../option/kaiin_kyojyu_station_page.css"},
        {0, 0, 2, 0, true, "normal_chusyabukken_page.css"},
        {2, 1, 0, 0, false, "../../../option/kaiin_kyojyu_description_page.css"},
        {0, -1, -1, 0, false, "option/bukken_page.css"},
        {0, -1, -1, 0, true, "bukken_page.css"},
        {7, 0, 1, 0, false, "option/normal_jigyou_"},
        {2, 0, 0, 1, false, "../../../option/ph_description_page.css"},
        {0, 1, 2, 1, false, "../../option/ph_bukken_page.css"},
        {1, 0, 1, 1, true, "ph_station_page.css"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that no property carries over from the one before.
        cCssFile css;
        css.PageType = c.page;
        css.MemberType = c.member;
        css.DataType = c.data;
        css.DeviceType = c.device;
        EXPECT_EQ(css.GetCssFileName(c.nameOnly), QString::fromUtf8(c.name)) << c.name;
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name. The tests that need the database and
// folders use this one, and the plain ones have suites of their own.
class DetailServicesTest : public DetailFixture {};

// Negative numbers show the direction of rounding: -1 gives 0 and -5001 gives -1, where rounding
// down would give -1 and -2.
TEST(PageFolder, BucketOfFiveThousandNumbersTruncatedTowardZero) {
    const struct {
        qint32 number;
        const char* bucket;
    } cases[] = {{0, "0"}, {4999, "0"}, {5000, "1"}, {9999, "1"}, {123456, "24"}, {-1, "0"}, {-5000, "-1"}, {-5001, "-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(mWebPages::GetPageFolder(c.number), QString::fromLatin1(c.bucket)) << c.number;
}

// The call makes the whole folder chain and returns only the last part, the number as text: 12345
// / 5000 gives "2". Callers have to join it to the base path themselves.
TEST_F(DetailServicesTest, PageFolderIsMadeWithItsParents) {
    EXPECT_EQ(mWebPages::MakePageFolder(AppFolder() + QStringLiteral("Html\\kaiin\\syousai"), 12345), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/kaiin/syousai/2"))).isDir());
    // With a trailing backslash the same folder; an existing bucket keeps what it holds.
    touch(QStringLiteral("Html/kaiin/syousai/2/12345ssi.html"), "page");
    EXPECT_EQ(mWebPages::MakePageFolder(AppFolder() + QStringLiteral("Html\\kaiin\\syousai\\"), 12000), QStringLiteral("2"));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/kaiin/syousai/2/12345ssi.html")), QByteArray("page"));
    // The listing proves that the trailing backslash did not lead to a second folder beside "2".
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Html/kaiin/syousai"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("2")});
    // A file in the bucket's place: the folder routine's critical box with the error number.
    touch(QStringLiteral("Html/kaiin/syousai/7"), "file");
    QList<MsgBox::Request> shown;
    // The handler answers in place of a real message box, which would wait for a user, and keeps
    // each request for the checks below.
    MsgBox::setHandler([&shown](const MsgBox::Request& r) {
        shown << r;
        return int(MsgBox::vbOK);
    });
    // 35000 / 5000 is 7, the name taken by the file. The folder cannot be made, but the name is
    // returned all the same: the failure shows only in the message box.
    EXPECT_EQ(mWebPages::MakePageFolder(AppFolder() + QStringLiteral("Html\\kaiin\\syousai"), 35000), QStringLiteral("7"));
    // The handler holds a reference to the local list `shown`, so it must be removed before the
    // test ends.
    MsgBox::setHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("58\r\n")));
    EXPECT_EQ(shown[0].icon, MsgBox::IconError);
}

TEST_F(DetailServicesTest, VisibilityOfLinesAndStationsFollowsTheRunKind) {
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) VALUES (1, 1, True, False, False)"));
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) VALUES (1, 2, False, True, False)"));
    const struct {
        qint16 kind;
        bool line, station1, station2;
    } cases[] = {{0, true, true, false}, {1, true, false, true}, {2, false, false, false}};
    for (const auto& c : cases) {
        Html::Run().RunKind = c.kind;
        EXPECT_EQ(Html::Func_TrainHpUpChk(1), c.line) << c.kind;
        EXPECT_EQ(Html::Func_StationHpUpChk(1, 1), c.station1) << c.kind;
        EXPECT_EQ(Html::Func_StationHpUpChk(1, 2), c.station2) << c.kind;
    }
    EXPECT_FALSE(Html::Func_TrainHpUpChk(9));
}

// Only one row is put into the master, for 種別No 1. It supplies the sets 2 and 3, and the other
// sets checked here come from the defaults.
TEST_F(DetailServicesTest, DetailItemsFromTheMasterOrTheDefaults) {
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.WalkMode = 1;
    ConfigSetting.StationNm = QStringLiteral("駅,バス");
    db.execute(QStringLiteral("INSERT INTO 詳細画面表示マスタ (種別No, 表示項目名, 項目) VALUES (1, '賃料,面積', '賃料,面積㎡')"));
    Html::SetAppearString();
    const auto& sets = Html::DetailAppearItems();
    // The captions form a list separated by commas, so the comma inside the station name is turned
    // into its full-width form. Left as it is, it would split one caption in two and shift all
    // later ones against their fields.
    EXPECT_TRUE(sets[0].Captions.startsWith(u"物件コード,駅，バス,住所,タイプ,")) << sets[0].Captions.toStdString();
    EXPECT_TRUE(sets[0].Fields.startsWith(u"物件コード,駅名,住所1,タイプ,"));
    EXPECT_EQ(sets[1].Fields, sets[0].Fields);
    EXPECT_EQ(sets[2].Captions, QStringLiteral("賃料,面積"));
    EXPECT_EQ(sets[3].Fields, QStringLiteral("賃料,面積㎡"));
    // The empty entry between two commas has to stay, or the items after it would lose their place
    // in the list.
    EXPECT_TRUE(sets[4].Fields.endsWith(u"引渡時期,バス停最寄施設,,特色"));
}

// The next-update text has three forms. Empty leaves the date to a script call in the page, the
// word "false" drops the block altogether, and any other text is shown with its markup characters
// escaped.
TEST_F(DetailServicesTest, HeaderBlockByTheNextUpdateText) {
    HpGeneralSetting.DateAD = 1;
    const QString head = QStringLiteral("<div id=\"container\">\r\n  <div id=\"header\">\r\n    <div id=\"update\">\r\n"
                                        "      <a name=\"IchiTop\" id=\"IchiTop\"></a><div class=\"update-time\">2026年6月14日 10時05分 更新</div>");
    const struct {
        const char* next;
        const char* tail;
    } cases[] = {
        {"", "\r\n      <div class=\"update-next\">次回更新予定日：\r\n        <script language=\"JavaScript\" "
             "type=\"text/javascript\">koushinyotei();</script>\r\n      </div>"},
        {"6月<末>", "\r\n      <div class=\"update-next\">次回更新予定日：6月&lt;末&gt;\r\n      </div>"},
        {"false", ""},
    };
    for (const auto& c : cases) {
        Html::Run().NextUpdateText = QString::fromUtf8(c.next);
        EXPECT_EQ(Html::UpDateWrite(nullptr, false), head + QString::fromUtf8(c.tail) + QStringLiteral("\r\n    </div>")) << c.next;
    }
}

// Both calls use the same settings except CompanyOn. The ＦＡＸ check at the end shows that value 2
// shortens the block and does not empty it.
TEST_F(DetailServicesTest, CompanyBlockLeavesTheLicenceLinesOutWithCompanyOn2) {
    ConfigSetting.Company = QStringLiteral("緑町&不動産");
    ConfigSetting.License = QStringLiteral("知事(1)第1号");
    ConfigSetting.Member[0] = QStringLiteral("協会");
    const QString full = Html::MakeCompanyInfo(0, nullptr, true);
    EXPECT_TRUE(full.startsWith(u"  <div id=\"footer\">\r\n    <table cellpadding=\"5\" cellspacing=\"0\" "
                                "class=\"company-syousai-table\" summary=\"会社情報\">"));
    EXPECT_TRUE(full.contains(u"緑町&amp;不動産"));
    EXPECT_TRUE(full.contains(u"知事(1)第1号"));
    EXPECT_TRUE(full.contains(u"協会"));
    HpGeneralSetting.CompanyOn = 2;
    const QString shortForm = Html::MakeCompanyInfo(0, nullptr, true);
    EXPECT_FALSE(shortForm.contains(u"知事(1)第1号"));
    EXPECT_FALSE(shortForm.contains(u"協会"));
    EXPECT_TRUE(shortForm.contains(u"ＦＡＸ"));
}

TEST_F(DetailServicesTest, MapPositionAndMapBlocks) {
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID) VALUES (4)"));
    EXPECT_TRUE(Html::ExistsLatLng(QStringLiteral("4")));
    EXPECT_FALSE(Html::ExistsLatLng(QStringLiteral("5")));
    // Property 4 has a position, so this would be true if the text went into the query unchecked
    // or were cut after its first digits.
    EXPECT_FALSE(Html::ExistsLatLng(QStringLiteral("4 OR 1=1")));

    HpGeneralSetting.MapAttension = QStringLiteral("<注意>");
    // The notice is put in as it stands, unlike the next-update text of the header, because it may
    // contain tags of its own.
    const QString row = Html::MakeMapNormal(3, false, false, true);
    EXPECT_TRUE(row.contains(u"src=\"../../option/js/gmap_detail_normal.js\"")) << row.toStdString();
    EXPECT_TRUE(row.contains(u"<td class=\"notice\" colspan=\"4\"><注意></td>")) << "the notice holds the office's markup";
    EXPECT_TRUE(row.contains(u"width: 400px; height: 400px;"));
    // With the two middle flags set, the script path goes one step further up than in the block
    // above. Each of the four functions loads its own script, told apart by the ending: normal,
    // svrt, rt and sv.
    const QString block = Html::MakeMapStreetViewRoute(3, true, true, true);
    EXPECT_TRUE(block.contains(u"src=\"../../../option/js/gmap_detail_svrt.js\""));
    EXPECT_TRUE(block.contains(u"class=\"maps_c\">"));
    EXPECT_TRUE(Html::MakeMapRoute(1, false, false, true).contains(u"gmap_detail_rt.js"));
    EXPECT_TRUE(Html::MakeMapStreetView(1, false, false, true).contains(u"gmap_detail_sv.js"));
}

} // namespace
