// FAX sheet cell texts of customer sheets: field items, computed items, units, zero
// rules, and the number formatting the agent sheets share.
#include <gtest/gtest.h>

#include <QDateTime>

#include "agent/fax/FaxAgentValues.h"
#include "agent/fax/FaxItemValues.h"
#include "platform/vb/Clock.h"
#include "core/config/ConfigSetting.h"
#include "platform/vb/AppError.h"

namespace {

// Names and Values are filled in step, so the value at an index belongs to the name at that index.
// A field left out of the list is missing from the record, which is not the same as a field
// holding a null QVariant; several tests rely on the difference.
FaxRecord rec(std::initializer_list<std::pair<const char16_t*, QVariant>> fields) {
    FaxRecord r;
    for (const auto& [name, value] : fields) {
        r.Names << QString::fromUtf16(name);
        r.Values << value;
    }
    return r;
}

// Every test starts from the same settings, and the previous ones come back in TearDown, which
// runs even after a failed assertion. Only ConfigSetting is covered: a test that changes other
// global state, such as the clock, has to reset it itself.
class FaxItemValues : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ConfigSetting;
        // This is the text printed in place of a rent of 0. The tests below count on 相談, and one
        // of them clears it to check the sheet without such a text.
        ConfigSetting.ChangingChinryo = QStringLiteral("相談");
        ConfigSetting.ChangingTuboChinryo.clear();
        ConfigSetting.intSyohiyouZero = 0;
        ConfigSetting.BukkenAddMode = 0;
        ConfigSetting.AddText.clear();
    }
    void TearDown() override { ConfigSetting = saved; }
    ConfigSettingType saved;
};

} // namespace

