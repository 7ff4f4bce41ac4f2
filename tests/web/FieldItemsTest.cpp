// The field renderer's items and column branches, one table of edge cases each.
#include <QImage>
#include <gtest/gtest.h>

#include <tuple>

#include "FieldFixture.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// Checks the HTML text that Html::GetFieldHtml returns for a named item, given a property row, the
// settings and the run state. Tables of cases go to runCases, which resets the settings, writes
// and selects a row per case, runs the case's setup and compares the whole text. Tests that need
// NULLs, joined or computed columns, or several calls on one row prepare it themselves and call
// field. Settings and Html::Run() are shared, so what a test sets stays in force for its later
// calls. The last tests call the picture and new-build helpers directly. Dates assume that today
// is 2026/06/14.
class FieldItemsTest : public FieldFixture {};

// runCases calls a setup after its reset and after the row is selected, so the change lasts until
// the next case's reset. With WalkMode 1 the access text keeps the station but drops the walk
// minutes.
const auto walkMode1 = [] { ConfigSetting.WalkMode = 1; };
// With DescriptionTrain 1 the line name stands before the station, as in 山手線 渋谷.
const auto withLines = [] { HpGeneralSetting.DescriptionTrain = 1; };

TEST_F(FieldItemsTest, AccessFloorsLayoutAndFees) {
    // Floor 0 counts as not entered and a negative floor is a basement, so -1 reads B1階, while a
    // building height of 0 still prints 0階建. For 種別 1 a range is printed, and a lower end of 0
    // keeps its place as a blank before ～5階迄. A walk after a bus ride reads 停歩, otherwise 徒歩.
    // Distances from the kilometre cases carry one decimal: 1250 gives 1.2km, 800 stays 800m.
    runCases({
        {"交通", "", "&nbsp;"},
        {"交通", "駅名3=中野;徒歩3=4", "中野 徒歩4分"},
        {"交通", "駅名=渋谷;沿線=山手線;バス=10;徒歩=5;駅名2=代官山;沿線2=東横線;徒歩2=7", "山手線 渋谷 バス10分 停歩5分<br />東横線 代官山 徒歩7分", 0, withLines},
        {"交通", "駅名=渋谷;沿線=山手線;徒歩=5", "渋谷", 0, walkMode1},
        {"交通", "駅名=渋谷;距離=800", "渋谷 距離800m"},
        {"交通", "駅名=渋谷;距離=1250", "渋谷 距離1.2km"},
        {"交通", "駅名=  ;沿線=山手線;徒歩=5", "山手線  徒歩5分", 0, withLines},
        {"経路", "駅名=渋谷;バス=0;徒歩=0", "&nbsp;"},
        {"経路", "駅名=渋谷;徒歩=5", "&nbsp;", 0, walkMode1},
        {"階", "種別=0;階=-1", "B1階"},
        {"階", "種別=1;階=3;階迄=5", "3階～5階迄"},
        {"階", "種別=1;階=0;階迄=5", "&nbsp;～5階迄"},
        {"階", "種別=1;階=3;階迄=-2", "3階～B2階迄"},
        {"階迄", "階迄=0", "&nbsp;"},
        {"階迄", "階迄=-1", "B1階迄"},
        {"階建", "階建=0", "0階建"},
        {"階／階建", "種別=0", "&nbsp;"},
        {"間取", "部屋数=0;間取=LDK;間取予備=S", "&nbsp;"},
        {"間取", "部屋数=2;間取=LDK", "2LDK"},
        {"バス停最寄施設", "バス停名=駅前", "&nbsp;"},
        {"バス停最寄施設", "バス停名=駅前;バス停種別=路線;バス停時間=3;最寄施設距離=200", "駅前 "},
    });
}

