// The cell texts of the normal-layout flyers, case by case.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/config/ConfigSetting.h"
#include "flyer/AdvValueText.h"
#include "flyer/fAdvView.h"
#include "support/TempAppFolder.h"

using namespace AdvValueText;

TEST(AdvValueText, RentAreaAndFeeTexts) {
    const struct {
        QString got, want;
    } cases[] = {
        {FormatYenText(QStringLiteral("85000")), QStringLiteral("85,000円")},
        {FormatYenText(QStringLiteral("12.5")), QStringLiteral("12.5円")},
        {FormatYenText(QStringLiteral("0")), QString()},
        {FormatYenText(QString()), QString()},
        {FormatYenText(QStringLiteral("abc")), QString()},
        {FormatAreaText(QStringLiteral("30"), true), QStringLiteral("30㎡(9.07坪)")},
        {FormatAreaText(QStringLiteral("66.12"), true), QStringLiteral("66.12㎡(20坪)")},
        {FormatAreaText(QStringLiteral("25.5"), true), QStringLiteral("25.5㎡(7.71坪)")},
        {FormatAreaText(QStringLiteral("15.88"), true), QStringLiteral("15.88㎡(4.8坪)")},
        {FormatAreaText(QStringLiteral("25.50"), true), QStringLiteral("25.50㎡(7.71坪)")},
        // The program's one exact factor: 2569.19 ㎡ is 777.179975 tsubo, cut to two decimals.
        {FormatAreaText(QStringLiteral("2569.19"), true), QStringLiteral("2569.19㎡(777.17坪)")},
        {FormatAreaText(QStringLiteral("1000"), true), QStringLiteral("1000㎡(302.5坪)")},
        {FormatAreaText(QStringLiteral("0"), true), QString()},
        {FormatCommonFeeText(5000, 0), QStringLiteral("5,000円(-/坪)")},
        {FormatCommonFeeText(5000, 1500), QStringLiteral("5,000円(1,500円/坪)")},
        {FormatCommonFeeText(0, 0), QStringLiteral("-(-/坪)")},
        {FormatCommonFeeText(-1, -1), QString()},
    };
    // The formatters already ran while the table was being built, so an exception in one of them
    // ends the test before the first comparison. EXPECT lets the remaining rows be checked after a
    // mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.want.toStdString();
}

