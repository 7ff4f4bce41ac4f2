/*
 * Checks when a wish record counts as holding a condition and what a reset leaves in it. A new
 * wish must count as empty; then a table changes one criterion at a time and asks
 * HasMatchingCondition, whose answer also depends on a kind flag and on the global WalkMode. The
 * last test fills a record, resets it and compares it with a new one. WalkMode is shared by the
 * whole process, so each row sets it before asking and the fixture puts it back to 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/config/ConfigSetting.h"
#include "matching/wish/mMatchingHelper.h"

using mMatchingHelper::HasMatchingCondition;
using mMatchingHelper::ResetMatchingCondition;

namespace {

// Builds the position codes of the tests, where each character is one switch and "0" means not
// wanted.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

class WishRecord : public ::testing::Test {
protected:
    void TearDown() override { ConfigSetting.WalkMode = 0; }
};

} // namespace

TEST_F(WishRecord, NewWishHoldsNoConditionWhateverTheKindFlag) {
    // The starting values are not uniform: most numbers use -1 for "not set", but intWalk1 starts
    // at 0, the types at "00" and the floor as empty text. Code that looks for an unset member has
    // to know which of these applies.
    const cCustMatch w;
    EXPECT_EQ(w.lngSyubetu, -1);
    EXPECT_EQ(w.strSyumoku, QStringLiteral("00"));
    EXPECT_EQ(w.dblPay1, -1.0);
    EXPECT_EQ(w.intWalk1, 0);
    EXPECT_EQ(w.intWalk2, -1);
    EXPECT_EQ(w.Distance, -1);
    EXPECT_TRUE(w.strKaisu.isEmpty());
    // The code strings start at their full 200 characters, so a single position can be switched on
    // by index without lengthening the string first.
    EXPECT_EQ(w.strTokuCode, zeros(200));
    EXPECT_EQ(w.strTokusenCode, zeros(200));
    EXPECT_FALSE(w.blnKyoeki);
    // Flag -1 is the one that lets the kind count, as the table below shows. A new wish has kind
    // -1, so even then there is no condition.
    for (std::int16_t flag : {std::int16_t(-1), std::int16_t(0), std::int16_t(1)})
        EXPECT_FALSE(HasMatchingCondition(w, flag)) << flag;
}

TEST_F(WishRecord, EachCriterionAloneCountsOnlyUnderItsTest) {
    struct Case {
        const char* what;
        std::function<void(cCustMatch&)> set;
        // With -1 a chosen kind is a condition in itself; with 0 or 1 it is not, and something
        // else must be set. Rows that leave the kind alone are not affected by it.
        std::int16_t kindFlag;
        // With 1 the walking time, the distance and the bus choice stop counting, though their
        // values stay in the record.
        std::int16_t walkMode;
        bool condition;
    };
    // Both codes contain a "1", but this one is 1 + 198 = 199 characters long and must not count.
    // The next has 199 + 1 = 200 and must, with its "1" in the last position, so a check that
    // stops one short would miss it.
    const QString one199 = QStringLiteral("1") + zeros(198);
    const QString one200 = zeros(199) + QStringLiteral("1");
    // Zero does not mean the same everywhere. For rent, area, floor plan and distance it is no
    // condition, while for evaluation, building age, line, station and maximum walk it is one,
    // because 0 is a real choice there. The floor is text: "1", "3" and "5" count, while "0",
    // empty text, "x" and "-1" do not. Text made of blanks counts as empty.
    const Case cases[] = {
        {"kind 0, flag -1", [](cCustMatch& w) { w.lngSyubetu = 0; }, -1, 0, true},
        {"kind 0, flag 0", [](cCustMatch& w) { w.lngSyubetu = 0; }, 0, 0, false},
        {"kind 0, flag 1", [](cCustMatch& w) { w.lngSyubetu = 0; }, 1, 0, false},
        {"types 10", [](cCustMatch& w) { w.strSyumoku = QStringLiteral("10"); }, 0, 0, true},
        {"rent min 0", [](cCustMatch& w) { w.dblPay1 = 0; }, -1, 0, false},
        {"rent max 0", [](cCustMatch& w) { w.dblPay2 = 0; }, -1, 0, false},
        {"rent min 1", [](cCustMatch& w) { w.dblPay1 = 1; }, 0, 0, true},
        {"tsubo rent max", [](cCustMatch& w) { w.dblTuboPay2 = 5000; }, 0, 0, true},
        {"area min 0", [](cCustMatch& w) { w.dblMenseki1 = 0; }, 0, 0, false},
        {"area max", [](cCustMatch& w) { w.dblMenseki2 = 20; }, 0, 0, true},
        {"evaluation min 0", [](cCustMatch& w) { w.dbEvaluate1 = 0; }, 0, 0, true},
        {"evaluation max 0", [](cCustMatch& w) { w.dbEvaluate2 = 0; }, 0, 0, true},
        {"age 0 (new build)", [](cCustMatch& w) { w.lngChikunensu = 0; }, 0, 0, true},
        {"floor-plan code 0", [](cCustMatch& w) { w.lngMadoriNo1 = 0; }, 0, 0, false},
        {"floor-plan code 1", [](cCustMatch& w) { w.lngMadoriNo1 = 1; }, 0, 0, true},
        {"largest floor-plan code 101", [](cCustMatch& w) { w.lngMadoriNo2 = 101; }, 0, 0, true},
        {"line 0", [](cCustMatch& w) { w.lngTrainNo = 0; }, 0, 0, true},
        {"last station 0", [](cCustMatch& w) { w.lngStationNo2 = 0; }, 0, 0, true},
        {"floor \"0\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("0"); }, -1, 0, false},
        {"floor \"\"", [](cCustMatch& w) { w.strKaisu = QString(); }, -1, 0, false},
        {"floor \"x\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("x"); }, -1, 0, false},
        {"floor \"-1\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("-1"); }, -1, 0, false},
        {"floor \"1\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("1"); }, 0, 0, true},
        {"floor \"3\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("3"); }, 0, 0, true},
        {"floor \"5\"", [](cCustMatch& w) { w.strKaisu = QStringLiteral("5"); }, 0, 0, true},
        {"features: 199 characters", [&](cCustMatch& w) { w.strTokuCode = one199; }, 0, 0, false},
        {"features: 200 characters, one 1", [&](cCustMatch& w) { w.strTokuCode = one200; }, 0, 0, true},
        {"specials: 199 characters", [&](cCustMatch& w) { w.strTokusenCode = one199; }, 0, 0, false},
        {"specials: 200 characters, one 1", [&](cCustMatch& w) { w.strTokusenCode = one200; }, 0, 0, true},
        {"walk 10, WalkMode 0", [](cCustMatch& w) { w.intWalk2 = 10; }, 0, 0, true},
        {"walk 0, WalkMode 0", [](cCustMatch& w) { w.intWalk2 = 0; }, 0, 0, true},
        {"walk 10, WalkMode 1", [](cCustMatch& w) { w.intWalk2 = 10; }, -1, 1, false},
        {"distance 500, WalkMode 0", [](cCustMatch& w) { w.Distance = 500; }, 0, 0, true},
        {"distance 500, WalkMode 1", [](cCustMatch& w) { w.Distance = 500; }, -1, 1, false},
        {"distance 0", [](cCustMatch& w) { w.Distance = 0; }, 0, 0, false},
        {"bus 不可, WalkMode 0", [](cCustMatch& w) { w.strBusChk = QStringLiteral("不可"); }, 0, 0, true},
        {"bus 不可, WalkMode 1", [](cCustMatch& w) { w.strBusChk = QStringLiteral("不可"); }, -1, 1, false},
        {"bus blanks", [](cCustMatch& w) { w.strBusChk = QStringLiteral("  "); }, 0, 0, false},
        {"type blanks", [](cCustMatch& w) { w.strType = QStringLiteral(" "); }, 0, 0, false},
        {"type", [](cCustMatch& w) { w.strType = QStringLiteral("マンション"); }, 0, 0, true},
        {"postal code", [](cCustMatch& w) { w.strPost = QStringLiteral("100-0001"); }, 0, 0, true},
        {"address", [](cCustMatch& w) { w.strAddress = QStringLiteral("千代田区"); }, 0, 0, true},
        {"category", [](cCustMatch& w) { w.strRank = QStringLiteral("一般"); }, 0, 0, true},
        {"built from", [](cCustMatch& w) { w.strBuild1 = QStringLiteral("2000/00"); }, 0, 0, true},
        {"primary school", [](cCustMatch& w) { w.strSyougaku = QStringLiteral("第一"); }, 0, 0, true},
        {"junior-high school", [](cCustMatch& w) { w.strChuugaku = QStringLiteral("第二"); }, 0, 0, true},
        {"display and unit members only", [](cCustMatch& w) {
             // These members only qualify or label another criterion: 共益費 goes with a rent limit,
             // 坪 with an area, a name with its number. Even all of them together, under the flag
             // that counts the kind, give no condition. intWalk1 is among them, although intWalk2
             // counts.
             w.blnKyoeki = w.blnParking = true;
             w.strMensekiTax = QStringLiteral("坪");
             w.strTrainName = QStringLiteral("山手線");
             w.strStationName1 = w.strStationName2 = QStringLiteral("東京");
             w.strMadori1 = QStringLiteral("LDK");
             w.lngHeyasuu1 = w.lngHeyasuu2 = 2;
             w.intWalk1 = 5;
             w.strBukkenNo = QStringLiteral("12");
         }, -1, 0, false},
    };
    for (const Case& c : cases) {
        ConfigSetting.WalkMode = c.walkMode;
        // Each row starts from a new wish, so a true result can come from nothing but the one
        // change.
        cCustMatch w;
        c.set(w);
        EXPECT_EQ(HasMatchingCondition(w, c.kindFlag), c.condition) << c.what;
    }
}

TEST_F(WishRecord, ResetClearsEveryConditionButKeepsThePropertyNumberAndCode) {
    // The record is filled throughout, so that a value which survives the reset shows up in the
    // comparison with a new wish at the end.
    cCustMatch w;
    w.strBukkenNo = QStringLiteral("123");
    w.strBukkenCode = QStringLiteral("A-1");
    w.lngSyubetu = 1;
    w.strSyumoku = QStringLiteral("11");
    w.dblPay1 = w.dblPay2 = w.dblTuboPay1 = w.dblTuboPay2 = w.dblMenseki1 = w.dblMenseki2 = 9;
    w.blnKyoeki = w.blnParking = true;
    w.lngMadoriNo1 = w.lngMadoriNo2 = w.lngHeyasuu1 = w.lngHeyasuu2 = 3;
    w.strMadori1 = w.strMadori2 = w.strMensekiTax = w.strTrainName = w.strStationName1 = w.strStationName2 =
        w.strBusChk = w.strType = w.strPost = w.strAddress = w.strBuild1 = w.strBuild2 = w.strRank =
            w.strSyougaku = w.strChuugaku = QStringLiteral("x");
    w.lngTrainNo = w.lngStationNo1 = w.lngStationNo2 = w.lngChikunensu = w.Distance = 4;
    w.intWalk1 = w.intWalk2 = 5;
    w.strKaisu = QStringLiteral("2");
    w.strTokuCode = w.strTokusenCode = QString(200, QLatin1Char('1'));
    w.dbEvaluate1 = w.dbEvaluate2 = 7;

    ResetMatchingCondition(w);

    // The expected record is a new wish plus the three differences. Comparing whole records spares
    // a list of members here, as long as the comparison covers them all.
    cCustMatch expected;
    expected.strBukkenNo = QStringLiteral("123");
    expected.strBukkenCode = QStringLiteral("A-1");
    expected.strKaisu = QStringLiteral("0");  // a new wish has an empty floor, a reset one "0"
    EXPECT_EQ(w, expected);
    // The reset wish and a new one are unequal as records because of the floor, yet both count as
    // empty, since neither "0" nor empty text is a floor condition.
    EXPECT_FALSE(HasMatchingCondition(w, -1));
    EXPECT_FALSE(HasMatchingCondition(cCustMatch{}, -1));
}