TEST_F(FaxItemValues, FieldItemsWithUnitsAndZeroRules) {
    // A null QVariant plays the part of a database NULL.
    const QVariant null;
    struct Case {
        FaxRecord record;
        const char16_t* key;
        QString expected;
    };
    // A zero has no common meaning; each item has its own rule. No rooms empties the whole layout,
    // a rent of 0 becomes the configured text, and a common service fee of 0 prints "-" while -1
    // prints nothing. Floors below zero turn into B numbers: -2 is B2階. 実費 as a unit replaces the
    // amount, other units are trimmed before they are appended, and a null 住所2 gives a lone
    // apostrophe. The rent has no thousands separator here, but the service fee has one.
    const Case cases[] = {
        {rec({{u"種別", 0}, {u"部屋数", 3}, {u"間取", u"LDK"_qs}, {u"間取予備", u"S"_qs}}), u"間取", u"3LDK＋S"_qs},
        {rec({{u"種別", 0}, {u"部屋数", 0}, {u"間取", u"K"_qs}, {u"間取予備", null}}), u"間取", QString()},
        {rec({{u"種別", 2}, {u"部屋数", 1}, {u"間取", u"K"_qs}, {u"間取予備", null}}), u"間取", QString()},
        {rec({{u"種別", 0}, {u"徒歩", 0}}), u"徒歩", QString()},
        {rec({{u"種別", 0}, {u"徒歩", 7}}), u"徒歩", u"7分"_qs},
        {rec({{u"種別", 0}, {u"距離", 350}}), u"距離", u"350m"_qs},
        {rec({{u"種別", 0}, {u"賃料", 0}}), u"賃料", u"相談"_qs},
        {rec({{u"種別", 0}, {u"賃料", 85000}}), u"賃料", u"85000円"_qs},
        {rec({{u"種別", 0}, {u"坪賃料", 9000}}), u"坪賃料", QString()},
        {rec({{u"種別", 0}, {u"階", -2}}), u"階", u"B2階"_qs},
        {rec({{u"種別", 0}, {u"階", 0}}), u"階", QString()},
        {rec({{u"種別", 0}, {u"階迄", -1}}), u"階迄", u"B1"_qs},
        {rec({{u"種別", 0}, {u"共益費_管理費", 0}}), u"共益費_管理費", u"-"_qs},
        {rec({{u"種別", 0}, {u"共益費_管理費", 5000}}), u"共益費_管理費", u"5,000円"_qs},
        {rec({{u"種別", 0}, {u"共益費_管理費", -1}}), u"共益費_管理費", QString()},
        {rec({{u"種別", 0}, {u"敷引_償却", 2}, {u"敷引_償却単位", u"実費"_qs}}), u"敷引_償却", u"実費"_qs},
        {rec({{u"種別", 0}, {u"礼金", 1}, {u"礼金単位", u" ヶ月 "_qs}}), u"礼金", u"1ヶ月"_qs},
        {rec({{u"種別", 0}, {u"礼金", 0}, {u"礼金単位", u"ヶ月"_qs}}), u"礼金", QString()},
        {rec({{u"種別", 0}, {u"価格", 1980}}), u"価格", u"1980万円"_qs},
        {rec({{u"種別", 0}, {u"位置指定2", u"有"_qs}}), u"位置指定2", u"位置指定有"_qs},
        {rec({{u"種別", 0}, {u"位置指定2", null}}), u"位置指定2", QString()},
        {rec({{u"種別", 0}, {u"住所2", null}}), u"住所2", u"'"_qs},
        {rec({{u"種別", 0}, {u"契約更新期間", 2}, {u"契約更新期間ヶ月", 6}}), u"契約更新期間", u"2年6ヶ月"_qs},
        {rec({{u"種別", 2}, {u"消費税", true}}), u"消費税", u"税込"_qs},
        {rec({{u"種別", 0}, {u"Webコメント", u"<b>駅近</b>"_qs}}), u"Webコメント", u"駅近"_qs},
        // A key differing only in case finds the field, but not the field's own rule.
        {rec({{u"種別", 0}, {u"Webコメント", u"<b>駅近</b>"_qs}}), u"webコメント", u"<b>駅近</b>"_qs},
    };
    // The last argument is the line break for items of several lines. The items in this table give
    // one line each, so its value does not matter here.
    for (const Case& c : cases)
        EXPECT_EQ(FaxValues::SetFaxValue(c.record, QString::fromUtf16(c.key), u"\n"_qs), c.expected)
            << QString::fromUtf16(c.key).toStdString();

    // Without a zero-rent text a rent of 0 is empty.
    ConfigSetting.ChangingChinryo.clear();
    EXPECT_EQ(FaxValues::SetFaxValue(rec({{u"種別", 0}, {u"賃料", 0}}), u"賃料"_qs, u"\n"_qs), QString());
    // A unit column the query did not select is an error for the caller.
    EXPECT_THROW(FaxValues::SetFaxValue(rec({{u"種別", 0}, {u"礼金", 1}}), u"礼金"_qs, u"\n"_qs), AppError);
}

