// The standard rent of the register's fee fields, without a window: ordinary and
// fixed-term leases, the one-off amounts and renewals that enter it, the labels by
// kind, and the inputs that leave it empty.
#include <gtest/gtest.h>

#include <functional>

#include "property/register/fields/StandardRent.h"

namespace {

using StandardRent::Inputs;

// One lease and what StandardRent::calculate must return for it. Rows are initialized by position,
// so the field order is part of the table.
struct Case {
    const char* name;
    Inputs in;
    // Tells an empty rent, where the calculation does not run, from runs that end with an empty
    // text.
    bool ran;
    QString text;
    QString caption;
};

const QString M = QStringLiteral("ヶ月");

// Sets the contract before f runs, so f could still override it; 0 gives the ordinary lease,
// spread over 48 months, and 1 the fixed term, spread over its own length.
Inputs lease(int contract, const std::function<void(Inputs&)>& f) {
    Inputs in;
    in.contract = contract;
    f(in);
    return in;
}

class StandardRentCases : public ::testing::TestWithParam<Case> {};

TEST_P(StandardRentCases, ValueAndFormula) {
    const Case& c = GetParam();
    const StandardRent::Result r = StandardRent::calculate(c.in);
    // All three checks are non-fatal, so a failing row reports every mismatch at once.
    EXPECT_EQ(r.ran, c.ran);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, StandardRentCases,
    ::testing::Values(
        Case{"OrdinaryLeaseWithFreeRentKeyMoneyAndRenewal",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"¥80,000"_qs;
                       i.fee = u"¥5,000"_qs;
                       i.freeRent = {u"1"_qs, M};
                       i.reikin = {u"1"_qs, M};
                       i.renewalFee = {u"1"_qs, M};
                       // A period of two years puts one renewal inside the four: 48 × 85,000 -
                       // 80,000 + 80,000 + 80,000 = 4,160,000, and / 48 rounds to 86,667.
                       i.renewalPeriod = 2;
                   }),
             true, u"¥86,667"_qs, u"(4年分の賃料 ＋ 4年分の共益費 - フリーレント ＋ 礼金 ＋ 更新料) ÷ 48ヶ月 → "_qs},
        Case{"FixedTermOfTwoYears",
             lease(1,
                   [](Inputs& i) {
                       i.rent = u"80000"_qs;
                       i.reikin = {u"1"_qs, M};
                       // Years and months make up the divisor, here 24: (24 × 80,000 + 80,000) /
                       // 24 = 83,333.33.
                       i.years = u"2"_qs;
                       i.months = u"0"_qs;
                   }),
             true, u"¥83,333"_qs, u"(24ヶ月分の賃料 ＋ 礼金) ÷ 24ヶ月 → "_qs},
        Case{"FixedTermOfEighteenMonths",
             lease(1,
                   [](Inputs& i) {
                       i.rent = u"90000"_qs;
                       i.fee = u"9000"_qs;
                       i.years = u"0"_qs;
                       // Months may exceed twelve. With no one-off amounts the result is simply
                       // rent plus fee, 99,000.
                       i.months = u"18"_qs;
                   }),
             true, u"¥99,000"_qs, u"(18ヶ月分の賃料 ＋ 18ヶ月分の共益費) ÷ 18ヶ月 → "_qs},
        Case{"DeductionInPercentOfTheDeposit",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       i.sikibiki = {u"30"_qs, u"％"_qs};
                       // The percentage is taken of the deposit, not the rent: 30% of 200,000 is
                       // 60,000, or 1,250 a month. The deposit itself is neither added nor
                       // labelled.
                       i.sikikin = {u"2"_qs, M};
                   }),
             true, u"¥101,250"_qs, u"(4年分の賃料 ＋ 敷引) ÷ 48ヶ月 → "_qs},
        Case{"RenewalEveryYearCountsThreeTimes",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       i.renewalFee = {u"1"_qs, M};
                       // Renewals fall after years one, two and three; the end of the fourth is
                       // not counted. 3 × 100,000 / 48 = 6,250.
                       i.renewalPeriod = 1;
                   }),
             true, u"¥106,250"_qs, u"(4年分の賃料 ＋ 更新料) ÷ 48ヶ月 → "_qs},
        Case{"RenewalEveryFourYearsCountsNone",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       i.renewalFee = {u"1"_qs, M};
                       // The first renewal would fall at the end of the four years, so the fee
                       // drops out of both sum and formula.
                       i.renewalPeriod = 4;
                   }),
             true, u"¥100,000"_qs, u"(4年分の賃料) ÷ 48ヶ月 → "_qs},
        Case{"RenewalFeeInYenWithoutPeriodChosenCountsOnce",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       i.renewalFee = {u"48,000"_qs, u"円"_qs};
                       // With -1 as the period the fee still counts one time: 48,000 / 48 adds
                       // 1,000. The comma in the amount has to be accepted.
                       i.renewalPeriod = -1;
                   }),
             true, u"¥101,000"_qs, u"(4年分の賃料 ＋ 更新料) ÷ 48ヶ月 → "_qs},
        Case{"BusinessLabels",
             lease(0,
                   [](Inputs& i) {
                       // This kind changes the words for fee and deduction, not the arithmetic:
                       // (4,800,000 + 480,000 + 100,000) / 48 = 112,083.33.
                       i.kind = 1;
                       i.rent = u"100000"_qs;
                       i.fee = u"10000"_qs;
                       i.sikibiki = {u"1"_qs, M};
                   }),
             true, u"¥112,083"_qs, u"(4年分の賃料 ＋ 4年分の管理費 ＋ 償却) ÷ 48ヶ月 → "_qs},
        Case{"StoredMonthsUnitCountsLikeMonths",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"96000"_qs;
                       i.reikin = {u"1"_qs, u"ヵ月"_qs};
                       i.sikibiki = {u"1"_qs, u"ヵ月"_qs};
                       // Three months are added and one is taken off, a net 192,000 / 48 = 4,000.
                       // One month is worth 2,000 in the result, so a unit left unrecognized in
                       // any single field would show.
                       i.freeRent = {u"1"_qs, u"ヵ月"_qs};
                       i.renewalFee = {u"1"_qs, u"ヵ月"_qs};
                       i.renewalPeriod = 2;
                   }),
             true, u"¥100,000"_qs, u"(4年分の賃料 - フリーレント ＋ 礼金 ＋ 敷引 ＋ 更新料) ÷ 48ヶ月 → "_qs},
        Case{"ActualCostDeductionAddsNothing",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       // This unit gives no figure to add, so the 1 beside it is ignored and the
                       // label is left out.
                       i.sikibiki = {u"1"_qs, u"実費"_qs};
                   }),
             true, u"¥100,000"_qs, u"(4年分の賃料) ÷ 48ヶ月 → "_qs},
        Case{"FreeRentWithoutUnitOrOfZeroIsNone",
             lease(0,
                   [](Inputs& i) {
                       i.rent = u"100000"_qs;
                       i.freeRent = {u"1"_qs, QString()};
                       // A zero amount with a valid unit is treated like the missing unit above:
                       // no label and no change to the rent.
                       i.reikin = {u"0"_qs, M};
                   }),
             true, u"¥100,000"_qs, u"(4年分の賃料) ÷ 48ヶ月 → "_qs},
        Case{"ZeroRentAloneShowsOnlyTheLabel", lease(0, [](Inputs& i) { i.rent = u"0"_qs; }), true, QString(),
             u"賃料 → "_qs},
        Case{"FixedTermWithoutLengthGivesNothing",
             lease(1, [](Inputs& i) { i.rent = u"100000"_qs; }), true, QString(), QString()},
        Case{"EmptyRentDoesNotRun", lease(0, [](Inputs& i) { i.reikin = {u"1"_qs, M}; }), false, QString(),
             QString()}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