TEST_F(FieldItemsTest, NullFloorsReadAsZeroAndNullAmountsShowNothing) {
    // cols supplies texts, so the NULLs have to be written by an UPDATE. The row is then selected
    // again, because useRow made it current before the change.
    useRow(1, cols("種別=1"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 階=NULL, 階迄=NULL, 駐車場料金=NULL, 礼金=NULL, 礼金単位='ヶ月' WHERE 物件番号=1"));
    selectRow(1);
    EXPECT_EQ(field(1, QStringLiteral("階")), QStringLiteral("&nbsp;"));
    EXPECT_EQ(field(1, QStringLiteral("階迄")), QStringLiteral("&nbsp;"));
    // NULL is not the same as zero for amounts: a stored 0 gives a dash for 駐車場料金 and 0ヶ月 for 礼金
    // with this unit, as the MoneyColumns cases show.
    EXPECT_EQ(field(1, QStringLiteral("駐車場料金")), QStringLiteral("&nbsp;"));
    EXPECT_EQ(field(1, QStringLiteral("礼金")), QStringLiteral("&nbsp;"));
}

// The fees are inserted before useRow, since the joined row is a snapshot and would not pick up
// later inserts. They go in with 表示順 1, 2, 0, but the output follows that column, so 事務手数料 comes
// first and is also 諸費用1.
TEST_F(FieldItemsTest, MiscellaneousFees) {
    addFee(1, 1, QStringLiteral("清掃費"), QVariant());
    addFee(1, 2, QStringLiteral("鍵交換"), 0);
    addFee(1, 0, QStringLiteral("事務手数料"), 15000);
    useRow(1, cols("種別=0"), true);
    // A NULL amount leaves the bare name, 清掃費, while an amount of 0 is shown as a dash, 鍵交換-.
    EXPECT_EQ(field(1, QStringLiteral("諸費用(全て)")), QStringLiteral("事務手数料￥15,000<br />清掃費<br />鍵交換-"));
    EXPECT_EQ(field(1, QStringLiteral("諸費用1")), QStringLiteral("￥15,000"));
    // As a list cell the item carries the fee's name; the plain call above returns the amount
    // alone.
    EXPECT_EQ(field(1, QStringLiteral("諸費用1"), -1), QStringLiteral("事務手数料￥15,000"));
    EXPECT_EQ(field(1, QStringLiteral("諸費用2")), QStringLiteral("&nbsp;"));
    EXPECT_EQ(field(1, QStringLiteral("諸費用4")), QStringLiteral("&nbsp;"));
    ConfigSetting.intSyohiyouZero = 1;
    ConfigSetting.strSyohiyouZero = QStringLiteral("無料");
    // In this list cell of a search-script run the fees are parted by two spaces instead of line
    // breaks. The configured 無料 replaces the dash of the zero amount, but the NULL amount still
    // shows only its name.
    Html::Run().SearchScriptRun = true;
    EXPECT_EQ(field(1, QStringLiteral("諸費用(全て)"), -1), QStringLiteral("事務手数料￥15,000  清掃費  鍵交換無料"));
}

TEST_F(FieldItemsTest, DistrictsCommentsAndFreeTexts) {
    // Makes 鍵所在 the display name of フリー1, so the item is asked for by its configured name and not
    // by its column. The value keeps its outer spaces, yet spaces alone count as empty.
    const auto free = [] { ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在"); };
    // The minutes fit whole units of 80 m plus one for a remainder: 80 gives 1, 81 gives 2, and
    // 450 is 5 units and 50 m, so 6. A distance of 0.4 rounds to no metres and gives 0; -500 is
    // cut to -6 units with a remainder, hence -5. The area in 坪 is 25.5 x 0.3025, shown as 7.71.
    runCases({
        {"学区", "小学校区=  ;中学校区=", "&nbsp;"},
        {"学区", "中学校区=第二中;中学校距離=0", "中学校区：第二中"},
        {"学区", "小学校区=第一小;小学校距離=-500", "小学校区：第一小"},
        {"学区(時間)", "小学校区=第一小;小学校距離=-500", "小学校区：第一小 -500m(-5分)"},
        {"学区(時間)", "小学校区=第一小;小学校距離=450;中学校区=第二中", "小学校区：第一小 450m(6分)<br />中学校区：第二中"},
        {"小学校区(時間)", "小学校区=第一小;小学校距離=80", "第一小 80m(1分)"},
        {"小学校区(時間)", "小学校区=第一小;小学校距離=81", "第一小 81m(2分)"},
        {"中学校区(時間)", "中学校区=第二中;中学校距離=40.5", "第二中 40.5m(1分)"},
        {"中学校区(時間)", "中学校区=第二中;中学校距離=0.4", "第二中 0.4m(0分)"},
        {"火災保険", "火災保険= 要 ", "要加入"},
        {"火災保険", "火災保険=要加入", "要加入"},
        {"火災保険", "火災保険= 任意 ", "任意", -1},
        {"面積(坪)", "面積㎡=0", ""},
        {"面積㎡(坪)", "面積㎡=0", "&nbsp;"},
        {"面積㎡(坪)", "面積㎡=25.5", "25.5m<sup>2</sup> ( 7.71坪 )"},
        {"鍵所在", "フリー1= 管理室 ", " 管理室 ", 0, free},
        {"鍵所在", "フリー1=  ", "&nbsp;", 0, free},
        {"YoutubeURL", "YoutubeID=abc", "<a href=\"https://www.youtube.com/watch?v=abc\" target=\"_blank\">https://www.youtube.com/watch?v=abc</a>"},
        {"賃料履歴", "", "&nbsp;"},
    });
}

TEST_F(FieldItemsTest, CommentsComeFromEitherPropertyTable) {
    // The current row is property 6 while the calls ask for 5 and 99, so these texts must be found
    // by number and not in the row. The Webコメント keeps its markup, 特色 loses its outer spaces, and a
    // number found in neither table gives the blank.
    addHeld(5, cols("Webコメント=<b>眺望良好</b>;特色=  角部屋 "));
    useRow(6, cols("種別=0"));
    EXPECT_EQ(field(5, QStringLiteral("Webコメント")), QStringLiteral("<b>眺望良好</b>"));
    EXPECT_EQ(field(5, QStringLiteral("特色")), QStringLiteral("角部屋"));
    EXPECT_EQ(field(99, QStringLiteral("Webコメント")), QStringLiteral("&nbsp;"));
}

TEST_F(FieldItemsTest, CommentsOfTheCurrentPropertyRow) {
    useRow(1, cols("種別=0;特色=角部屋;Webコメント=<b>a</b>;フリーテキスト=<i>f</i>"));
    EXPECT_EQ(field(1, QStringLiteral("特色")), QStringLiteral("角部屋"));
    EXPECT_EQ(field(1, QStringLiteral("Webコメント")), QStringLiteral("<b>a</b>"));
    EXPECT_EQ(field(1, QStringLiteral("フリーテキスト")), QStringLiteral("<i>f</i>"));
    // A row whose column is no property column reads the property's own text.
    Html::Run().Row = db.openRecordset(QStringLiteral("SELECT 物件番号, 種別, '別' AS 特色 FROM T_取扱物件 WHERE 物件番号=1"),
                                       ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(field(1, QStringLiteral("特色")), QStringLiteral("角部屋"));
    // Building pages read their own work row.
    Html::Run().BuildingPageRun = true;
    // A computed column is accepted here, unlike 特色 above. The table still holds another text in
    // フリーテキスト, so the 棟 text can only have come from this row.
    Html::Run().Row = db.openRecordset(QStringLiteral("SELECT 物件番号, 種別, '<p>棟</p>' AS フリーテキスト FROM T_取扱物件"),
                                       ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(field(1, QStringLiteral("フリーテキスト")), QStringLiteral("<p>棟</p>"));
}

TEST_F(FieldItemsTest, BuildingAgeGuaranteeVehicleAndWalk) {
    // The configured text stands in for an empty built date only; a date that is present is still
    // counted or printed.
    const auto noInput = [] {
        ConfigSetting.intTikunenNoInput = 1;
        ConfigSetting.strTikunenNoInput = QStringLiteral("不詳");
    };
    // The age comes from the western date: with 西暦築年月 empty, H15 is printed without one. A month
    // of 00 means none is known and is dropped, but only after a slash, so 200300 passes through
    // unchanged and without an age. For the guarantor, value 2 prints 不可 and leaves out the name
    // and fee that value 3 prints.
    runCases({
        {"築年数", "西暦築年月=", "&nbsp;"},
        {"築年数", "西暦築年月=", "不詳", 0, noInput},
        {"築年数", "西暦築年月=2003/04", "築23年"},
        {"西暦築年月(築年数)", "西暦築年月=2003/00", "2003 ( 築23年 )"},
        {"西暦築年月(築年数)", "西暦築年月=2003/04", "2003/04 ( 築23年 )"},
        {"西暦築年月(築年数)", "西暦築年月=200300", "200300"},
        {"和暦築年月(築年数)", "和暦築年月=H15/00;西暦築年月=", "H15"},
        {"和暦築年月(築年数)", "和暦築年月=H15/04;西暦築年月=2003/04", "H15/04 ( 築23年 )"},
        {"保証会社詳細", "保証会社利用=2;保証会社名=A保証;保証会社利用料=1万円", "不可"},
        {"保証会社詳細", "保証会社利用=0", "&nbsp;"},
        {"保証会社詳細", "保証会社利用=1", "可"},
        {"保証会社詳細", "保証会社利用=3;保証会社名=A保証;保証会社利用料=1万円", "必須　A保証　1万円"},
        {"車両制限", "重量=2", "重量2ｔ"},
        {"車両制限", "", ""},
        {"車両制限", "車長=480;車高=200;重量=2", "車長480cm 車高200cm 重量2ｔ"},
        {"徒歩_停歩", "バス=10;徒歩=3", " 停歩3分"},
        {"徒歩_停歩", "バス=0;徒歩=3", " 徒歩3分"},
        {"徒歩_停歩", "バス=10;徒歩=0", "&nbsp;"},
        {"徒歩_停歩", "徒歩=3", "&nbsp;", 0, walkMode1},
    });
}

TEST_F(FieldItemsTest, BuildingRanges) {
    useRow(1, cols("種別=0;Webコメント=<i>新築</i>"));
    // A reference into the run state, so each assignment below is seen by the next field call
    // without selecting the row again.
    BukkenMinMaxData& b = Html::Run().BuildingRange;
    EXPECT_EQ(field(1, QStringLiteral("賃料(棟)")), QStringLiteral("&nbsp;"));
    // Equal ends are printed once instead of as a range from a value to itself.
    b.MIN賃料 = b.MAX賃料 = QStringLiteral("￥80,000");
    EXPECT_EQ(field(1, QStringLiteral("賃料(棟)")), QStringLiteral("￥80,000"));
    // The ends may arrive formatted or as bare digits; 120000 comes out as ￥120,000 beside an end
    // that already had its sign.
    b.MAX賃料 = QStringLiteral("120000");
    EXPECT_EQ(field(1, QStringLiteral("賃料(棟)")), QStringLiteral("￥80,000 ～ ￥120,000"));
    // Only the upper end is set, so it stands alone with no range mark.
    b.MAX面積㎡ = QStringLiteral("45.5");
    EXPECT_EQ(field(1, QStringLiteral("面積(棟)")), QStringLiteral("45.5m<sup>2</sup>"));
    b.MIN間取番号 = QStringLiteral("1K");
    b.MAX間取番号 = QStringLiteral("2LDK");
    EXPECT_EQ(field(1, QStringLiteral("間取(棟)")), QStringLiteral("1K ～ 2LDK"));
    EXPECT_EQ(field(1, QStringLiteral("Webコメント(棟)")), QStringLiteral("<i>新築</i>"));
}

TEST_F(FieldItemsTest, CountColumns) {
    const auto design = [] { HpGeneralSetting.Design = 1; };
    const auto kanrihiZero = [] {
        ConfigSetting.intKanrihiZero = 1;
        ConfigSetting.strKanrihiZero = QStringLiteral("込み");
    };
    // 管理費 and 共益費 both read the column 共益費_管理費, where 0 is a real amount (a dash or the configured
    // text) and -1 means not entered. The renewal items depend on 契約タイプ: 更新期間 shows for 0 and
    // 契約更新期間 for 1. With Design 1 the months print in their own item, 24ヶ月; without it that item
    // is an empty text and not the blank placeholder.
    runCases({
        {"総区画数", "種別=0;総戸数=12", "12戸"},
        {"総戸数", "種別=2;総戸数=0", "&nbsp;"},
        {"管理費", "共益費_管理費=0", "-"},
        {"共益費", "共益費_管理費=0", "込み", 0, kanrihiZero},
        {"共益費_管理費", "共益費_管理費=-1", "&nbsp;"},
        {"坪管理費", "坪管理費=1200", "￥1,200"},
        {"距離", "距離=1250", "1.2km"},
        {"距離", "距離=800", "800m"},
        {"距離", "距離=0", "&nbsp;"},
        {"徒歩", "徒歩=0", "－"},
        {"距離2", "距離2=0", "&nbsp;"},
        {"バス3", "バス3=12", "12分"},
        {"更新期間", "契約タイプ=0;更新期間=2", "2年"},
        {"更新期間", "契約タイプ=1;更新期間=2", "&nbsp;"},
        {"契約更新期間", "契約タイプ=1;契約更新期間=2;契約更新期間ヶ月=0", "2年&nbsp;", -1},
        {"契約更新期間", "契約タイプ=1;契約更新期間=2;契約更新期間ヶ月=6", "2年", 0, design},
        {"契約更新期間", "契約タイプ=0;契約更新期間=2", "&nbsp;"},
        {"契約更新期間ヶ月", "契約タイプ=1;契約更新期間ヶ月=24", "24ヶ月", 0, design},
        {"契約更新期間ヶ月", "契約タイプ=1;契約更新期間ヶ月=24", ""},
        {"契約更新期間ヶ月", "契約タイプ=0;契約更新期間ヶ月=24", "&nbsp;", 0, design},
        {"契約タイプ", "契約タイプ=0", "普通借家"},
        {"保証会社利用", "保証会社利用=0", "&nbsp;"},
        {"間取番号", "間取番号=-1", "&nbsp;"},
        {"間取番号", "間取番号=4", "4"},
    });
}

TEST_F(FieldItemsTest, FirstStationAccessFollowsTheListRowsStation) {
    useRow(1, cols("種別=0;駅名=渋谷;バス=5;徒歩=3;距離=0;駅名2=代官山;バス2=7;徒歩2=9;距離2=1250"));
    // The station text picks the set of columns: 代官山 is 駅名2, so バス2 and 距離2 are read. 新宿 matches
    // no station of the row and gives a dash, not the first station's 5分.
    EXPECT_EQ(field(1, QStringLiteral("バス"), -1, QStringLiteral("代官山")), QStringLiteral("7分"));
    EXPECT_EQ(field(1, QStringLiteral("距離"), -1, QStringLiteral("代官山")), QStringLiteral("1.2km"));
    EXPECT_EQ(field(1, QStringLiteral("バス"), -1, QStringLiteral("新宿")), QStringLiteral("－"));
    // Outside a list cell the station text is ignored, and with RealStation 1 it is ignored in
    // list cells too, so both calls return the first station's value.
    EXPECT_EQ(field(1, QStringLiteral("バス"), 0, QStringLiteral("代官山")), QStringLiteral("5分"));
    HpGeneralSetting.RealStation = 1;
    EXPECT_EQ(field(1, QStringLiteral("バス"), -1, QStringLiteral("代官山")), QStringLiteral("5分"));
}

TEST_F(FieldItemsTest, StationAndLineOfTheListPage) {
    addLive(1, cols("種別=0;駅名=渋谷;沿線=山手線;駅名2=代官山;沿線2=東横線;バス=5"));
    // useRow cannot add computed columns, so the row is opened here with the 対象 columns that a
    // list page supplies. Their values differ from the stored ones, so the result tells which was
    // read: 2分 is 対象バス, 5分 would be バス.
    Html::Run().Row = db.openRecordset(
        QStringLiteral("SELECT T_取扱物件.*, '北口' AS 対象駅, '京王線' AS 対象沿線, 2 AS 対象バス, 4 AS 対象徒歩, 0 AS 対象距離 "
                       "FROM T_取扱物件 WHERE 物件番号=1"),
        ldb::RecordsetKind::Snapshot);
    // With flag 1 a list cell reads the 対象 columns, while other cells keep the stored ones.
    // Without the flag the station text selects the station, and an unknown one is treated
    // differently by the two items: 駅名 falls back to 渋谷, 沿線 becomes empty.
    const struct {
        const char* name;
        std::int16_t listCell;
        const char* stationText;
        std::int32_t flag;
        std::int16_t realStation;
        const char* expected;
    } cases[] = {
        {"駅名", -1, "代官山", 0, 0, "代官山"}, {"沿線", -1, "代官山", 0, 0, "東横線"}, {"駅名", -1, "代官山", 0, 1, "渋谷"},
        {"沿線", -1, "代官山", 0, 1, "山手線"}, {"駅名", -1, "新宿", 0, 0, "渋谷"},     {"沿線", -1, "新宿", 0, 0, ""},
        {"駅名", -1, "", 1, 0, "北口"},         {"沿線", -1, "", 1, 0, "京王線"},       {"駅名", 0, "", 1, 0, "渋谷"},
        {"沿線", 0, "", 1, 0, "山手線"},        {"バス", -1, "", 1, 0, "2分"},          {"徒歩", -1, "", 1, 0, "4分"},
    };
    for (const auto& c : cases) {
        // Set for every case, because the setting would otherwise carry over from the case before.
        HpGeneralSetting.RealStation = c.realStation;
        EXPECT_EQ(field(1, QString::fromUtf8(c.name), c.listCell, QString::fromUtf8(c.stationText), c.flag),
                  QString::fromUtf8(c.expected))
            << c.name << " " << c.stationText << " " << c.flag;
    }
}

TEST_F(FieldItemsTest, MoneyColumns) {
    // The configured text replaces the number only; the unit still follows, giving なしヶ月.
    const auto reikinZero = [] {
        ConfigSetting.intReikinZero = 1;
        ConfigSetting.strReikinZero = QStringLiteral("なし");
    };
    // The link is added only when an entered amount is hidden by めやす表示 0, and not in list cells.
    // An amount of 0 gives the plain blank even with these settings.
    const auto meyasu = [] {
        HpGeneralSetting.MeyasuLink = QStringLiteral("https://example.jp/m.html");
        HpGeneralSetting.AppearMeyasu = 1;
    };
    const auto design = [] { HpGeneralSetting.Design = 1; };
    const auto soudan = [] { ConfigSetting.ChangingChinryo = QStringLiteral("相談"); };
    // A zero is handled column by column: 礼金 keeps it before 実費, 敷引 prints the unit alone, and
    // 調整費用 in 円 is blank. An amount with an empty unit gives an empty text. 更新料金 in 円 depends on
    // 契約タイプ: 10000 prints as 10,000円 for 0 and as nothing for 1, where 0 still prints 0円.
    runCases({
        {"礼金", "礼金=1;礼金単位=ヶ月", "1ヶ月"},
        {"礼金", "礼金=1;礼金単位=", ""},
        {"礼金", "礼金=0;礼金単位=", "&nbsp;"},
        {"礼金", "礼金=0;礼金単位=ヶ月", "0ヶ月"},
        {"礼金", "礼金=0;礼金単位=ヶ月", "なしヶ月", 0, reikinZero},
        {"礼金", "礼金=0;礼金単位=実費", "0実費"},
        {"礼金", "礼金=-1;礼金単位=ヶ月", "-1ヶ月"},
        {"敷金", "敷金=100000;敷金単位=円", "100000円"},
        {"敷引", "敷引_償却=0;敷引_償却単位=実費", "実費"},
        {"調整費用", "調整費用=0;調整費用単位=円", "&nbsp;"},
        {"更新料金", "更新料金=0;更新料金単位=円;契約タイプ=1", "0円"},
        {"更新料金", "更新料金=10000;更新料金単位=円;契約タイプ=0", "10,000円"},
        {"更新料金", "更新料金=10000;更新料金単位=円;契約タイプ=1", ""},
        {"更新料金", "更新料金=1.5;更新料金単位=ヶ月", "1.5ヶ月"},
        {"更新料金", "更新料金=2;更新料金単位=ヶ月;契約タイプ=0", "2ヶ月"},
        {"更新料金", "更新料金=2;更新料金単位=年", ""},
        {"フリーレント", "フリーレント=1;フリーレント単位=ヶ月", "1ヶ月"},
        {"駐車場料金", "駐車場料金=12000", "￥12,000"},
        {"駐車場料金", "駐車場料金=0", "-"},
        {"駐車場料金", "駐車場料金=-1", "&nbsp;"},
        {"賃料", "賃料=85000", "<span class=\"yachin\">￥85,000</span>"},
        {"賃料", "賃料=0", "<span class=\"yachin\">相談</span>", 0, soudan},
        {"坪賃料", "坪賃料=0", ""},
        {"坪賃料", "坪賃料=8500", "￥8,500"},
        {"めやす賃料", "めやす賃料=0", "&nbsp;", 0, meyasu},
        {"めやす賃料", "めやす賃料=90000;めやす表示=-1", "￥90,000"},
        {"めやす賃料", "めやす賃料=90000;めやす表示=0", "&nbsp;<br ><a href=\"https://example.jp/m.html\"> めやす賃料について</a><br />", 0, meyasu},
        {"めやす賃料", "めやす賃料=90000;めやす表示=0", "&nbsp;", -1, meyasu},
        {"評価点", "評価点=4.5", "4.5点"},
        {"評価点", "評価点=4.5", "4.5", 0, design},
        {"面積㎡", "面積㎡=25.5", "25.5m<sup>2</sup>"},
        {"面積㎡", "面積㎡=0", "&nbsp;"},
        {"重量", "重量=2", "2t"},
        {"火災保険料", "火災保険料=15000", "15,000"},
        {"部屋数", "部屋数=3", "3"},
    });
}

TEST_F(FieldItemsTest, RentCarriesTheBadgeOfRecentChanges) {
    useRow(1, cols("種別=0;賃料=85000"));
    // The badge is looked up in the price history by property, so the entry can be added after the
    // row was made current. Its date is four days before today.
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) VALUES "
                              "(1, '2026/06/10', 90000, 85000, '円', -1, '値下げ')"));
    const QString rent = field(1, QStringLiteral("賃料"));
    // Only the start and the end are compared, which leaves the rest of the badge free to change.
    EXPECT_TRUE(rent.startsWith(QStringLiteral("<img src=\"../../option/pay-change.gif\" "))) << rent.toStdString();
    EXPECT_TRUE(rent.endsWith(QStringLiteral("<span class=\"yachin\">￥85,000</span>")));
}

TEST_F(FieldItemsTest, TextAndDateColumns) {
    const auto noInput = [] {
        ConfigSetting.intTikunenNoInput = 1;
        ConfigSetting.strTikunenNoInput = QStringLiteral("不詳");
    };
    // 期日指定 with a date already past, 2026/06/13, turns into 即時; a later date is given as era year,
    // month and third of the month, so day 25 reads 下旬. An empty 確認日 is filled with today less 14
    // days, 2026/05/31, whereas an empty 登録日 stays blank.
    runCases({
        {"和暦築年月", "和暦築年月=H20/00", "H20"},
        {"和暦築年月", "和暦築年月=H20/05", "H20/05"},
        {"西暦築年月", "西暦築年月=2008/00", "2008"},
        {"西暦築年月", "西暦築年月=2008/05", "2008/05"},
        {"西暦築年月", "西暦築年月=200800", "200800"},
        {"西暦築年月", "西暦築年月=", "&nbsp;"},
        {"西暦築年月", "西暦築年月=", "不詳", 0, noInput},
        {"引渡時期", "引渡時期=即時;引渡年月=2030/01/05", "即時"},
        {"引渡時期", "引渡時期=期日指定;引渡年月=2026/06/13", "即時"},
        {"引渡時期", "引渡時期=期日指定;引渡年月=2026/07/25", "令和8年07月下旬"},
        {"引渡時期", "引渡時期=;引渡年月=", "&nbsp;"},
        {"引渡年月", "引渡年月=2016/05/25", "2016年05月下旬"},
        {"引渡年月", "引渡年月=2016/05/03", "2016年05月上旬"},
        {"タイプ", "タイプ=AP", "アパート"},
        {"タイプ", "タイプ=", "&nbsp;"},
        {"登録日", "登録日=", "&nbsp;"},
        {"登録日", "登録日=2016/5/3", "2016/05/03"},
        {"確認日", "確認日=", "2026/05/31"},
        {"小学校区", "小学校区=第一小学校;小学校距離=0", "第一小学校"},
        {"小学校区", "小学校区=第一小学校;小学校距離=350", "第一小学校 350m"},
        {"中学校区", "中学校区=;中学校距離=350", "&nbsp;"},
        {"物件名", "物件名= メゾン ", "メゾン"},
        {"編集日", "編集日=2026/06/01 09:08:07", "2026/06/01 09:08:07"},
    });
}

TEST_F(FieldItemsTest, DateColumnsAndUnreadableDates) {
    useRow(1, cols("種別=0;登録日=不明;確認予定日=2026/06/01"));
    EXPECT_EQ(field(1, QStringLiteral("確認予定日")), QStringLiteral("2026/06/28"));  // past: today + 14
    // A text that is no date raises an error instead of being shown as blank or as it stands.
    EXPECT_THROW(field(1, QStringLiteral("登録日")), VbError);
}

} // namespace

namespace {

using namespace WebTest;

// Adds nothing to the fixture; TEST_F takes the name of the suite from the class.
class FieldListPartsTest : public FieldFixture {};

TEST_F(FieldListPartsTest, NewBuildIconFollowsTheBuiltDateOnListCells) {
    const QString icon = QStringLiteral("<img src=\"option/shintiku.gif\" width=\"50\" alt=\"新築\" />");
    // The Japanese-era date is left empty, so an icon beside 和暦築年月 shows that the western date
    // decides.
    useRow(1, cols("種別=0;西暦築年月=2026/01;和暦築年月="));
    HpGeneralSetting.ShinchikuIcon = 1;
    EXPECT_EQ(field(1, QStringLiteral("築年数"), -1), QStringLiteral("新築<br />") + icon);
    EXPECT_EQ(field(1, QStringLiteral("築年数")), QStringLiteral("新築"));
    EXPECT_EQ(field(1, QStringLiteral("和暦築年月(築年数)"), -1), QStringLiteral("&nbsp;<br />") + icon);
    EXPECT_EQ(field(1, QStringLiteral("和暦築年月"), -1), QStringLiteral("&nbsp;<br />") + icon);
    EXPECT_EQ(field(1, QStringLiteral("西暦築年月"), -1), QStringLiteral("2026/01<br />") + icon);
}

TEST_F(FieldListPartsTest, PictureRowsOfOneType) {
    useRow(3, cols("種別=0"));
    // Inserted in descending order, so the ascending result below is not just insertion order.
    // Three rows go in and two come back, 表示順 1 and 2; only the second has 画像公開 1.
    for (int order : {3, 2, 1})
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                  "VALUES (3, 1, ?, -1, ?, 'c', 's')"),
                   {order, order == 2 ? 1 : 0});
    QList<Html::TypeImage> rows;
    ASSERT_TRUE(Html::ReadTypeImages(0, 1, rows));  // the current row's property
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Order, 1);
    EXPECT_EQ(rows[1].MemberPublic, 1);
    EXPECT_EQ(rows[0].Comment, QStringLiteral("c"));
    HpGeneralSetting.VisiblePhotoComment = 1;
    ASSERT_TRUE(Html::ReadTypeImages(0, 1, rows));
    // The table holds 's'; with VisiblePhotoComment 1 the short comment is returned empty.
    EXPECT_EQ(rows[0].ShortComment, QString());
    // A kind without pictures returns false but still leaves one unpublished entry, so a caller
    // can read rows[0]. The list is refilled on each call: the two earlier rows are gone.
    EXPECT_FALSE(Html::ReadTypeImages(0, 2, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].Public);
}

