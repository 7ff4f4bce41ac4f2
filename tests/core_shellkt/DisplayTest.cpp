/*
 * Checks the display strings for floors, building types, sub-kinds, property numbers and access
 * times. Several helpers exist in both mShellKt and SysLib; some pairs must agree, while others
 * differ on purpose in these expectations, such as floor 0. The sub-kind and property number tests
 * first write to the global ConfigSetting, because those functions read names, added text and mode
 * from it.
 */
#include "Support.h"

#include "core/syslib/SysLib_display.h"
#include "core/shellkt/mShellKt_display.h"

namespace {

using Display = SettingsTest;

TEST_F(Display, Floors) {
    EXPECT_EQ(mShellKt::FormatFloor(-2), u"B2");
    EXPECT_EQ(mShellKt::FormatFloor(-12), u"B12");
    // Floor 0 prints as "0" here but as an empty text in SysLib::FormatFloorNo.
    EXPECT_EQ(mShellKt::FormatFloor(0), u"0");
    EXPECT_EQ(SysLib::FormatFloorNo(0), u"");
    EXPECT_EQ(SysLib::FormatFloorNo(-1), u"B1");

    // Only a capital B marks a basement, and surrounding spaces are ignored. Halves round to the
    // even number, so 2.5 gives 2 and 3.5 gives 4. Trailing text after a number is dropped.
    const std::pair<const char16_t*, int> parse[] = {
        {u"  B3 ", -3}, {u"b3", 0}, {u"B", 0}, {u"", 0}, {u"12", 12}, {u"2.5", 2}, {u"3.5", 4}, {u"5階", 5}};
    for (const auto& [text, floor] : parse)
        EXPECT_EQ(mShellKt::ParseFloor(U(text)), floor) << QString::fromUtf16(text).toStdString();

    // Zero means unknown and prints as "-". An upper floor without a lower one is ignored, so (0,
    // 0, 5) gives "-／-".
    struct Range {
        int storeys, floor, to;
        const char16_t* text;
    } ranges[] = {
        {10, 3, 0, u"3／10"}, {10, 3, 5, u"3～5／10"}, {10, 0, 0, u"-／10"}, {0, 3, 0, u"3／-"},
        {0, 0, 0, u"-／-"},   {10, -1, 0, u"B1／10"},  {0, 0, 5, u"-／-"},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(mShellKt::FormatFloorRange(r.storeys, r.floor, r.to), U(r.text));

    // The storey count comes last here, but first in FormatFloorRange. An upper floor alone gives
    // "～5階", yet once the storeys are known it gives way to "10階建". With nothing known the result
    // is one full-width space, not an empty string.
    struct Text {
        int floor, to, storeys;
        const char16_t* text;
    } texts[] = {
        {3, 0, 0, u"3階"},   {3, 5, 0, u"3～5階"},    {0, 5, 0, u"～5階"}, {3, 0, 10, u"3／10"},
        {3, 5, 10, u"3～5／10"}, {0, 5, 10, u"10階建"}, {0, 0, 0, u"　"},   {-1, 0, 0, u"B1階"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(SysLib::FormatFloorText(t.floor, t.to, t.storeys), U(t.text));
}

TEST_F(Display, TypeNamesAndDigits) {
    // Codes are matched with regard to case, and unknown ones come back unchanged.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"AP", u"アパート"}, {u"MS", u"マンション"}, {u"TH", u"テラスハウス"}, {u"Town", u"タウンハウス"},
        {u"店・事", u"店舗・事務所"}, {u"ms", u"ms"}, {u"", u""}};
    for (const auto& [code, name] : names) {
        EXPECT_EQ(mShellKt::ExpandTypeName(U(code)), U(name));
        EXPECT_EQ(SysLib::ExpandTypeName(U(code)), U(name));
    }
    // Full-width digits count as digits, but the Roman numeral character does not.
    const std::pair<const char16_t*, bool> digits[] = {{u"101号", false}, {u"３", true}, {u"A-3", true}, {u"", false}, {u"ⅲ", false}};
    for (const auto& [text, yes] : digits) {
        EXPECT_EQ(mShellKt::EndsWithDigit(U(text)), yes);
        EXPECT_EQ(SysLib::EndsWithDigit(U(text)), yes);
    }
}

TEST_F(Display, SubKindsAndPropertyNumbers) {
    ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("賃貸マンション"), QStringLiteral("賃貸アパート")};
    ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
    // Each character of the flag string switches the name at the same position, and chosen names
    // are joined with "･". Three flags for two names give an empty text.
    EXPECT_EQ(mShellKt::GetSyumokuText(0, QStringLiteral("11"), false), u"賃貸マンション･賃貸アパート");
    EXPECT_EQ(mShellKt::GetSyumokuText(0, QStringLiteral("10"), false), u"賃貸マンション");
    EXPECT_EQ(mShellKt::GetSyumokuText(1, QStringLiteral("01"), false), u"事務所");
    EXPECT_EQ(mShellKt::GetSyumokuText(1, QStringLiteral("00"), true), u"");
    EXPECT_EQ(mShellKt::GetSyumokuText(0, QStringLiteral("110"), false), u"");
    EXPECT_EQ(mShellKt::GetSyumokuText(2, QStringLiteral("11"), false), u"");
    EXPECT_EQ(mShellKt::GetParkingText(2, QString(), true), u"駐車場");

    EXPECT_EQ(mShellKt::AddBukkenNoText(QStringLiteral("123")), u"123");
    ConfigSetting.AddText = QStringLiteral("K-");
    EXPECT_EQ(mShellKt::AddBukkenNoText(QStringLiteral("123")), u"K-123");
    // Mode 1 puts AddText behind the number instead of in front; AddMoneyUnit uses the same
    // setting.
    ConfigSetting.BukkenAddMode = 1;
    EXPECT_EQ(mShellKt::AddMoneyUnit(QStringLiteral("123")), u"123K-");
}

TEST_F(Display, AccessTexts) {
    // Bus time comes first, then walking time, and the distance is used only when both are
    // missing. Negative times count as missing.
    struct Case {
        int bus, walk, metres;
        const char16_t* text;
    } cases[] = {
        {10, 5, 0, u"バス10分 停歩5分"}, {0, 7, 800, u"徒歩7分"}, {0, 0, 800, u"距離800m"},
        {10, 0, 800, u"バス10分"},       {0, 0, 0, u""},          {-1, -1, 1999, u"距離1.9km"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SysLib::GetAccessText(c.bus, c.walk, c.metres), U(c.text));
    // Kilometres start at 1000 m and are cut, not rounded, to one decimal: 1999 gives 1.9. Passing
    // true leaves out the 距離 label.
    EXPECT_EQ(SysLib::GetDistanceText(1999, false), u"距離1.9km");
    EXPECT_EQ(SysLib::GetDistanceText(1050, true), u"1.0km");
    EXPECT_EQ(SysLib::GetDistanceText(999, true), u"999m");
    EXPECT_EQ(SysLib::GetDistanceText(1000, true), u"1.0km");
}

} // namespace