TEST_F(FaxItemValues, ComputedItems) {
    const QVariant null;
    // Null and zero measures are left out, so only the weight remains of the four.
    const FaxRecord parking = rec({{u"種別", 2}, {u"車長", null}, {u"車幅", 0}, {u"車高", null}, {u"重量", 2}});
    EXPECT_EQ(FaxValues::SetFaxValue(parking, u"車両制限"_qs, u"\n"_qs), u"重量2ｔ"_qs);
    // The same weight under 種別 0 gives nothing: the restriction is printed for 種別 2 here, not
    // whenever a measure exists.
    EXPECT_EQ(FaxValues::SetFaxValue(rec({{u"種別", 0}, {u"重量", 2}}), u"車両制限"_qs, u"\n"_qs), QString());
    // A month of 0 empties the whole date, even though the year is known; the year is not printed
    // alone.
    EXPECT_EQ(FaxValues::SetFaxValue(rec({{u"借地期限年", 2030}, {u"借地期限月", 0}}), u"借地期限"_qs, u"\n"_qs), QString());
    EXPECT_EQ(FaxValues::SetFaxValue(rec({{u"借地期限年", 2030}, {u"借地期限月", 3}}), u"借地期限"_qs, u"\n"_qs),
              u"2030年3月"_qs);
    // Fee 1 is complete, fee 2 has an amount but no name, fee 3 a name but no amount. The name
    // decides: fee 2 disappears with its 5 yen, and fee 3 prints its name without a colon.
    const FaxRecord fees = rec({{u"諸費用名1", u"鍵交換"_qs}, {u"諸費用額1", 20000}, {u"諸費用名2", null}, {u"諸費用額2", 5},
                                {u"諸費用名3", u"清掃"_qs}, {u"諸費用額3", null}, {u"諸費用名4", null}, {u"諸費用額4", null}});
    EXPECT_EQ(FaxValues::SetFaxValue(fees, u"諸費用(全て)"_qs, u"\r\n"_qs), u"鍵交換: 20,000円\r\n清掃"_qs);
    // Road 2 has just a direction and a width of 0, and roads 3 and 4 have no fields at all.
    // Missing fields are tolerated in this item, unlike a missing unit column, which throws.
    const FaxRecord road = rec({{u"接道方向1", u"北"_qs}, {u"幅員1", 4.5}, {u"接道種別1", u"公道"_qs}, {u"位置指定1", u"有"_qs},
                                {u"接面1", 6}, {u"接道方向2", u"南"_qs}, {u"幅員2", 0}});
    EXPECT_EQ(FaxValues::SetFaxValue(road, u"接道(全て)"_qs, u"\n"_qs), u"北 4.5m(幅員) 公道 位置指定有 6m(接面)\n南"_qs);
    EXPECT_EQ(FaxValues::SetFaxValue(rec({{u"バス停種別", u"1"_qs}, {u"バス停名", u"市役所前"_qs}, {u"バス停手段", u"徒歩"_qs},
                                          {u"バス停時間", 5}}),
                                     u"施設・バス停名"_qs, u"\n"_qs),
              u"市役所前より徒歩5分"_qs);
    // An empty record still yields this text, so it does not come from the query's fields.
    EXPECT_EQ(FaxValues::SetFaxValue(rec({}), u"物件状況"_qs, u"\n"_qs), u"有・終了"_qs);
    EXPECT_EQ(FaxValues::SetFaxValue(rec({}), u"ポータルサイト掲載"_qs, u"\n"_qs), QString());
}

// A fee stored with a fraction prints as the nearest whole yen, halves to even, on the customer
// and on the agent sheets alike.
TEST_F(FaxItemValues, FeesWithAFractionPrintAsTheNearestWholeYen) {
    const QVariant null;
    // The agent reader takes a list of keys and an index into it, so a single key is wrapped in a
    // list and read at index 0.
    const auto agent = [](const FaxRecord& r, const QString& key) {
        return FaxValues::GetDataBaseValue(r, QStringList{key}, 0, true, u"\n"_qs);
    };
    // The same column can go by different names: the customer sheets ask for 共益費_管理費, the agent
    // sheets for 管理費. The record always uses the field name.
    struct Case {
        const char16_t* field;
        QVariant amount;
        const char16_t* agentKey;
        QString expected;
    };
    // The halves tell the rounding rules apart: 4998.5 goes down to 4,998 and 4999.5 up to 5,000,
    // where rounding halves up would give 4,999 for the first. A half is exact in binary, so these
    // are true ties.
    const Case cases[] = {
        {u"共益費_管理費", 4999.6, u"管理費", u"5,000円"_qs},
        {u"共益費_管理費", 4999.4, u"管理費", u"4,999円"_qs},
        {u"共益費_管理費", 4998.5, u"管理費", u"4,998円"_qs},
        {u"共益費_管理費", 4999.5, u"管理費", u"5,000円"_qs},
        {u"駐車場料金", 12000.7, u"駐車場料金", u"12,001円"_qs},
        {u"坪管理費", 1500.5, u"坪管理費", u"1,500円"_qs},
        {u"諸費用額1", 20000.5, u"諸費用額1", u"20,000円"_qs},
        {u"諸費用額1", 20001.5, u"諸費用額1", u"20,002円"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString() + " " + c.amount.toString().toStdString());
        // One record feeds both readers, so a rounding change made in only one of them fails here.
        const FaxRecord r = rec({{u"種別", 0}, {c.field, c.amount}});
        EXPECT_EQ(FaxValues::SetFaxValue(r, QString::fromUtf16(c.field), u"\n"_qs), c.expected);
        EXPECT_EQ(agent(r, QString::fromUtf16(c.agentKey)), c.expected);
    }
    // The fee list builds its amounts into a longer text and has to round them as well: 19999.6
    // becomes 20,000. The empty slots are present as nulls.
    const FaxRecord fees = rec({{u"種別", 0}, {u"諸費用名1", u"鍵交換"_qs}, {u"諸費用額1", 19999.6}, {u"諸費用名2", null},
                                {u"諸費用額2", null}, {u"諸費用名3", null}, {u"諸費用額3", null}, {u"諸費用名4", null},
                                {u"諸費用額4", null}});
    EXPECT_EQ(FaxValues::SetFaxValue(fees, u"諸費用(全て)"_qs, u"\n"_qs), u"鍵交換: 20,000円"_qs);
    EXPECT_EQ(agent(fees, u"諸費用(全て)"_qs), u"鍵交換: 20,000円"_qs);
}

