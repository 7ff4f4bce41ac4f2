// The property-to-customer wish test: one case table of a wish, a property and the
// outcome, and the Null columns of a stored wish.
#include <gtest/gtest.h>

#include <functional>

#include "../../bench/support/MatchingData.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/property/EstWishTest.h"
#include "matching/wish/WishRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TempAppFolder.h"

namespace {

// Every case starts from this property. It is returned by value, so a change made for one case
// does not reach the next. Access rows are not filled here; a case that needs them sets them
// itself. The outcomes in the table depend on these numbers, so a new value here can turn several
// cases at once.
EstMatchSource property() {
    EstMatchSource p;
    p.BukkenNo = 123;
    p.Syubetu = 0;
    p.SyumokuCode = QStringLiteral("10");
    p.Chinryo = 75000;
    // 75,000 + 6,000 = 81,000 lies over the 80,000 maximum of the common charge case, while the
    // bare rent lies under it.
    p.Kanrihi = 6000;
    // -1 stands for an empty fee. The parking case sets its maximum to exactly 75,000, so a
    // positive fee added to the rent would refuse the property.
    p.Chusya = -1;
    p.TuboChinryo = 8000;
    p.MadoriCode = 3;
    p.Menseki = 25.5;
    // Month 00 is a year without a month; the age test must still take it as built in 2015.
    p.Seireki = QStringLiteral("2015/00");
    p.Address1 = QStringLiteral("東京都渋谷区神南");
    p.Kai = QStringLiteral("B1");
    p.KaiMade = QStringLiteral("2");
    // The flag at index 0 is on and the one at index 1 is off, so a wish that asks for index 1 is
    // refused.
    p.TokusenCode = QStringLiteral("1000");
    p.TokusyokuCode = QStringLiteral("0000");
    p.Points = 50;
    return p;
}

// One row of the table: wish and prop edit fresh objects just before the test, and what names the
// row when it fails.
struct Case {
    const char* what;
    std::function<void(cCustMatch&)> wish;
    std::function<void(EstMatchSource&)> prop;
    bool accepted;
};

TEST(EstWishTest, CaseTable) {
    const auto none = [](EstMatchSource&) {};
    const auto accesses = [](EstMatchSource& p) {
        p.Lines = {12, 12, -1};
        p.Stations = {5, 5, -1};
        p.Walk = {15, 8, -1};
    };
    // A wish that sets nothing but its kind is refused, because no condition counted. Rows about
    // an ignored condition therefore also set a rent maximum of 80,000: without it, a special
    // beyond the count or an evaluation that is off would end in a refusal for the wrong reason.
    const Case cases[] = {
        {"kind only: nothing counted", [](cCustMatch&) {}, none, false},
        {"another kind", [](cCustMatch& w) { w.lngSyubetu = 1; w.dblPay2 = 100000; }, none, false},
        {"rent 75,000 under max 80,000", [](cCustMatch& w) { w.dblPay2 = 80000; }, none, true},
        {"with the common charge 81,000", [](cCustMatch& w) { w.dblPay2 = 80000; w.blnKyoeki = true; }, none, false},
        {"an empty parking fee adds nothing", [](cCustMatch& w) { w.dblPay2 = 75000; w.blnParking = true; }, none, true},
        {"reversed rent bounds", [](cCustMatch& w) { w.dblPay1 = 90000; w.dblPay2 = 70000; }, none, false},
        {"間取max 5 alone accepts 3", [](cCustMatch& w) { w.lngMadoriNo2 = 5; }, none, true},
        {"間取max 5 refuses 6", [](cCustMatch& w) { w.lngMadoriNo2 = 5; }, [](EstMatchSource& p) { p.MadoriCode = 6; }, false},
        {"reversed floor plans are swapped", [](cCustMatch& w) { w.lngMadoriNo1 = 5; w.lngMadoriNo2 = 2; }, none, true},
        {"kinds of the kind", [](cCustMatch& w) { w.strSyumoku = QStringLiteral("01"); }, none, false},
        {"built 2015/00 within 2 years of 2016/06", [](cCustMatch& w) { w.lngChikunensu = 2; }, none, true},
        {"no build year is aged from 1900", [](cCustMatch& w) { w.lngChikunensu = 50; },
         [](EstMatchSource& p) { p.Seireki.clear(); }, false},
        {"floor B1-2 passes 地下", [](cCustMatch& w) { w.strKaisu = QStringLiteral("1"); }, none, true},
        {"floor B1-2 passes １階", [](cCustMatch& w) { w.strKaisu = QStringLiteral("2"); }, none, true},
        {"floor B1-2 passes ２階", [](cCustMatch& w) { w.strKaisu = QStringLiteral("3"); }, none, true},
        {"floor B1-2 fails ３階以上", [](cCustMatch& w) { w.strKaisu = QStringLiteral("4"); }, none, false},
        {"floor B1-2 passes 複数階", [](cCustMatch& w) { w.strKaisu = QStringLiteral("5"); }, none, true},
        {"no floor fails every floor code", [](cCustMatch& w) { w.strKaisu = QStringLiteral("2"); },
         [](EstMatchSource& p) { p.Kai.clear(); p.KaiMade.clear(); }, false},
        {"line 12 walk 10: the second row passes", [](cCustMatch& w) { w.lngTrainNo = 12; w.intWalk2 = 10; }, accesses, true},
        {"line 12 walk 10: a row without walk", [](cCustMatch& w) { w.lngTrainNo = 12; w.intWalk2 = 10; },
         [](EstMatchSource& p) { p.Lines = {12, -1, -1}; }, false},
        {"no line, walk 10, walk-less rows with lines", [](cCustMatch& w) { w.intWalk2 = 10; w.dblPay2 = 80000; },
         [](EstMatchSource& p) { p.Lines = {1, 2, 3}; }, true},
        {"no line, walk 10, one walk-less row and two empty", [](cCustMatch& w) { w.intWalk2 = 10; w.dblPay2 = 80000; },
         [](EstMatchSource& p) { p.Lines = {1, -1, -1}; }, false},
        {"bus 可 with a line", [](cCustMatch& w) { w.strBusChk = QStringLiteral("可"); }, accesses, true},
        {"bus 可 without any line", [](cCustMatch& w) { w.strBusChk = QStringLiteral("可"); }, none, false},
        {"a line against no access", [](cCustMatch& w) { w.lngTrainNo = 12; }, none, false},
        {"住所 渋谷区 in 東京都渋谷区神南", [](cCustMatch& w) { w.strAddress = QStringLiteral("渋谷区"); }, none, true},
        {"住所 渋谷区 not in 東京都渋谷", [](cCustMatch& w) { w.strAddress = QStringLiteral("渋谷区"); },
         [](EstMatchSource& p) { p.Address1 = QStringLiteral("東京都渋谷"); }, false},
        {"specials within TokusenCount", [](cCustMatch& w) { w.strTokusenCode[1] = u'1'; }, none, false},
        {"specials beyond TokusenCount are ignored", [](cCustMatch& w) { w.strTokusenCode[5] = u'1'; w.dblPay2 = 80000; },
         none, true},
        {"evaluation off ignores the points", [](cCustMatch& w) { w.dbEvaluate1 = 90; w.dblPay2 = 80000; }, none, true},
    };
    // With a count of 4 the specials at index 0 to 3 are compared and index 5 is left out. The
    // fixed day keeps the building ages stable: 2015 is within 2 years, while an empty build year
    // counted from 1900 gives 116, over the 50 allowed.
    const EstWishContext context{.TokusenCount = 4, .TokusyokuCount = 4, .Evaluation = false, .Today = QDate(2016, 6, 14)};
    for (const Case& c : cases) {
        cCustMatch w;
        // Set before the case's own edit, so that a case can still choose another kind.
        w.lngSyubetu = 0;
        c.wish(w);
        EstMatchSource p = property();
        c.prop(p);
        EXPECT_EQ(IsWishMatched(w, p, context), c.accepted) << c.what;
    }
    // evaluation on: the points count and reject
    cCustMatch w;
    w.lngSyubetu = 0;
    // The property has 50 points: a minimum of 90 refuses it and 40 accepts it. No other condition
    // is set, so the acceptance also shows that the points count as a condition.
    w.dbEvaluate1 = 90;
    EstWishContext on = context;
    on.Evaluation = true;
    EXPECT_FALSE(IsWishMatched(w, property(), on));
    w.dbEvaluate1 = 40;
    EXPECT_TRUE(IsWishMatched(w, property(), on));
}

// The run skips the texts of a wish whose numbers already refuse the property: no wish
// may be refused that way and still be accepted by the whole test.
TEST(EstWishTest, NumbersRefuseOnlyWhatTheWholeTestRefuses) {
    // The first entry stays as built; the others vary kind, rent, area, floor and access, so that
    // the wishes meet both matching and differing properties.
    std::vector<EstMatchSource> properties(4, property());
    properties[1].Lines = {3, 12, -1};
    properties[1].Stations = {5, 10, -1};
    properties[1].Walk = {8, 3, -1};
    properties[2].Syubetu = 1;
    properties[2].Chinryo = 150000;
    properties[2].Menseki = 60;
    properties[2].Kai = QStringLiteral("3");
    properties[3].Syubetu = 2;
    properties[3].Chinryo = 12000;
    properties[3].Lines = {1, -1, -1};
    properties[3].Bus = {5, -1, -1};
    const EstWishContext context{.TokusenCount = 20, .TokusyokuCount = 20, .Evaluation = true, .Today = QDate(2016, 6, 14)};
    // The fixed seed makes the wishes repeatable, which the minimum counts at the end rely on.
    MatchRng rng(187u);
    int refusedByNumbers = 0, accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const cCustMatch w = MatchingData::generateWish(rng).wish;
        for (const EstMatchSource& p : properties) {
            const bool numbers = WishNumbersAllow(w, p, context), whole = IsWishMatched(w, p, context);
            // Written as an implication: it fails only when the numbers refuse and the whole test
            // accepts. The reverse is allowed, since texts may still refuse what the numbers let
            // through.
            ASSERT_TRUE(numbers || !whole) << "wish " << i;
            // Refusals by a different kind are left out of the count; they would reach the minimum
            // without any other number being compared.
            refusedByNumbers += !numbers && w.lngSyubetu == p.Syubetu;
            accepted += whole;
        }
    }
    // Without these minimums the implication could hold for nothing, for example if no wish were
    // ever accepted.
    EXPECT_GT(refusedByNumbers, 1000);
    EXPECT_GT(accepted, 100);
}

// Null line, walk and distance columns are no condition: the wish is a rent-only wish.
TEST(EstWishTest, NullColumnsAreNotSet) {
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max,沿線番号,駅番号min,駅番号max,"
                              "徒歩max,距離) VALUES (1,1,0,80000,NULL,NULL,NULL,NULL,NULL)"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 顧客希望管理"));
    ASSERT_FALSE(rs.eof());
    // Needs a current row, hence the check for eof above, and must run before the recordset is
    // closed.
    const cCustMatch w = WishFromRecord(rs);
    rs.close();
    mShellKt::CloseObjects(db);
    // Null has to arrive as -1, the mark for not set; a 0 would read as a real line number or a
    // walk limit of 0 minutes.
    EXPECT_EQ(w.lngTrainNo, -1);
    EXPECT_EQ(w.intWalk2, -1);
    const EstWishContext context{.Today = QDate(2016, 6, 14)};
    EstMatchSource p = property();
    EXPECT_TRUE(IsWishMatched(w, p, context));  // no access row, but no access condition either
    // 90,000 is over the stored maximum of 80,000, so the acceptance above came from a rent
    // condition that is really compared.
    p.Chinryo = 90000;
    EXPECT_FALSE(IsWishMatched(w, p, context));
}

} // namespace