// The transport rows fix an order of preference. With bus minutes the walk reads 停歩, without them
// 徒歩, and the distance appears only when both times are missing. A final argument of 1 keeps just
// line and station, and without line and station nothing is printed even if times are given. In
// addresses, full-width digits become narrow, and a hyphen goes before the number only when the
// address ends in a digit: 渋谷２ gives 渋谷2-1-3, but 二丁目 gives 二丁目1-3.
TEST(AdvValueText, TransportAndAddressTexts) {
    // The text between the station and the rest is chosen by the caller, so one row passes a line
    // break where the others pass a space.
    const QString crlf = QStringLiteral("\r\n");
    const struct {
        QString got, want;
    } cases[] = {
        {FormatTransportText(QStringLiteral("ＪＲ山手線"), QStringLiteral("渋谷"), {}, QStringLiteral("5"), {}, QStringLiteral(" "), 0),
         QStringLiteral("JR山手線渋谷 徒歩5分")},
        {FormatTransportText(QStringLiteral("東急田園都市線"), QStringLiteral("あざみ野"), QStringLiteral("10"), QStringLiteral("3"),
                             QStringLiteral("800"), QStringLiteral(" "), 0),
         QStringLiteral("東急田園都市線あざみ野 ﾊﾞｽ10分 停歩3分")},
        {FormatTransportText(QStringLiteral("京王線"), QStringLiteral("調布"), {}, QStringLiteral("7"), QStringLiteral("800"),
                             QStringLiteral(" "), 0),
         QStringLiteral("京王線調布 徒歩7分")},
        {FormatTransportText(QStringLiteral("京王線"), QStringLiteral("調布"), {}, {}, QStringLiteral("800"), crlf, 0),
         QStringLiteral("京王線調布\r\n距離800m")},
        {FormatTransportText(QStringLiteral("京王線"), QStringLiteral("調布"), QStringLiteral("10"), {}, {}, QStringLiteral(" "), 0),
         QStringLiteral("京王線調布 ﾊﾞｽ10分")},
        {FormatTransportText({}, {}, QStringLiteral("10"), QStringLiteral("3"), {}, QStringLiteral(" "), 0), QString()},
        {FormatTransportText(QStringLiteral("京王線"), QStringLiteral("調布"), QStringLiteral("10"), QStringLiteral("3"),
                             QStringLiteral("800"), QStringLiteral(" "), 1),
         QStringLiteral("京王線調布")},
        {JoinAddressNumber(true, false, QStringLiteral("渋谷区渋谷２"), QStringLiteral("1-3")), QStringLiteral("渋谷区渋谷2-1-3")},
        {JoinAddressNumber(true, false, QStringLiteral("渋谷区渋谷二丁目"), QStringLiteral("1-3")),
         QStringLiteral("渋谷区渋谷二丁目1-3")},
        {JoinAddressNumber(false, false, QStringLiteral("渋谷区渋谷２"), QStringLiteral("1-3")), QStringLiteral("渋谷区渋谷2")},
        {JoinAddressNumber(true, true, QStringLiteral("渋谷区渋谷２"), QStringLiteral("1-3")), QStringLiteral("渋谷区渋谷2")},
        {JoinAddressNumber(true, false, {}, QStringLiteral("1-3")), QString()},
        {FormatAccessFrom(QStringLiteral("新宿駅西口"), QStringLiteral("徒歩"), QStringLiteral("3")),
         QStringLiteral("新宿駅西口より徒歩3分")},
        {FormatAccessFrom(QStringLiteral("新宿駅西口"), {}, QStringLiteral("3")), QStringLiteral("新宿駅西口")},
        {FormatAccessFrom(QStringLiteral("新宿駅西口"), QStringLiteral("徒歩"), QStringLiteral("0")), QStringLiteral("新宿駅西口")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.want.toStdString();
}

// The boolean argument of the deposit and key money formatters picks the caption (false) or the
// value (true) from the same amounts, so a caption and its value must be asked for with equal
// data. When both amounts are present, the value joins them around a short label. For key money
// the last argument changes that label: 0 gives 敷引 and 1 gives 償却.
TEST(AdvValueText, MoneyCaptionsAndValues) {
    // This is the full-width space that separates the parts of a joined value. It is named here
    // because it is hard to tell from an ordinary space in the expected texts.
    const QString sp = QStringLiteral("\u3000");
    // Units can stand in for amounts: 実費 is printed alone whether its amount is 0 or -1, though
    // with -1 the caption is empty. For insurance, 不要 wins over an amount, and an amount of "0"
    // with 要 falls back to 要加入. For parking, 有 and 無 are put in brackets after the fee, while a
    // text such as 2台 replaces the fee.
    const struct {
        QString got, want;
    } cases[] = {
        {FormatDepositText(2, QStringLiteral("ヶ月"), 0, {}, false), QStringLiteral("敷金")},
        {FormatDepositText(2, QStringLiteral("ヶ月"), 0, {}, true), QStringLiteral("2ヶ月")},
        {FormatDepositText(0, {}, 30, QStringLiteral("万円"), false), QStringLiteral("保証金")},
        {FormatDepositText(0, {}, 30, QStringLiteral("万円"), true), QStringLiteral("30万円")},
        {FormatDepositText(1, QStringLiteral("ヶ月"), 3, QStringLiteral("ヶ月"), true), QStringLiteral("1ヶ月") + sp + QStringLiteral("保証") + sp + QStringLiteral("3ヶ月")},
        {FormatDepositText(0, QStringLiteral("ヶ月"), 0, {}, true), QStringLiteral("0ヶ月")},
        {FormatDepositText(1.5, QStringLiteral("ＫＭ"), 0, {}, true), QStringLiteral("1.5ｋｍ")},
        {FormatKeyMoneyText(1, QStringLiteral("ヶ月"), 2, QStringLiteral("ヶ月"), true, 0), QStringLiteral("1ヶ月") + sp + QStringLiteral("敷引") + sp + QStringLiteral("2ヶ月")},
        {FormatKeyMoneyText(1, QStringLiteral("ヶ月"), 0, QStringLiteral("実費"), true, 0), QStringLiteral("1ヶ月") + sp + QStringLiteral("敷引") + sp + QStringLiteral("実費")},
        {FormatKeyMoneyText(1, QStringLiteral("ヶ月"), 2, QStringLiteral("ヶ月"), true, 1), QStringLiteral("1ヶ月") + sp + QStringLiteral("償却") + sp + QStringLiteral("2ヶ月")},
        {FormatKeyMoneyText(0, {}, 2, QStringLiteral("ヶ月"), false, 1), QStringLiteral("償却")},
        {FormatKeyMoneyText(0, {}, 2, QStringLiteral("ヶ月"), true, 2), QStringLiteral("2ヶ月")},
        {FormatKeyMoneyText(0, {}, -1, QStringLiteral("実費"), true, 0), QStringLiteral("実費")},
        {FormatKeyMoneyText(0, {}, -1, QStringLiteral("実費"), false, 0), QString()},
        {FormatInsuranceText(QStringLiteral("要"), QStringLiteral("15000"), QStringLiteral("2年")), QStringLiteral("15,000円/2年")},
        {FormatInsuranceText({}, QStringLiteral("15000"), {}), QStringLiteral("15,000円")},
        {FormatInsuranceText(QStringLiteral("要"), QStringLiteral("0"), QStringLiteral("2年")), QStringLiteral("要加入")},
        {FormatInsuranceText(QStringLiteral("不要"), QStringLiteral("15000"), QStringLiteral("2年")), QStringLiteral("不要")},
        {FormatInsuranceText({}, {}, {}), QString()},
        {FormatParkingText(QStringLiteral("15,000円"), QStringLiteral("有")), QStringLiteral("15,000円（有）")},
        {FormatParkingText(QStringLiteral("15,000円"), QStringLiteral("2台")), QStringLiteral("2台")},
        {FormatParkingText({}, QStringLiteral("有")), QStringLiteral("有")},
        {FormatParkingText(QStringLiteral("15,000円"), {}), QStringLiteral("15,000円")},
        {FormatParkingText(QStringLiteral("-"), QStringLiteral("無")), QStringLiteral("-（無）")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.want.toStdString();
}

// The era letter must be an upper-case H, S or R. Another letter, or a lower-case h, is dropped
// and the year is printed without an era name. A month of 00 leaves the month out, so S52/00 ends
// at the year.
TEST(AdvValueText, ConstructionDatesKnowTheThreeEras) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"H10/04", "平成10年04月"}, {"S52/00", "昭和52年"}, {"R02/04", "令和02年04月"},
                 {"X02/04", "02年04月"},     {"h10/04", "10年04月"},  {"S52", "昭和52年月"}, {"", ""}};
    // The conversion is called on the class itself, so this test needs no window.
    for (const auto& c : cases)
        EXPECT_EQ(fAdvView::TikuNengetsu_Conv(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The separator is the Japanese comma 、. An empty item between two features is kept so that later
// items hold their position, while separators at the end add no items. The result is never an
// empty list here: both "" and "、、" give one empty string.
TEST(AdvValueText, FeatureListsDropTrailingSeparatorsOnly) {
    const struct {
        const char* in;
        QStringList items;
    } cases[] = {{"", {QString()}},
                 {"南向き、角部屋、", {QStringLiteral("南向き"), QStringLiteral("角部屋")}},
                 {"南向き、、角部屋", {QStringLiteral("南向き"), QString(), QStringLiteral("角部屋")}},
                 {"、、", {QString()}},
                 {"南向き", {QStringLiteral("南向き")}}};
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaList(QString::fromUtf8(c.in)), c.items) << c.in;
}

TEST(AdvValueText, AMissingPictureIsTheShippedNoImagePictureOrNothing) {
    TempAppFolder app;
    // With no picture file in the fresh folder, the result is an empty path, not the path of a
    // file that does not exist.
    EXPECT_EQ(GetFlyerPicturePath(1, 4, 0, true, 0), QString());
    QDir().mkpath(app.path(QStringLiteral("Jpeg")));
    QFile f(app.path(QStringLiteral("Jpeg\\noimage.bmp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two bytes are no complete bitmap, so the lookup is shown to depend on the file being there
    // and not on its content.
    f.write("BM");
    f.close();
    // The arguments are the same as in the first call, so only the new file can account for the
    // different result.
    const QString path = GetFlyerPicturePath(1, 4, 0, true, 0);
    EXPECT_TRUE(path.endsWith(QStringLiteral("Jpeg\\noimage.bmp"))) << path.toStdString();
    EXPECT_TRUE(ContainsText(path, QStringLiteral("noimage.bmp")));
    // ContainsText is sensitive to case: the same name in other capitals must not match.
    EXPECT_FALSE(ContainsText(path, QStringLiteral("NoImage.bmp")));
}
