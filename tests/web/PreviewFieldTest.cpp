// The design preview's field renderer: the "X" shapes by name and column type, the
// station test of 沿線, caption aliases, the number with the new-property icon and the
// dummy picture.
#include <gtest/gtest.h>

#include <QImage>

#include "FieldFixture.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"

namespace {

using namespace WebTest;

// The tables here turn into one property row and one call of Html::GetPreviewFieldHtml per case,
// and the returned HTML is compared as a whole string. runPreviewCases resets the settings, stores
// the row, runs the case's own setup and only then asks for the field. The setups write to shared
// settings such as ConfigSetting, HpGeneralSetting, HpKyojyu and the state behind Html::Run(),
// which is why that order matters. The tests that need several calls on the same row call the
// renderer directly.
class PreviewFieldTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // The new-property icon depends on how old a registration date is, so the day is pinned.
        // Seen from 2026-06-15, the dates used below are 0, 3 and 8 days old.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    }
    void TearDown() override {
        // The clock is static, so the pinned time is replaced by an invalid QDateTime and does not
        // reach the next test.
        Clock::setFixed(QDateTime());
        FieldFixture::TearDown();
    }
    void runPreviewCases(const std::vector<FieldCase>& cases) {
        // Property numbers follow the position in the table: the first case is 100, the fourth
        // 103. Expected texts contain these numbers, so a case inserted in the middle shifts the
        // ones after it.
        qint64 number = 100;
        for (const FieldCase& c : cases) {
            resetSettings();
            useRow(number, cols(c.columns));
            // The setup must come after resetSettings, which would otherwise undo it, and before
            // the call that reads the settings.
            if (c.setup)
                c.setup();
            const QString got = Html::GetPreviewFieldHtml(std::int32_t(number), QString::fromUtf8(c.name), c.listCell,
                                                          QString::fromUtf8(c.stationText), c.stationFlag, 0);
            EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.name << " / " << c.columns;
            ++number;
        }
    }
};

const auto walkMode1 = [] { ConfigSetting.WalkMode = 1; };
const auto withLines = [] { HpGeneralSetting.DescriptionTrain = 1; };
const auto parking = [] { Html::Run().RunKind = 2; };