TEST_F(FieldListPartsTest, PictureSizesAndNewBuildCategories) {
    const QString file = folder.path(QStringLiteral("p.png"));
    QImage img(100, 50, QImage::Format_RGB32);
    ASSERT_TRUE(img.save(file, "PNG"));
    // Starting values that match none of the results, so an output left unset by the first call
    // would show.
    std::int32_t h = 7, w = 7;
    // Width 50 is half of the picture's 100, so the height becomes 25. With true as the last
    // argument the picture's own size is returned instead.
    Html::GetPicSize(AppFolder() + QStringLiteral("p.png"), 50, h, w, false);
    EXPECT_EQ(h, 25);
    EXPECT_EQ(w, 50);
    Html::GetPicSize(AppFolder() + QStringLiteral("p.png"), 50, h, w, true);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(w, 100);
    Html::GetPicSize(AppFolder() + QStringLiteral("none.png"), 50, h, w, false);
    EXPECT_EQ(h, 50);

    // 新築 may stand anywhere in the name. Number 5 is inserted before 2, yet the list reads 2,5, so
    // it is sorted by 特選No; the 切替フラグ is the index of the list.
    for (const auto& [flag, no, name] : {std::tuple{0, 5, "新築マンション"}, std::tuple{0, 2, "築浅・新築"}, std::tuple{2, 9, "新築"},
                                         std::tuple{1, 3, "ペット可"}})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (?,?,?)"),
                   {flag, no, QString::fromUtf8(name)});
    Html::GetShintikuNo();
    EXPECT_EQ(Html::Run().ShintikuTokusenList[0], QStringLiteral("2,5"));
    EXPECT_EQ(Html::Run().ShintikuTokusenList[1], QString());
    EXPECT_EQ(Html::Run().ShintikuTokusenList[2], QStringLiteral("9"));
}

TEST_F(FieldListPartsTest, NewBuildCategoriesStopAtABadRow) {
    const QString flagRow = QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (?,?,?)");
    db.execute(flagRow, {0, 2, QStringLiteral("新築")});
    // Fills the lists once, so the next call has something to replace: 2,7 below shows a list
    // built afresh, not 2,2,7.
    Html::GetShintikuNo();
    db.execute(flagRow, {0, 7, QStringLiteral("新築2")});
    db.execute(flagRow, {5, 1, QStringLiteral("新築3")});  // no kind 5
    EXPECT_ANY_THROW(Html::GetShintikuNo());
    EXPECT_EQ(Html::Run().ShintikuTokusenList[0], QStringLiteral("2,7"));  // collected before the bad row
    db.execute(QStringLiteral("DELETE FROM 特選マスタ WHERE 切替フラグ=5"));
    db.execute(QStringLiteral("UPDATE 特選マスタ SET 特選名称='ペット可' WHERE 特選No=7"));
    Html::GetShintikuNo();
    EXPECT_EQ(Html::Run().ShintikuTokusenList[0], QStringLiteral("2"));  // a name without the word drops out
}

} // namespace
