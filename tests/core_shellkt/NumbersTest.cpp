/*
 * Checks how amounts, areas and lengths are rounded, converted and turned into text. The expected
 * values are chosen to show which digit is cut, rounded or kept. The wording for zero amounts
 * comes from the shared ConfigSetting, so those tests fill its fields step by step, and the order
 * of assignments and checks matters. Tsubo conversions are compared as numbers and as text, since
 * a tiny error before the cut would change the last yen.
 */
#include "Support.h"

#include "core/syslib/SysLib_numbers.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "platform/vb/VbFormat.h"

namespace {

using Numbers = SettingsTest;

// expected fixes the type of the result as well as its value: a text given back unchanged stays a
// QString, a rounded one becomes a double.
struct RoundCase {
    QVariant value;
    int n;
    QVariant expected;
};

// The type is compared first, because the text "12" and the number 12 would convert to the same
// value. Numbers are then compared with a tolerance of a few last binary digits, texts exactly.
void expectSame(const QVariant& got, const QVariant& expected, const char* what) {
    EXPECT_EQ(got.typeId(), expected.typeId()) << what << " " << expected.toString().toStdString();
    if (expected.typeId() == QMetaType::QString)
        EXPECT_EQ(got.toString(), expected.toString()) << what;
    else
        EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble()) << what << " " << expected.toString().toStdString();
}

TEST_F(Numbers, RoundDownTruncatesTowardZeroAfterTheFourDecimalStep) {
    // Rounding to four decimals comes before the cut: 0.99996 becomes 1.0000 and stays 1, while
    // 0.99994 becomes 0.9999 and is cut to 0. The step also keeps 0.29, which times 100 is
    // 28.999... and would be cut to 0.28. The text "12.345" comes back as the number 12.34, but
    // "12" and "1,234.56" come back as the same text.
    const RoundCase cases[] = {
        {-1.55, 1, -1.5},
        {0.99996, 0, 1.0},
        {0.99994, 0, 0.0},
        {0.29, 2, 0.29},
        {1.23456, 2, 1.23},
        {QString("12"), 2, QString("12")},
        {QString("abc"), 2, QString("abc")},
        {QString(""), 2, QString("")},
        {QString("1,234.56"), 1, QString("1,234.56")},
        {QString("12.345"), 2, 12.34},
        {12.0, 2, 12.0},
        {1e16 + 0.5, 2, 1e16 + 0.5}, // beyond the fixed-point range: unchanged
    };
    for (const auto& c : cases) {
        expectSame(mShellKt::RoundDown(c.value, c.n), c.expected, "RoundDown");
        expectSame(mShellKt::TruncateDecimal(c.value, c.n), c.expected, "TruncateDecimal");
    }
}

TEST_F(Numbers, RoundUpAndRoundOff) {
    // Rounds away from zero on both sides. A value with nothing behind the kept digit stays, so
    // 1.2 is not lifted to 1.3.
    const RoundCase up[] = {{-1.21, 1, -1.3}, {1.21, 1, 1.3}, {1.2, 1, 1.2}, {QString("7"), 1, QString("7")}, {0.001, 2, 0.01}};
    for (const auto& c : up)
        expectSame(mShellKt::RoundUp(c.value, c.n), c.expected, "RoundUp");
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3. 1.005 is stored slightly below its
    // decimal value, so two decimals give 1.00 and not 1.01.
    const RoundCase off[] = {{2.5, 0, 3.0}, {-2.5, 0, -3.0}, {2.4, 0, 2.0}, {1.005, 2, 1.0}, {1.015, 1, 1.0}, {QString("1.25"), 1, 1.3}};
    for (const auto& c : off)
        expectSame(mShellKt::RoundOff(c.value, c.n), c.expected, "RoundOff");
}