TEST_F(PreviewFieldTest, ShapesByNameAndColumnType) {
    runPreviewCases({
        {"交通", "", "XXXX駅 バスXX分 停歩XX分<br />XXXX駅 バスXX分 停歩XX分<br />"},
        {"交通", "", "XXXX線 XXXX駅<br />XXXX線 XXXX駅<br />", 0, [] { walkMode1(); withLines(); }},
        {"経路", "", " バスXX分 停歩XX分"},
        {"経路", "", "&nbsp;", 0, walkMode1},
        {"諸費用(全て)", "", "XXXX ￥X,XXX<br />XXXX ￥X,XXX<br />XXXX ￥X,XXX<br />XXXX ￥X,XXX", -1},
        {"諸費用(全て)", "", "XXXX ￥X,XXX  XXXX ￥X,XXX  XXXX ￥X,XXX  XXXX ￥X,XXX", -1,
         [] { Html::Run().SearchScriptRun = true; }},
        {"Webコメント", "", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {"火災保険", "", "XXXX"},
        {"面積㎡(坪)", "", "XXm<sup>2</sup> ( XX坪 )"},
        {"評価点", "", "XX点"},
        {"評価点", "", "XX", 0, [] { HpGeneralSetting.Design = 1; }},
        {"和暦築年月", "", "&nbsp;HXX/XX"},
        {"西暦築年月", "", "XXXX/XX"},
        {"和暦築年月(築年数)", "", "HXX/XX( 築XX年 )"},
        {"管理費", "", "￥X,XXXX"},
        {"共益費", "", "￥X,XXXX"},
        {"敷引", "", "XXXXX"},
        {"賃料", "", "<span class=\"yachin\">￥X,XXXX</span>"},
        {"総区画数", "", "XXX区画", 0, parking},
        {"総区画数", "", "XXX戸"},
        {"距離2", "", "XXm"},
        {"徒歩", "", "XX分"},
        {"契約更新期間", "", "X年"},
        {"確認予定日", "", "XXXX/XX/XX"},
        {"登録日", "", "XXXX/XX/XX"},
        {"住所1", "", "XXXXXX"},
        {"物件分類", "", "XXXXX"},
        {"Symbol", "", "f", 0, [] { Html::Run().RunKind = 1; }},
        {"Number", "", "128"},  // the row's own number, case 28 of the table
        {"賃料(棟)", "", "￥X,XXXX ～ ￥X,XXXX"},
        {"車両制限", "", "車長XXXcm 車幅XXXcm 車高XXXcm 重量Xt"},
        {"編集日", "", "XXXX/XX/XX XX:XX:XX"},
    });
}

// 沿線 in a list cell of another station is left empty unless the test is off.
TEST_F(PreviewFieldTest, LineOfAnotherStationAndCaptionAliases) {
    const auto realStation = [] { HpGeneralSetting.RealStation = 1; };
    const auto captions = [] {
        ConfigSetting.TrainNm = QStringLiteral("路線");
        ConfigSetting.StationNm = QStringLiteral("最寄駅");
        ConfigSetting.BukkenFree1Name = QStringLiteral("ペット");
    };
    // The row's station is 渋谷. Asked for 新宿 the cell is empty, asked for 渋谷 it is filled although
    // the stored name has blanks around it, and an empty station text filters nothing. RealStation
    // or a station flag of 1 lets 新宿 through as well. The configured caption 路線 goes through the
    // same test as 沿線.
    std::vector<FieldCase> cases = {
        {"沿線", "駅名=渋谷", "", -1, {}, "新宿"},
        {"沿線", "駅名= 渋谷 ", "XXXXX", -1, {}, "渋谷"},
        {"沿線", "駅名=渋谷", "XXXXX", -1, {}, ""},
        {"沿線", "駅名=渋谷", "XXXXX", -1, realStation, "新宿"},
        {"沿線", "駅名=渋谷", "XXXXX", -1, {}, "新宿", 1},
        {"路線", "駅名=渋谷", "", -1, captions, "新宿"},
        {"路線2", "", "XXXXXX", 0, captions},
        {"最寄駅", "", "XXXXX", 0, captions},
        {"ペット", "", "XXXXXX", 0, captions},
    };
    runPreviewCases(cases);
}

TEST_F(PreviewFieldTest, NumberWithTheNewPropertyIcon) {
    // Returns a second lambda that runs later, inside runPreviewCases, so br and hide are captured
    // by value. It fills both a residential and a business record because the member case below
    // runs with kind 1.
    const auto marks = [](int br, int hide) {
        return [br, hide] {
            for (auto* p : {&HpKyojyu[0], &HpJigyo[1]}) {
                // The last value of each mark is its age limit in days. A property of 06/15 gets
                // the first mark, one of 06/12 is 3 days old and gets the second, and one of 06/07
                // is 8 days old and gets none.
                p->NewMark1 = {0, QStringLiteral(".gif"), QStringLiteral("本日入荷"), 1};
                p->NewMark2 = {0, QStringLiteral(".png"), QStringLiteral("1週間以内"), 7};
                p->NewIconbr = std::int16_t(br);
                p->BukkenNoHide = std::int16_t(hide);
            }
        };
    };
    const auto member1 = [marks] {
        // The first call only builds the setup; the second pair of parentheses applies it.
        marks(0, 0)();
        Html::Run().RunKind = 1;
        Html::Run().RunAudience = 1;
        Html::Run().MemberListPrefix = QStringLiteral("../");
    };
    // With br set, a line break stands between icon and number. With hide set, the number goes but
    // the icon stays, so an old property leaves an empty cell. A list cell value of 0 gives the
    // plain number and ignores both the icon and the hiding.
    runPreviewCases({
        {"物件番号", "登録日=26/06/15", "<img src=\"option/k_pic_new.gif\" alt=\"本日入荷\" /><br>100", -1, marks(1, 0)},
        {"物件番号", "登録日=26/06/15", "<img src=\"option/k_pic_new.gif\" alt=\"本日入荷\" />", -1, marks(1, 1)},
        {"物件番号", "登録日=26/06/12", "<img src=\"option/k_pic_new1.png\" alt=\"1週間以内\" />102", -1, marks(0, 0)},
        {"物件番号", "登録日=26/06/07", "103", -1, marks(0, 0)},
        {"物件番号", "登録日=26/06/07", "", -1, marks(0, 1)},
        {"物件番号", "登録日=26/06/15", "105", 0, marks(1, 1)},
        {"物件コード", "登録日=26/06/15;物件コード=A<1>",
         "<img src=\"../option/z_kaiin_pic_new.gif\" alt=\"本日入荷\" />A&lt;1&gt;", -1, member1},
    });
}

// The list rows of a preview show the published new icons, whatever icon the editor holds
// unsaved for its index page.
TEST_F(PreviewFieldTest, NumberShowsThePublishedNewIconsWhileTheEditorHoldsAnUnsavedOne) {
    // Only the pointer is captured, which holds because the callers pass string literals that live
    // as long as the program.
    const auto chosen = [](const char* first) {
        return [first] {
            HpKyojyu[0].NewMark1 = {0, QStringLiteral(".gif"), QStringLiteral("本日入荷"), 1};
            HpKyojyu[0].NewMark2 = {0, QStringLiteral(".png"), QStringLiteral("1週間以内"), 7};
            Html::Run().PreviewNewIcon = QString::fromUtf8(first);
        };
    };
    runPreviewCases({
        {"物件番号", "登録日=26/06/15", "<img src=\"option/k_pic_new.gif\" alt=\"本日入荷\" />100", -1, chosen("/home/u/new.gif")},
        {"物件番号", "登録日=26/06/12", "<img src=\"option/k_pic_new1.png\" alt=\"1週間以内\" />101", -1, chosen("/home/u/new.gif")},
    });
    // The last case leaves its icon path in the run state, so the setup is applied once more with
    // an empty path.
    chosen("")();
}

TEST_F(PreviewFieldTest, DummyPictureSizedFromTheFileAndLinked) {
    HpGeneralSetting.PhotoExplanatory = QStringLiteral("写真\"1\"");
    useRow(7, cols("物件分類=0"));
    // The picture file does not exist yet, so height and width are expected as 0 while the tag and
    // its link are still written.
    const QString noFile = Html::GetPreviewFieldHtml(7, QStringLiteral("写真画像"), -1, QString(), 0, 0);
    EXPECT_EQ(noFile, QStringLiteral("<a href=\"option/PreviewDummy.png\" rel=\"lightbox\" title=\"\" target=\"_self\">"
                                     "<img src=\"option/PreviewDummy.png\" border=\"0\" height=\"0\" width=\"0\" "
                                     "alt=\"写真&quot;1&quot;\" /></a>"));

    // QImage::save does not create directories, so the folder has to exist first.
    QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    QImage picture(100, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(folder.path(QStringLiteral("Html/option/PreviewDummy.png"))));
    HpKyojyu[0].ImageLinkTarget = 1;
    // The 100 by 40 picture is shown as 50 by 20, so the proportions are kept. ImageLinkTarget 1
    // swaps the lightbox link for one to the detail page, which is a bare # in a preview.
    EXPECT_EQ(Html::GetPreviewFieldHtml(7, QStringLiteral("間取画像"), -1, QString(), 0, 0),
              QStringLiteral("<a href=\"#\" target=\"_self\" title=\"物件番号：7の詳細ページへ\">"
                             "<img src=\"option/PreviewDummy.png\" border=\"0\" height=\"20\" width=\"50\" "
                             "alt=\"写真&quot;1&quot;\" /></a>"));
    // A property under negotiation opens the picture instead.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=1 WHERE 物件番号=7"));
    // The row is selected again after the direct UPDATE. ImageLinkTarget is still 1, so the
    // lightbox link expected next comes from 物件分類 alone.
    selectRow(7);
    EXPECT_TRUE(Html::GetPreviewFieldHtml(7, QStringLiteral("写真画像"), -1, QString(), 0, 0)
                    .startsWith(QStringLiteral("<a href=\"option/PreviewDummy.png\" rel=\"lightbox\"")));
}

TEST_F(PreviewFieldTest, UnknownNamesRaiseAndEmptyNamesTouchNothing) {
    useRow(1, cols(""));
    EXPECT_EQ(Html::GetPreviewFieldHtml(1, QString(), -1, QString(), 0, 0), QString());
    // A try block is used instead of EXPECT_THROW because the error's number is checked too;
    // ADD_FAILURE is reached only if the call returns normally.
    try {
        Html::GetPreviewFieldHtml(1, QStringLiteral("設備一覧"), -1, QString(), 0, 0);  // no item, no column
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 3265);
    }
}

} // namespace