TEST_F(FaxItemValues, NumberFormatsAndAccessTexts) {
    // The format is passed by reference and changed by the call: a value with decimals widens it
    // by ".####", so 0.125 is not cut to 0. A caller that reuses the string carries the wider
    // format on to the next value.
    QString format = u"#,##0"_qs;
    EXPECT_EQ(FaxValues::FormatDeFactoStandard(0.125, format), u"0.125"_qs);
    EXPECT_EQ(format, u"#,##0.####"_qs);
    struct Case {
        QVariant value;
        QString expected;
    };
    for (const Case& c : {Case{1234, u"1,234"_qs}, Case{12.5, u"12.5"_qs}, Case{0, QString()}, Case{u"abc"_qs, QString()}}) {
        // Each case gets a fresh format, because 12.5 would otherwise leave its widened one to the
        // cases after it.
        QString f = u"###,###"_qs;
        EXPECT_EQ(FaxValues::FormatDeFactoStandard(c.value, f), c.expected) << c.value.toString().toStdString();
    }
    // A time of 0 is still printed. Without a means of travel the time is dropped and the name
    // stands alone; without a name the result is empty, whatever else is given.
    EXPECT_EQ(FaxValues::MoyoriConv(u"市役所前"_qs, u"徒歩"_qs, 0), u"市役所前より徒歩0分"_qs);
    EXPECT_EQ(FaxValues::MoyoriConv(u"市役所前"_qs, QString(), 5), u"市役所前"_qs);
    EXPECT_EQ(FaxValues::MoyoriConv(QString(), u"徒歩"_qs, 5), QString());
    // Overlapping matches count: "aa" is found in "aaa" at positions 0 and 1.
    EXPECT_EQ(FaxValues::CountOccurrences(u"aaa"_qs, u"aa"_qs), 2);
    // The number at the start is read and the rest ignored; a text without a number counts as 0
    // and does not throw.
    EXPECT_EQ(FaxValues::NumberOf(u"12.5円"_qs), 12.5);
    EXPECT_EQ(FaxValues::NumberOf(u"円"_qs), 0);
}

// ---- the agent sheets' reader ----