TEST_F(Numbers, CommaAndYenTexts) {
    // Surplus decimals are cut, not rounded, and trailing zeros are left out, so 1.001 at two
    // decimals is just 1. The minus sign stands before the yen mark. Text holding a number is
    // formatted like one; other text passes through without a mark.
    struct Case {
        QVariant value;
        int n;
        const char16_t* comma;
        const char16_t* yen;
    } cases[] = {
        {1234.5678, 2, u"1,234.56", u"\\1,234.56"},
        {85000.5, 0, u"85,000", u"\\85,000"},
        {1.001, 2, u"1", u"\\1"},
        {1234.5, 2, u"1,234.5", u"\\1,234.5"},
        {0.0, 0, u"0", u"\\0"},
        {-1234567.891, 1, u"-1,234,567.8", u"-\\1,234,567.8"},
        {QString("abc"), 0, u"abc", u"abc"},
        {QString("1234"), 0, u"1,234", u"\\1,234"},
        {QString(""), 0, u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mShellKt::FormatComma(c.value, c.n), U(c.comma)) << c.value.toString().toStdString();
        EXPECT_EQ(mShellKt::FormatYen(c.value, c.n), U(c.yen)) << c.value.toString().toStdString();
    }
}

TEST_F(Numbers, ZeroTextsFollowTheirSwitches) {
    // The wording needs both fields: with the text set but the switch untouched the result is
    // still "-", and 無料 appears once the switch is 1. A negative amount gives empty text here. The
    // second argument chooses ￥ in front (true) or 円 behind (false).
    EXPECT_EQ(SysLib::FormatYenAmount(0, true, SysLib::kTyuusya), u"-");
    ConfigSetting.strTyuusyaZero = QStringLiteral("無料");
    EXPECT_EQ(SysLib::FormatYenAmount(0, true, SysLib::kTyuusya), u"-");
    ConfigSetting.intTyuusyaZero = 1;
    EXPECT_EQ(SysLib::FormatYenAmount(0, true, SysLib::kTyuusya), u"無料");
    EXPECT_EQ(SysLib::FormatYenAmount(-1, true, SysLib::kTyuusya), u"");
    EXPECT_EQ(SysLib::FormatYenAmount(85000, true, 0), u"￥85,000");
    EXPECT_EQ(SysLib::FormatYenAmount(1234567, false, 0), u"1,234,567円");

    // Kinds 12 and -1 get the caller's default. kChinryo ignores that default and returns its
    // setting, even while the setting is empty.
    EXPECT_EQ(SysLib::GetZeroText(12, QStringLiteral("なし")), u"なし");
    EXPECT_EQ(SysLib::GetZeroText(-1, QStringLiteral("なし")), u"なし");
    EXPECT_EQ(SysLib::GetZeroText(SysLib::kChinryo, QStringLiteral("なし")), u"");
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    ConfigSetting.ChangingTuboChinryo = QStringLiteral("坪相談");
    EXPECT_EQ(SysLib::GetZeroText(SysLib::kChinryo, QStringLiteral("なし")), u"相談");
    EXPECT_EQ(SysLib::GetZeroText(SysLib::kTsuboChinryo, QStringLiteral("なし")), u"坪相談");
    // Each kind reads its own pair of fields.
    ConfigSetting.strSyohiyouZero = QStringLiteral("込");
    // A switch of 2 brings up the wording as well. kKanrihi stays at the default because its own
    // fields were not filled.
    ConfigSetting.intSyohiyouZero = 2;
    EXPECT_EQ(SysLib::GetZeroText(SysLib::kSyohiyou, QStringLiteral("-")), u"込");
    EXPECT_EQ(SysLib::GetZeroText(SysLib::kKanrihi, QStringLiteral("-")), u"-");
}

TEST_F(Numbers, AmountText) {
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    ConfigSetting.ChangingTuboChinryo = QStringLiteral("坪相談");
    // Zero and negative amounts are replaced by the configured wording, without mark or unit; the
    // last argument selects the tsubo wording.
    EXPECT_EQ(mShellKt::FormatAmountText(0, QStringLiteral("￥"), QStringLiteral("円"), QStringLiteral("###,##0"), false), u"相談");
    EXPECT_EQ(mShellKt::FormatAmountText(-5, QStringLiteral("￥"), QString(), QString(), true), u"坪相談");
    // The format rounds 85000.5 up to 85,001, where FormatComma cuts it to 85,000. An empty format
    // leaves the decimals as they are.
    EXPECT_EQ(mShellKt::FormatAmountText(85000.5, QStringLiteral("￥"), QStringLiteral("円"), QStringLiteral("###,##0"), false), u"￥85,001円");
    EXPECT_EQ(mShellKt::FormatAmountText(1234.25, QString(), QStringLiteral("円"), QString(), false), u"1234.25円");
}

