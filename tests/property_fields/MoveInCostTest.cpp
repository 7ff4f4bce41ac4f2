// The move-in cost of the register's fee fields, without a window: the worked figures
// of each kind, the settings that switch items on and off, and the edge cases of
// empty, zero and negative totals.
#include <gtest/gtest.h>

#include "core/config/ConfigSetting.h"
#include "property/register/fields/MoveInCost.h"

namespace {

using MoveInCost::Inputs;
using MoveInCost::Settings;

// One row of the table: the inputs and settings go into MoveInCost::calculate, and the last four
// fields are what it must return. Rows are brace-initialized by position, so reordering the fields
// silently changes or breaks the rows below.
struct Case {
    // Becomes the gtest parameter name, so it must be unique in the table and hold only ASCII
    // letters, digits or underscores.
    const char* name;
    Inputs in;
    Settings settings;
    double total;
    // False for a total of zero, true for a negative one; where it is false, the expected text is
    // empty.
    bool write;
    QString text;
    // Lists the labels of the items that counted, compared character by character, so the
    // half-width + and the full-width ＋ are not interchangeable.
    QString caption;
};

Inputs kind(int k) {
    Inputs in;
    in.kind = k;
    return in;
}

// Edits its own copy of the inputs and returns it, which lets a row start from kind() and set just
// the fields it needs. Unlike settings(), it calls f unchecked, so f must not be empty.
Inputs with(Inputs in, const std::function<void(Inputs&)>& f) {
    f(in);
    return in;
}

// Without an argument the default settings come back; the check is needed because calling an empty
// std::function throws.
Settings settings(const std::function<void(Settings&)>& f = {}) {
    Settings s;
    if (f)
        f(s);
    return s;
}

// At namespace scope, so the captureless lambdas in the table can use it.
const QString M = QStringLiteral("ヶ月");

class MoveInCostCases : public ::testing::TestWithParam<Case> {};

TEST_P(MoveInCostCases, TotalAndBreakdown) {
    const Case& c = GetParam();
    const MoveInCost::Result r = MoveInCost::calculate(c.in, c.settings);
    // The tolerance is far below one yen, so a fraction left unrounded in the total fails here
    // even if the formatted text looks right.
    EXPECT_NEAR(r.total, c.total, 1e-6);
    EXPECT_EQ(r.write, c.write);
    // QString compares null and empty as equal, so this does not tell the two apart.
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, MoveInCostCases,
    ::testing::Values(
        Case{"HomeWithFeeKeyMoneyDepositCommission",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"¥100,000"_qs;
                 i.fee = u"¥5,000"_qs;
                 i.reikin = {u"1"_qs, M};
                 i.sikikin = {u"1"_qs, M};
                 // Commission carries the excise tax while key money and deposit do not: 100,000 +
                 // 5,000 + 100,000 + 100,000 + 108,000 = 413,000.
                 i.chukai = {u"1"_qs, M};
             }),
             settings(), 413000, true, u"¥413,000"_qs, u"賃料 + 共益費 + 礼金 + 敷金 + 仲介手数料 → "_qs},
        Case{"BusinessRentIncludesTax",
             with(kind(1), [](Inputs& i) {
                 i.rent = u"108000"_qs;
                 i.reikin = {u"1"_qs, M};
                 // The deposit is counted on the rent without tax, 108,000 / 1.08 = 100,000, so
                 // three months give 300,000; rent, key money and commission are 108,000 apiece,
                 // 624,000 in all.
                 i.sikikin = {u"3"_qs, M};
                 i.chukai = {u"1"_qs, M};
             }),
             settings(), 624000, true, u"¥624,000"_qs, u"賃料 ＋ 礼金 ＋ 敷金 ＋ 仲介手数料 → "_qs},
        Case{"BusinessTaxFreeRentRoundsTo92593",
             with(kind(1), [](Inputs& i) {
                 i.rent = u"¥100,000"_qs;
                 // 100,000 / 1.08 = 92,592.59, rounded to 92,593 before it is added to the rent.
                 i.sikikin = {u"1"_qs, M};
             }),
             settings(), 192593, true, u"¥192,593"_qs, u"賃料 ＋ 敷金 → "_qs},
        Case{"CommissionInPercentIgnoresBrokerage",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // 100,000 × 50% × 1.08 = 54,000. Applying the brokerage of 50 as well would halve
                 // this to 27,000.
                 i.chukai = {u"50"_qs, u"％"_qs};
             }),
             settings([](Settings& s) { s.brokerage = 50; }), 154000, true, u"¥154,000"_qs,
             u"賃料 + 仲介手数料 → "_qs},
        Case{"CommissionInMonthsTakesBrokerage",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // Here the brokerage does apply: one month with tax is 108,000, and 50% of it is
                 // 54,000, the same total as the row above by another route.
                 i.chukai = {u"1"_qs, M};
             }),
             settings([](Settings& s) { s.brokerage = 50; }), 154000, true, u"¥154,000"_qs,
             u"賃料 + 仲介手数料 → "_qs},
        Case{"ParkingWithoutTaxKeyMoneyOnTaxedRent",
             with(kind(2), [](Inputs& i) {
                 i.rent = u"¥10,000"_qs;
                 i.tax = u"税無"_qs;
                 // With rent marked as untaxed, the tax is added for key money, 10,800, but not
                 // for the deposit or the rent itself: 10,000 + 10,800 + 10,000.
                 i.reikin = {u"1"_qs, M};
                 i.sikikin = {u"1"_qs, M};
             }),
             settings(), 30800, true, u"¥30,800"_qs, u"賃料 ＋ 礼金 ＋ 敷金 → "_qs},
        Case{"ParkingWithTaxDepositOnTaxFreeRent",
             with(kind(2), [](Inputs& i) {
                 i.rent = u"10000"_qs;
                 i.tax = u"税込"_qs;
                 i.reikin = {u"1"_qs, M};
                 // With rent marked as taxed, the tax is taken out for the deposit instead: 10,000
                 // / 1.08 rounds to 9,259.
                 i.sikikin = {u"1"_qs, M};
             }),
             settings(), 10000 + 10000 + 9259, true, u"¥29,259"_qs, u"賃料 ＋ 礼金 ＋ 敷金 → "_qs},
        Case{"ParkingIgnoresInsuranceAndParkingFee",
             with(kind(2), [](Inputs& i) {
                 i.rent = u"10000"_qs;
                 // Parking mode is on in this row, so it is the kind that keeps both amounts out,
                 // not the setting.
                 i.insurance = u"20000"_qs;
                 i.parking = u"5000"_qs;
             }),
             settings([](Settings& s) { s.parkingMode = 1; }), 10000, true, u"¥10,000"_qs, u"賃料 → "_qs},
        Case{"AdjustmentInYenIsDeducted",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"¥100,000"_qs;
                 i.kouzyo = {u"5000"_qs, u"円"_qs};
             }),
             settings(), 95000, true, u"¥95,000"_qs, u"賃料 - 調整費用 → "_qs},
        Case{"AdjustmentOfOneMonthLeavesZeroUnwritten",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // One month cancels the rent exactly. The zero total is not written, yet the
                 // caption still names both items.
                 i.kouzyo = {u"1"_qs, M};
             }),
             settings(), 0, false, QString(), u"賃料 - 調整費用 → "_qs},
        Case{"AdjustmentIgnoredWithoutKouzyoMode",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // The negative fee brings the total to -100,000, which is written but gets no
                 // label of its own. Were the adjustment still deducted, the total would be
                 // -200,000.
                 i.fee = u"-200000"_qs;
                 i.kouzyo = {u"1"_qs, M};
             }),
             settings([](Settings& s) { s.kouzyoMode = 0; }), -100000, true, u"-¥100,000"_qs, u"賃料 → "_qs},
        Case{"MiscRowsCountOnceLabelled",
             with(kind(1), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // The rows add up to 15,000 under a single label; the zero and the empty row
                 // change nothing.
                 i.misc = {u"¥10,000"_qs, u"¥5,000"_qs, u"¥0"_qs, QString()};
             }),
             settings([](Settings& s) { s.syohiyouMode = 1; }), 115000, true, u"¥115,000"_qs,
             u"賃料 + 諸費用額 → "_qs},
        Case{"MiscRowsIgnoredWithoutSyohiyouMode",
             with(kind(1), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 i.misc = {u"¥10,000"_qs, u"¥5,000"_qs, u"¥0"_qs, QString()};
             }),
             settings(), 100000, true, u"¥100,000"_qs, u"賃料 → "_qs},
        Case{"ParkingFeeOnlyWithParkingMode",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // 100,000 + 15,000 + 8,000 = 123,000, with insurance named before parking
                 // whatever order the inputs are set in.
                 i.parking = u"¥8,000"_qs;
                 i.insurance = u"¥15,000"_qs;
             }),
             settings([](Settings& s) { s.parkingMode = 1; }), 123000, true, u"¥123,000"_qs,
             u"賃料 + 保険料 + 駐車場料金 → "_qs},
        Case{"ParkingFeeWithoutParkingModeAddsNothing",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 i.parking = u"¥8,000"_qs;
             }),
             settings(), 100000, true, u"¥100,000"_qs, u"賃料 → "_qs},
        Case{"StoredMonthsUnitCountsLikeMonths",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 // This unit is spelled with ヵ, not the ヶ of M, and must still count as months:
                 // 100,000 + 100,000 + 20,000 for two 万円.
                 i.reikin = {u"1"_qs, u"ヵ月"_qs};
                 i.hosyou = {u"2"_qs, u"万円"_qs};
             }),
             settings(), 220000, true, u"¥220,000"_qs, u"賃料 + 礼金 + 保証金 → "_qs},
        Case{"AmountWithoutUnitIsNoItem",
             with(kind(0), [](Inputs& i) {
                 i.rent = u"100000"_qs;
                 i.reikin = {u"1"_qs, QString()};
                 // Neither an empty unit nor this one turns the number into an amount, so both
                 // items stay out of total and caption.
                 i.chukai = {u"50"_qs, u"分かれ"_qs};
             }),
             settings(), 100000, true, u"¥100,000"_qs, u"賃料 → "_qs},
        Case{"CommissionInPercentOnEmptyRent",
             with(kind(0), [](Inputs& i) { i.chukai = {u"50"_qs, u"％"_qs}; }), settings(), 0, false, QString(),
             QString()},
        Case{"ZeroRentAloneIsLabelledNotWritten", with(kind(0), [](Inputs& i) { i.rent = u"0"_qs; }), settings(), 0,
             false, QString(), u"賃料 → "_qs},
        Case{"NothingEntered", kind(0), settings(), 0, false, QString(), QString()}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Goes through the global ConfigSetting, unlike the table, which builds its Settings directly.
TEST(MoveInCostSettings, ExciseTaxThatIsNoPositiveNumberIsTakenAs108) {
    // A copy of the global value, put back at the end so that other tests in the same process see
    // it unchanged.
    const QString before = ConfigSetting.ExciseTax;
    for (const QString& text : {u""_qs, u"abc"_qs, u"0"_qs, u"-1.08"_qs}) {
        ConfigSetting.ExciseTax = text;
        // EXPECT rather than ASSERT matters: a fatal failure would return before the value is
        // restored. The text is streamed because four inputs share this line.
        EXPECT_DOUBLE_EQ(Settings::fromConfig().exciseTax, 1.08) << text.toStdString();
    }
    ConfigSetting.ExciseTax = u"1.1"_qs;
    EXPECT_DOUBLE_EQ(Settings::fromConfig().exciseTax, 1.1);
    ConfigSetting.ExciseTax = before;
}

} // namespace
