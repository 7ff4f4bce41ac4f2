// The field renderer's call frame: which item or column branch each name reaches,
// renames and caption aliases, the page-setting record, unknown and empty names.
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "platform/db/DbTypes.h"

namespace {

using namespace WebTest;

// Asks the field renderer for items by name and checks the text that comes back, which shows the
// branch or column each name was led to. A test stores a property with useRow(), its columns
// written as name=value pairs for cols(), sets the shared run and settings records, and calls
// field() with the property number, the item name and, where it matters, the list cell.
class FieldDispatchTest : public FieldFixture {};

// One item with the row and run it is rendered in. In expected, $N stands for the property number,
// which is known only once the loop hands it out.
struct DispatchCase {
    const char* name;
    const char* columns;  // 種別 included
    bool memberRun;
    bool joined;
    // -1 renders the item as a cell of a list, 0 as on a detail page.
    std::int16_t listCell;
    const char* expected;
};

// One fixture item per entry of the dispatch order, over the three kinds, both runs
// and plain and joined rows.
TEST_F(FieldDispatchTest, EveryEntryOfTheDispatchOrder) {
    // Neighbouring names must not catch each other: with 階=3 and 階迄=5, 階／階建 gives 3階～5階／10階建, 階
    // gives 3階～5階迄, and 階迄 has a branch of its own.
    const DispatchCase cases[] = {
        {"交通", "種別=0;駅名=渋谷;沿線=山手線;徒歩=5", false, false, 0, "渋谷 徒歩5分"},
        {"経路", "種別=1;駅名=渋谷;バス=10;徒歩=3", true, false, 0, " バス10分 停歩3分"},
        {"階／階建", "種別=1;階=3;階迄=5;階建=10", false, true, 0, "3階～5階／10階建"},
        {"階建", "種別=2;階建=0", true, false, 0, "0階建"},
        {"階", "種別=1;階=3;階迄=5", false, false, 0, "3階～5階迄"},
        {"階迄", "種別=0;階迄=0", false, true, 0, "&nbsp;"},
        {"間取画像", "種別=0", false, false, -1, "&nbsp;"},
        {"写真画像", "種別=2", true, false, 0, "&nbsp;"},
        {"バス停最寄施設", "種別=0;バス停名=駅前;バス停種別=路線;バス停手段=徒歩;バス停時間=3;最寄施設距離=200", false, false, 0,
         "駅前 徒歩3分 200m"},
        {"物件番号", "種別=1", true, true, 0, "$N"},
        {"間取", "種別=0;部屋数=2;間取=LDK;間取予備=S", false, false, 0, "2LDK＋S"},
        {"諸費用(全て)", "種別=0", false, true, 0, "清掃費￥15,000<br />鍵交換-"},
        {"諸費用2", "種別=1", true, true, -1, "鍵交換-"},
        {"学区", "種別=0;小学校区=第一小;小学校距離=450", false, false, 0, "小学校区：第一小 450m"},
        {"路線2", "種別=0;沿線2=東横線", false, false, 0, "東横線"},
        {"最寄駅", "種別=2;駅名=渋谷", true, false, 0, "渋谷"},
        {"保証会社詳細", "種別=0;保証会社利用=1;保証会社名=A保証", false, false, 0, "可　A保証"},
        {"フリーテキスト", "種別=1;フリーテキスト=<b>南向き</b>", false, true, 0, "<b>南向き</b>"},
        {"賃料(棟)", "種別=0", false, false, 0, "￥80,000 ～ ￥120,000"},
        {"確認予定日", "種別=0;確認予定日=2026/07/01", false, false, 0, "2026/07/01"},
        {"礼金", "種別=1;礼金=1;礼金単位=ヶ月", true, false, 0, "1ヶ月"},
        {"登録日", "種別=2;登録日=2016/5/3", false, true, 0, "2016/05/03"},
        {"総区画数", "種別=2;総戸数=12", false, false, 0, "12区画"},
        {"契約タイプ", "種別=1;契約タイプ=1", true, false, 0, "定期借家"},
        {"保証会社利用", "種別=0;保証会社利用=3", false, true, 0, "必須"},
    };
    // Each case gets a fresh number, so rows and fees of earlier cases cannot mix into its result.
    qint64 number = 10;
    for (const DispatchCase& c : cases) {
        // Comes before the settings below, which it would otherwise wipe out.
        resetSettings();
        // These captions make 路線2 lead to the column 沿線2 and 最寄駅 to 駅名.
        ConfigSetting.TrainNm = QStringLiteral("路線");
        ConfigSetting.StationNm = QStringLiteral("最寄駅");
        // The item 賃料(棟) takes its text from this range, not from the row.
        Html::Run().BuildingRange.MIN賃料 = QStringLiteral("￥80,000");
        Html::Run().BuildingRange.MAX賃料 = QStringLiteral("￥120,000");
        Html::Run().MemberRun = c.memberRun;
        Html::Run().RunAudience = c.memberRun ? 1 : 0;
        if (c.joined) {
            // A fee of 0 is shown as a dash. 諸費用2 picks the second fee, 鍵交換, while 諸費用(全て) joins
            // both with a line break.
            addFee(number, 0, QStringLiteral("清掃費"), 15000);
            addFee(number, 1, QStringLiteral("鍵交換"), 0);
        }
        useRow(number, cols(c.columns), c.joined);
        const QString expected = QString::fromUtf8(c.expected).replace(QStringLiteral("$N"), QString::number(number));
        EXPECT_EQ(field(number, QString::fromUtf8(c.name), c.listCell), expected) << c.name;
        ++number;
    }
}

// Several names may share a column: 償却 and 敷引 both read 敷引_償却 with its unit, and 管理費 and 共益費 both
// read 共益費_管理費. 路線3 leads to a third line that the row lacks, hence the blank.
TEST_F(FieldDispatchTest, RenamesAndAliasesReachTheirColumns) {
    useRow(1, cols("種別=0;総戸数=8;号室=101;建物構造=RC;敷引_償却=2;敷引_償却単位=ヶ月;共益費_管理費=5000;沿線=山手線;沿線2=東横線;駅名=渋谷"));
    ConfigSetting.TrainNm = QStringLiteral("路線");
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"総区画数", "8戸"}, {"区画番号", "101"}, {"構造", "RC"},       {"償却", "2ヶ月"},    {"敷引", "2ヶ月"},
                 {"管理費", "￥5,000"}, {"共益費", "￥5,000"}, {"路線", "山手線"}, {"路線2", "東横線"}, {"路線3", "&nbsp;"}};
    for (const auto& c : cases)
        EXPECT_EQ(field(1, QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(FieldDispatchTest, ParkingOnTheMemberRunUsesTheMemberParkingRecord) {
    useRow(1, cols("種別=2;登録日=2020/01/01"));
    // The two member records are set against each other, so an empty result below can come only
    // from the parking one.
    HpChusya[1].BukkenNoHide = 1;
    HpKyojyu[1].BukkenNoHide = 0;
    EXPECT_EQ(field(1, QStringLiteral("物件番号"), -1), QStringLiteral("1"));
    Html::Run().MemberRun = true;
    Html::Run().RunAudience = 1;
    EXPECT_EQ(field(1, QStringLiteral("物件番号"), -1), QString());
    EXPECT_EQ(field(1, QStringLiteral("物件番号"), 0), QStringLiteral("1"));  // detail pages always show it
}

TEST_F(FieldDispatchTest, UnknownNameRaisesItemNotFound) {
    useRow(1, cols("種別=0"));
    try {
        field(1, QStringLiteral("ない項目"));
        FAIL() << "no error";
    } catch (const ldb::DbError& e) {
        // The number is compared as well as the type, since other database errors would be caught
        // here too.
        EXPECT_EQ(e.number(), 3265);
    }
    // Names are compared exactly: a trailing blank is no item.
    EXPECT_THROW(field(1, QStringLiteral("階 ")), ldb::DbError);
}

TEST_F(FieldDispatchTest, EmptyNameReturnsNothingAndLeavesTheReplacer) {
    useRow(1, cols("種別=0"));
    // The replacer is shared, so it starts with a number that is not this property's; any change
    // then shows who made it.
    cFixedKey& keys = Html::FixedKeys();
    keys.setSelectBukkenNo(QStringLiteral("7"));
    EXPECT_EQ(field(1, QString()), QString());
    EXPECT_EQ(keys.SelectBukkenNo(), QStringLiteral("7"));
    // Called only for its effect: a real item name stores the number of the property being
    // rendered.
    field(1, QStringLiteral("階"));
    EXPECT_EQ(keys.SelectBukkenNo(), QStringLiteral("1"));
}

TEST_F(FieldDispatchTest, ColumnsOfOtherTypesGiveNothing) {
    useRow(1, cols("種別=0;HP公開=-1"));
    // QString() equals any empty string here. An empty text column differs: it gives &nbsp;, as
    // the next line shows.
    EXPECT_EQ(field(1, QStringLiteral("HP公開")), QString());  // Boolean
    EXPECT_EQ(field(1, QStringLiteral("物件名")), QStringLiteral("&nbsp;"));
}

} // namespace