TEST_F(Numbers, SquareMetresAndTsubo) {
    // 100 m2 times 0.3025 is 30.25 tsubo. 25.5 gives 7.71375, shown as 7.71; the unit behind the
    // figure is ignored, and empty text counts as 0.
    EXPECT_EQ(SysLib::SquareMeterToTsubo(QStringLiteral("100")), u"30.25");
    EXPECT_EQ(SysLib::SquareMeterToTsubo(QString()), u"0");
    EXPECT_EQ(SysLib::SquareMeterToTsubo(QStringLiteral("10")), u"3.02");
    EXPECT_EQ(SysLib::SquareMeterToTsubo(QStringLiteral("25.5㎡")), u"7.71");

    EXPECT_EQ(SysLib::GetTsuboPriceText(QString(), QString()), u"\\0");
    EXPECT_EQ(SysLib::GetTsuboPriceText(QStringLiteral("85000"), QString()), u"\\0");
    EXPECT_EQ(SysLib::GetTsuboPriceText(QString(), QStringLiteral("20")), u"\\0");
    // The division uses the full 7.71375 tsubo: 85000 / 7.71375 is 11019.28, cut to 11,019. The
    // shown 7.71 would give 11,024.
    EXPECT_EQ(SysLib::GetTsuboPriceText(QStringLiteral("85000"), QStringLiteral("25.5")), u"\\11,019");
}

// One tsubo is exactly 400/121 m2: figures that are exact in tsubo come out exact, and a
// whole-yen price per tsubo is not cut to the yen below.
TEST_F(Numbers, TsuboFactorKeepsExactCasesExact) {
    // 302500 yen for 10 m2 is 302500 * 400 / (10 * 121) = 100000. A result a hair below that would
    // be cut to 99,999.
    const struct {
        const char *price, *area, *expected;
    } prices[] = {{"302500", "10", "\\100,000"}, {"60500", "20", "\\10,000"}, {"30250", "100", "\\1,000"},
                  {"605000", "0.2", "\\10,000,000"}, {"121000", "40", "\\10,000"}, {"100000", "33.0578512396694", "\\10,000"}};
    for (const auto& c : prices)
        EXPECT_EQ(SysLib::GetTsuboPriceText(QString::fromLatin1(c.price), QString::fromLatin1(c.area)), QString::fromLatin1(c.expected))
            << c.price << " / " << c.area;
    EXPECT_EQ(VbFormat::Str(SysLib::TsuboToSquareMeters(10)), u"33.0578512396694");
    EXPECT_DOUBLE_EQ(SysLib::SquareMetersToTsubo(SysLib::TsuboToSquareMeters(10)), 10);
    // Compared exactly, without the tolerance used for the round trip above.
    EXPECT_EQ(SysLib::SquareMetersToTsubo(10), 3.025);
    EXPECT_EQ(SysLib::PricePerTsubo(60500, 20), 10000);
    EXPECT_EQ(SysLib::PricePerTsubo(0, 20), 0);
    EXPECT_EQ(SysLib::PricePerTsubo(60500, 0), 0);
}

TEST_F(Numbers, MillimetresToTwips) {
    // The factor is 56.7 twips per millimetre, so 2.5 mm gives 141.75. Using 1440 / 25.4 instead
    // would give 566.93 for 10 mm and fail here.
    EXPECT_FLOAT_EQ(mShellKt::MmToTwips(QVariant(10)), 567.0f);
    EXPECT_FLOAT_EQ(mShellKt::MmToTwips(QStringLiteral("2.5mm")), 141.75f);
    EXPECT_FLOAT_EQ(mShellKt::MmToTwips(QString()), 0.0f);
}

} // namespace