TEST_F(FaxItemValues, AgentSheetValuesWithTheOfficesPresentation) {
    const QVariant null;
    // These settings hold the office's own item names. The sheet asks for 路線, and the reader must
    // find the value in the field 沿線.
    ConfigSetting.TrainNm = u"路線"_qs;
    ConfigSetting.StationNm = u"最寄駅"_qs;
    // Setting the zero text alone changes nothing: a key money of 0 still prints as 0ヶ月 in the
    // table below, until intReikinZero is switched on.
    ConfigSetting.strReikinZero = u"なし"_qs;
    // The office flag chooses between the plain value and the office's presentation. A rent of 0
    // is empty without it and 相談 with it.
    const auto value = [](const FaxRecord& r, const QString& key, bool office) {
        return FaxValues::GetDataBaseValue(r, QStringList{key}, 0, office, u"\r\n"_qs);
    };
    struct Case {
        FaxRecord record;
        const char16_t* key;
        bool office;
        QString expected;
    };
    // Several items differ from the customer sheets: the rent has a thousands separator, the
    // distance a full-width ｍ, and the floor is B2 without 階. A 敷引_償却 of 0 with the unit 実費 prints
    // the unit, but a null amount prints nothing. The renewal period appears for 契約タイプ 1 and not
    // for 0, while the renewal fee is empty for 1. A 物件分類 without a word of its own, such as 7,
    // prints as its number.
    const Case cases[] = {
        {rec({{u"種別", 0}, {u"賃料", 100000}}), u"賃料", false, u"100,000円"_qs},
        {rec({{u"種別", 0}, {u"賃料", 100000}}), u"賃料", true, u"100,000円"_qs},
        {rec({{u"種別", 0}, {u"賃料", 0}}), u"賃料", false, QString()},
        {rec({{u"種別", 0}, {u"賃料", 0}}), u"賃料", true, u"相談"_qs},
        {rec({{u"種別", 2}, {u"坪賃料", 3000}}), u"坪賃料", true, QString()},
        {rec({{u"種別", 0}, {u"礼金", 2}, {u"礼金単位", u"ヶ月"_qs}}), u"礼金", true, u"2ヶ月"_qs},
        {rec({{u"種別", 0}, {u"礼金", 0}, {u"礼金単位", u"ヶ月"_qs}}), u"礼金", true, u"0ヶ月"_qs},
        {rec({{u"種別", 0}, {u"礼金", 0}, {u"礼金単位", null}}), u"礼金", true, u"0"_qs},
        {rec({{u"種別", 0}, {u"敷引_償却", 1}, {u"敷引_償却単位", u"実費"_qs}}), u"敷引_償却", true, u"実費"_qs},
        {rec({{u"種別", 0}, {u"敷引_償却", 0}, {u"敷引_償却単位", u"実費"_qs}}), u"敷引_償却", true, u"実費"_qs},
        {rec({{u"種別", 0}, {u"敷引_償却", null}, {u"敷引_償却単位", u"実費"_qs}}), u"敷引_償却", true, QString()},
        {rec({{u"種別", 0}, {u"敷引_償却", null}, {u"敷引_償却単位", u"実費"_qs}}), u"敷引_償却", false, QString()},
        {rec({{u"種別", 0}, {u"広告料", 100}, {u"広告単位", u"分かれ"_qs}}), u"広告料", true, u"分かれ"_qs},
        {rec({{u"種別", 0}, {u"幅員1", 0}}), u"幅員1", true, QString()},
        {rec({{u"種別", 0}, {u"幅員1", 4.5}}), u"幅員1", true, u"4.5ｍ"_qs},
        {rec({{u"種別", 0}, {u"修繕積立費", 0}}), u"修繕積立費", true, u"-"_qs},
        {rec({{u"種別", 0}, {u"私道面積", -1}}), u"私道面積", true, QString()},
        {rec({{u"種別", 0}, {u"距離", 1200}}), u"距離", true, u"1,200ｍ"_qs},
        {rec({{u"種別", 0}, {u"車", 0}}), u"車", true, QString()},
        {rec({{u"種別", 0}, {u"階", -2}}), u"階", true, u"B2"_qs},
        {rec({{u"種別", 0}, {u"階", 12}}), u"階", true, u"12"_qs},
        {rec({{u"種別", 0}, {u"部屋数", 0}, {u"間取", u"LDK"_qs}, {u"間取予備", null}}), u"間取", true, QString()},
        {rec({{u"種別", 0}, {u"契約タイプ", 0}, {u"契約更新期間", 2}, {u"契約更新期間ヶ月", 0}}), u"契約更新期間", true, QString()},
        {rec({{u"種別", 0}, {u"契約タイプ", 1}, {u"契約更新期間", 2}, {u"契約更新期間ヶ月", 0}}), u"契約更新期間", true, u"2年"_qs},
        {rec({{u"種別", 0}, {u"契約タイプ", 1}, {u"更新料金", 1}, {u"更新料金単位", u"ヶ月"_qs}}), u"更新料金", true, QString()},
        {rec({{u"種別", 0}, {u"物件分類", 2}}), u"物件分類", true, u"成約済"_qs},
        {rec({{u"種別", 0}, {u"物件分類", 7}}), u"物件分類", true, u"7"_qs},
        {rec({{u"種別", 0}, {u"共益費_管理費", 5000}}), u"管理費", true, u"5,000円"_qs},
        {rec({{u"種別", 0}, {u"沿線", u"山手線"_qs}}), u"路線", true, u"山手線"_qs},
        {rec({{u"種別", 0}, {u"住所2", null}}), u"住所2", true, u"'"_qs},
        {rec({{u"種別", 0}, {u"車長", 480}}), u"車両制限", true, QString()},
        {rec({{u"種別", 0}, {u"バス停名", u"駅前"_qs}, {u"バス停手段", null}, {u"バス停時間", 3}}), u"施設・バス停名", true,
         QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(c.record, QString::fromUtf16(c.key), c.office), c.expected)
            << QString::fromUtf16(c.key).toStdString() << " office " << c.office;

    // The key money's zero text once it is switched on.
    ConfigSetting.intReikinZero = 1;
    // With the switch on, the text replaces both the amount and its unit.
    EXPECT_EQ(value(rec({{u"種別", 0}, {u"礼金", 0}, {u"礼金単位", u"ヶ月"_qs}}), u"礼金"_qs, true), u"なし"_qs);
    // Handover in the era table's words; a past date is immediate.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    // The result depends on today's date, hence the fixed clock. 2026 is year 8 of 令和, and the
    // 31st falls in 下旬, the last third of the month; the day itself is not printed.
    EXPECT_EQ(value(rec({{u"種別", 0}, {u"引渡時期", u"期日指定"_qs}, {u"引渡年月", u"2026/03/31"_qs}}), u"引渡時期"_qs, true),
              u"令和08年03月下旬"_qs);
    EXPECT_EQ(value(rec({{u"種別", 0}, {u"引渡時期", u"期日指定"_qs}, {u"引渡年月", u"2026/02/01"_qs}}), u"引渡時期"_qs, true),
              u"即時"_qs);
    // TearDown restores only the settings, so the fixed time is withdrawn here, right after the
    // last check that needs it.
    Clock::setFixed(QDateTime());
    // Roads 1 and 3 give two lines.
    const FaxRecord roads = rec({{u"種別", 0},     {u"接道方向1", u"南"_qs}, {u"幅員1", 4},        {u"接道種別1", u"公道"_qs},
                                 {u"位置指定1", null}, {u"接面1", 10},       {u"接道方向2", null}, {u"幅員2", null},
                                 {u"接道種別2", null}, {u"位置指定2", null}, {u"接面2", null},     {u"接道方向3", u"北"_qs},
                                 {u"幅員3", null},     {u"接道種別3", null}, {u"位置指定3", null}, {u"接面3", null},
                                 {u"接道方向4", null}, {u"幅員4", null},     {u"接道種別4", null}, {u"位置指定4", null},
                                 {u"接面4", null}});
    // Roads 2 and 4 are all null and leave no empty line between or after the others. Within road
    // 1 the null 位置指定 is skipped without a double blank.
    EXPECT_EQ(value(roads, u"接道(全て)"_qs, true), u"南 4m(幅員) 公道 10m(接面)\r\n北"_qs);
    // A unit column missing from the row, and an index outside the keys, reach the caller.
    EXPECT_THROW(value(rec({{u"種別", 0}, {u"礼金", 1}}), u"礼金"_qs, true), AppError);
    // An empty key list makes even index 0 invalid. The reader must raise AppError here instead of
    // returning an empty cell.
    EXPECT_THROW(FaxValues::GetDataBaseValue(rec({{u"種別", 0}}), {}, 0, true, u"\n"_qs), AppError);
}
