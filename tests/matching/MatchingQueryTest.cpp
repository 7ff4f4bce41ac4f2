// The texts of the matching query: which terms each wish condition adds, in which
// order and form, for which kinds, and when a text is refused.
#include <gtest/gtest.h>

#include <functional>

#include "../../bench/support/MatchingData.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLUtilities.h"

using mMatchingHelper::BuildMatchingQuery;

namespace {

// Select of the number-only form. Every exact-text expectation starts with it, so the cases need
// to spell out only the WHERE part.
const QString kBase = QStringLiteral("SELECT 物件番号 FROM T_取扱物件");
// Left side of the age term, in months up to Now; the cases append the comparison. A null, empty
// or not 7-character year-month counts as 1900/01, so such a property is very old and fails an
// upper age limit. Month 00 counts as January: '2000/00' is read as 2000/01.
const QString kAge = QStringLiteral(
    " AND DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月='', '1900/01', IIF(LEN(西暦築年月)<>7, '1900/01', "
    "IIF(RIGHT(西暦築年月, 2)='00', LEFT(西暦築年月, 4) & '/01',西暦築年月))),'YYYY/MM'),Now)");

// Pads feature and special codes. The cases combine it with their leading digits to reach 200
// characters, or 199 where the length itself is tested.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

class MatchingQuery : public ::testing::Test {
protected:
    // The handler only records the request and answers OK, so a test can check both that a refusal
    // was reported and that nothing was reported.
    void SetUp() override {
        MatchingData::configureMatching();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r;
            return int(MsgBox::vbOK);
        });
    }
    // The handler holds a pointer to this fixture, so it has to go before the fixture does.
    // ConfigSetting is global; without the reset a WalkMode set here would reach the next test.
    void TearDown() override {
        MsgBox::setHandler({});
        ConfigSetting = ConfigSettingType{};
    }
    static QString build(const cCustMatch& w, bool fullRow = false, bool numberOnly = true) {
        // Starts with a non-empty text so that an empty result proves BuildMatchingQuery cleared
        // it. With an empty start, a call that never touched its output would look the same.
        QString q = QStringLiteral("not set");
        BuildMatchingQuery(w, q, fullRow, numberOnly);
        return q;
    }
    QList<MsgBox::Request> messages;
};

// One wish and the text it must give. The two settings stand last with defaults, so only cases
// about them name them: a final "1" is WalkMode 1, a final "0, 0" switches evaluation off.
struct Case {
    const char* what;
    std::function<void(cCustMatch&)> set;
    QString where; // the text after "SELECT 物件番号 FROM T_取扱物件"
    int walkMode = 0;
    int evaluation = 1;
};

} // namespace

TEST_F(MatchingQuery, EachConditionAddsItsTermsInOrder) {
    // A property has three line slots, whose columns carry no suffix, 2 or 3, and one matching
    // slot is enough. The wish asks for stations 5 to 2, and the bounds come out in ascending
    // order as 2 and 5.
    const QString access3 = QStringLiteral(
        " AND ((沿線表示番号=3 AND 駅表示番号>=2 AND 駅表示番号<=5) OR (沿線表示番号2=3 AND 駅表示番号2>=2 AND 駅表示番号2<=5) "
        "OR (沿線表示番号3=3 AND 駅表示番号3>=2 AND 駅表示番号3<=5))");
    // A fee counts only above -1, so null or -1 adds 0. Rent 70000 with a management fee of 5000
    // and parking -1 compares as 75000.
    const QString fees = QStringLiteral("(賃料+IIF(共益費_管理費>-1,共益費_管理費,0)+IIF(駐車場料金>-1,駐車場料金,0))");
    // Group of one slot when no line is chosen. The test 沿線表示番号>-1 appears twice because the bus
    // condition and the walk condition each bring their own.
    const auto busWalk = [](const QString& s) {
        return QStringLiteral("沿線表示番号%1>-1 AND (バス%1<=0 OR バス%1 IS NULL) AND 沿線表示番号%1>-1 AND 徒歩%1<=10 "
                              "AND 徒歩%1>-1 AND 徒歩%1 IS NOT NULL").arg(s);
    };
    // Only the distance column takes the suffix here; the line column stays plain, and the case
    // for distance 800 replaces it for slots 2 and 3.
    const auto distance = [](const QString& s) { return QStringLiteral("沿線表示番号=0 AND 距離%1<=800 AND 距離%1>0").arg(s); };
    const Case cases[] = {
        {"kind only", [](cCustMatch& w) { w.lngSyubetu = 0; }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0")},
        {"kind 2: no types, no parking fee, no floor plans",
         [](cCustMatch& w) {
             // Types, parking and floor plans are filled in but must leave no trace for kind 2:
             // the rent is compared as plain 賃料, without a parking fee in the sum.
             w.lngSyubetu = 2;
             w.strSyumoku = QStringLiteral("11");
             w.blnParking = true;
             w.dblPay2 = 20000;
             w.lngMadoriNo1 = 101;
             w.lngMadoriNo2 = 201;
         },
         QStringLiteral(" WHERE 種別=2 AND 物件分類=0 AND 賃料<=20000")},
        {"kind 2 with both inclusions: the management fee only",
         [](cCustMatch& w) {
             w.lngSyubetu = 2;
             // Both flags are set, yet for kind 2 only the management fee enters the sum.
             w.blnKyoeki = w.blnParking = true;
             w.dblPay1 = 5000;
         },
         QStringLiteral(" WHERE 種別=2 AND 物件分類=0 AND (賃料+IIF(共益費_管理費>-1,共益費_管理費,0))>=5000")},
        {"types: 0 becomes #, no trailing wildcard",
         [](cCustMatch& w) {
             w.lngSyubetu = 1;
             // In the pattern # stands for any digit, so a 0 means "not asked for" rather than
             // "must be 0". Without a trailing * the stored code must have exactly two characters
             // here.
             w.strSyumoku = QStringLiteral("01");
         },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND 種目コード like '#1'")},
        {"rent 70000-90000 with both inclusions",
         [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.dblPay1 = 70000;
             w.dblPay2 = 90000;
             // The whole sum is repeated for each bound, so both limits apply to the rent with its
             // fees.
             w.blnKyoeki = w.blnParking = true;
         },
         QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ") + fees + QStringLiteral(">=70000 AND ") + fees + QStringLiteral("<=90000")},
        {"rent 70000-90000 without inclusions",
         [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.dblPay1 = 70000;
             w.dblPay2 = 90000;
         },
         QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 賃料>=70000 AND 賃料<=90000")},
        {"rent 0 beside another condition, reversed bounds kept",
         [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // A rent of 0 is a condition, not an empty field. The area bounds stay as typed even
             // though 30.25 to 12.5 can match nothing; stations and floor plans, by contrast, are
             // swapped.
             w.dblPay1 = 0;
             w.dblMenseki1 = 30.25;
             w.dblMenseki2 = 12.5;
         },
         QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 賃料>=0 AND 面積㎡>=30.25 AND 面積㎡<=12.5")},
        {"doubles: shortest round trip, no exponent",
         [](cCustMatch& w) {
             w.lngSyubetu = 1;
             // The sum needs 17 digits to read back as the same double. 12345678901234567 has no
             // exact double and becomes ...568, and 0.000001 must not turn into 1e-06.
             w.dblPay1 = 0.1 + 0.2;
             w.dblPay2 = 12345678901234567.0;
             w.dblTuboPay1 = 0.000001;
         },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND 賃料>=0.30000000000000004 AND 賃料<=12345678901234568 AND 坪賃料>=0.000001")},
        {"stations 5 to 2 on line 3", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 3;
             w.lngStationNo1 = 5;
             w.lngStationNo2 = 2;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0") + access3},
        {"only the last station 7", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 1;
             // With the first station left open, the lower bound is written as 0 instead of being
             // omitted.
             w.lngStationNo2 = 7;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((沿線表示番号=1 AND 駅表示番号>=0 AND 駅表示番号<=7) OR (沿線表示番号2=1 "
                           "AND 駅表示番号2>=0 AND 駅表示番号2<=7) OR (沿線表示番号3=1 AND 駅表示番号3>=0 AND 駅表示番号3<=7))")},
        {"only the first station 4, bus 不可", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 0;
             w.lngStationNo1 = 4;
             w.strBusChk = QStringLiteral("不可");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((沿線表示番号=0 AND 駅表示番号>=4 AND (バス<=0 OR バス IS NULL)) OR "
                           "(沿線表示番号2=0 AND 駅表示番号2>=4 AND (バス2<=0 OR バス2 IS NULL)) OR (沿線表示番号3=0 AND 駅表示番号3>=4 "
                           "AND (バス3<=0 OR バス3 IS NULL)))")},
        {"only the largest floor plan 201", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // An open lower end is written as 間取番号>=1, while an open upper end, as in the case
             // with 102 alone, adds no term.
             w.lngMadoriNo2 = 201;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 間取番号>=1 AND 間取番号<=201")},
        {"floor plans 203 to 101 swapped", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngMadoriNo1 = 203;
             w.lngMadoriNo2 = 101;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 間取番号>=101 AND 間取番号<=203")},
        {"only the smallest floor plan 102", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngMadoriNo1 = 102;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 間取番号>=102")},
        {"no line, bus 可", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // Without a line, 可 only asks that some slot holds a line. It puts no limit on the
             // bus columns.
             w.strBusChk = QStringLiteral("可");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((沿線表示番号>-1) OR (沿線表示番号2>-1) OR (沿線表示番号3>-1))")},
        {"no line, bus 不可, walk 10", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.strBusChk = QStringLiteral("不可");
             w.intWalk2 = 10;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((") + busWalk(QString()) + QStringLiteral(") OR (") + busWalk(QStringLiteral("2"))
                + QStringLiteral(") OR (") + busWalk(QStringLiteral("3")) + QStringLiteral("))")},
        {"WalkMode 1, walk 10, no line", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // Under WalkMode 1 the walk and bus wishes add nothing, not even the >-1 test on the
             // lines, so only the kind remains.
             w.intWalk2 = 10;
             w.strBusChk = QStringLiteral("不可");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0"), 1},
        {"WalkMode 1, walk 10, line 3 stations 5 to 2", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 3;
             w.lngStationNo1 = 5;
             w.lngStationNo2 = 2;
             w.intWalk2 = 10;
             // WalkMode 1 drops distance, walk and bus but keeps line and stations, so the text
             // equals that of the plain station case.
             w.Distance = 800;
             w.strBusChk = QStringLiteral("不可");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0") + access3, 1},
        {"distance 0: no distance term", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 0;
             // Distance 0 counts as not set, unlike walk 0, which is a real limit. The chosen line
             // still gives its group.
             w.Distance = 0;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((沿線表示番号=0) OR (沿線表示番号2=0) OR (沿線表示番号3=0))")},
        {"distance 800", [&](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.lngTrainNo = 0;
             // A distance also demands 距離>0, so a slot with a stored distance of 0 does not pass
             // as being nearby.
             w.Distance = 800;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND ((") + distance(QString()) + QStringLiteral(") OR (")
                + distance(QStringLiteral("2")).replace(QStringLiteral("沿線表示番号="), QStringLiteral("沿線表示番号2="))
                + QStringLiteral(") OR (")
                + distance(QStringLiteral("3")).replace(QStringLiteral("沿線表示番号="), QStringLiteral("沿線表示番号3="))
                + QStringLiteral("))")},
        {"walk 0 wins over a distance", [](cCustMatch& w) {
             w.lngSyubetu = 1;
             // Walk 0 gives <=0 together with >-1, which leaves exactly 0 minutes. Once a walk is
             // set, the distance of 500 is not written at all.
             w.intWalk2 = 0;
             w.Distance = 500;
         }, QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND ((沿線表示番号>-1 AND 徒歩<=0 AND 徒歩>-1 AND 徒歩 IS NOT NULL) OR "
                           "(沿線表示番号2>-1 AND 徒歩2<=0 AND 徒歩2>-1 AND 徒歩2 IS NOT NULL) OR (沿線表示番号3>-1 AND 徒歩3<=0 AND "
                           "徒歩3>-1 AND 徒歩3 IS NOT NULL))")},
        {"age 0 for kind 2, built year-months ignored", [](cCustMatch& w) {
             w.lngSyubetu = 2;
             // Age 0 becomes <12 months; years*12 with <= would accept only the current month and
             // later ones.
             w.lngChikunensu = 0;
             w.strBuild1 = QStringLiteral("2000/01");
         }, QStringLiteral(" WHERE 種別=2 AND 物件分類=0") + kAge + QStringLiteral("<12")},
        {"built year-months trimmed, age 5", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // The spaces go before the value is quoted. The comparison is on text, so '2000/00'
             // sorts before '2000/01' and takes in all of that year. Age 5 becomes <=60 months and
             // stands beside the year-month terms.
             w.strBuild1 = QStringLiteral(" 2000/00 ");
             w.strBuild2 = QStringLiteral("2010/03");
             w.lngChikunensu = 5;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 西暦築年月>='2000/00' AND 西暦築年月<='2010/03'") + kAge + QStringLiteral("<=60")},
        {"type and category trimmed, schools for kind 0", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.strType = QStringLiteral(" マンション ");
             w.strRank = QStringLiteral("一般 ");
             w.strSyougaku = QStringLiteral("第1小");
             w.strChuugaku = QStringLiteral("第2中");
             // A floor is filled in as well, but kind 0 takes no floor term; the schools are
             // written for this kind and dropped for kind 1.
             w.strKaisu = QStringLiteral("3");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND タイプ='マンション' AND 区分='一般' AND 小学校区='第1小' AND 中学校区='第2中'")},
        {"kind 1: tsubo rents and floor, no schools", [](cCustMatch& w) {
             w.lngSyubetu = 1;
             w.dblTuboPay1 = 5000;
             w.dblTuboPay2 = 8000.5;
             w.strSyougaku = QStringLiteral("第1小");
             // The floor value is a choice, not a floor number: 1 is below ground, 2 the first
             // floor, 3 the second, 4 the third and up, 5 several floors, and 6 adds nothing. 階迄=0
             // marks a single floor, otherwise 階 to 階迄 is a range.
             w.strKaisu = QStringLiteral("4");
         }, QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND 坪賃料>=5000 AND 坪賃料<=8000.5 AND ((階>=3 AND 階迄=0) OR (階<>0 AND 階迄>=3))")},
        {"floor 地下", [](cCustMatch& w) { w.lngSyubetu = 2; w.strKaisu = QStringLiteral("1"); },
         QStringLiteral(" WHERE 種別=2 AND 物件分類=0 AND (階<0 OR 階迄<0)")},
        {"floor １階", [](cCustMatch& w) { w.lngSyubetu = 1; w.strKaisu = QStringLiteral("2"); },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND ((階=1 AND 階迄=0) OR (階<=1 AND 階迄>=1))")},
        {"floor ２階", [](cCustMatch& w) { w.lngSyubetu = 1; w.strKaisu = QStringLiteral("3"); },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND ((階=2 AND 階迄=0) OR (階<=2 AND 階迄>=2))")},
        {"floor 複数階", [](cCustMatch& w) { w.lngSyubetu = 1; w.strKaisu = QStringLiteral("5"); },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND (階<>0 AND 階迄<>0)")},
        {"floor 6 and floor for kind 0: nothing", [](cCustMatch& w) { w.lngSyubetu = 1; w.strKaisu = QStringLiteral("6"); },
         QStringLiteral(" WHERE 種別=1 AND 物件分類=0")},
        {"12 features with 101...", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // Twelve features give twelve positions: 1, #, 1 and nine more #. The trailing *
             // covers the rest of the 200 characters.
             w.strTokuCode = QStringLiteral("101") + zeros(197);
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 特色コード like '1#1#########*'")},
        {"a feature code of 199 characters", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // One character short of 200, the code is dropped without a message and the other
             // conditions still apply.
             w.strTokuCode = QStringLiteral("101") + zeros(196);
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0")},
        {"a feature beyond the list still gives the pattern", [](cCustMatch& w) {
             w.lngSyubetu = 2;
             // The 1 stands at position 151, far past the eight positions written for kind 2. It
             // still makes the code count as filled, so the pattern asks for eight digits and
             // nothing more specific.
             w.strTokuCode = zeros(150) + QStringLiteral("1") + zeros(49);
         }, QStringLiteral(" WHERE 種別=2 AND 物件分類=0 AND 特色コード like '########*'")},
        {"specials by the kind index", [](cCustMatch& w) {
             w.lngSyubetu = 1;
             // Five positions are written for kind 1; the kind 3 case below gets four from a code
             // of the same length.
             w.strTokusenCode = QStringLiteral("00001") + zeros(195);
         }, QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND 特選コード like '####1*'")},
        {"kind 3: no feature term, specials of index 2", [](cCustMatch& w) {
             w.lngSyubetu = 3;
             w.strTokuCode = QStringLiteral("1") + zeros(199);
             w.strTokusenCode = QStringLiteral("1") + zeros(199);
         }, QStringLiteral(" WHERE 種別=3 AND 物件分類=0 AND 特選コード like '1###*'")},
        {"kind -1 with a condition", [](cCustMatch& w) { w.dblMenseki1 = 20; },
         QStringLiteral(" WHERE 種別=-1 AND 物件分類=0 AND 面積㎡>=20")},
        {"evaluation points, reversed kept", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.dbEvaluate1 = 70;
             // An upper bound of 0 is written like any other value, and the reversed pair is not
             // swapped.
             w.dbEvaluate2 = 0;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 評価点>=70 AND 評価点<=0")},
        {"EvaluationFunction 0", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.dbEvaluate1 = 70;
             w.dbEvaluate2 = 90;
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0"), 0, 0},
        {"a quote in the address, wildcards kept", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // The quote is doubled to stay inside the literal. The ? is left alone and still
             // matches any one character.
             w.strAddress = QStringLiteral("オ'ハラ?町");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 住所1 LIKE '*オ''ハラ?町*'")},
        {"a typed bracket in the address is matched as itself", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             // A typed [ becomes [[], a list holding just the bracket, because a lone [ would open
             // a character list. The typed * stays a wildcard beside the added one, hence the two
             // stars.
             w.strAddress = QStringLiteral("港区[1*");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 住所1 LIKE '*港区[[]1**'")},
        {"quotes in every text value", [](cCustMatch& w) {
             w.lngSyubetu = 0;
             w.strBuild1 = QStringLiteral("2000' OR 'x'='x");
             w.strType = QStringLiteral("a'b");
             w.strRank = QStringLiteral("'");
             w.strSyougaku = QStringLiteral("x') OR (1=1");
             // Two typed quotes become four, and with the enclosing pair the literal has six. The
             // fields are filled in another order than the terms appear: the text follows the
             // steps of the builder, types first.
             w.strChuugaku = QStringLiteral("''");
             w.strSyumoku = QStringLiteral("1'");
         }, QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 種目コード like '1''' AND 西暦築年月>='2000'' OR ''x''=''x' AND "
                           "タイプ='a''b' AND 区分='''' AND 小学校区='x'') OR (1=1' AND 中学校区=''''''")},
    };
    // The settings are written before the build because the text depends on them, and each pass
    // starts from a new wish so that no value leaks from the case before. Whole texts are
    // compared, so a surplus term, a changed order or a missing space fails too.
    for (const Case& c : cases) {
        ConfigSetting.WalkMode = std::int16_t(c.walkMode);
        ConfigSetting.EvaluationFunction = std::int16_t(c.evaluation);
        cCustMatch w;
        c.set(w);
        EXPECT_EQ(build(w), kBase + c.where) << c.what;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Guards the order across all steps: types, rents, building date, age, area, type and category,
// access, address, floor, features, specials, evaluation. A step moved elsewhere passes
// single-condition cases but fails here.
TEST_F(MatchingQuery, EveryConditionAtOnceInStepOrder) {
    cCustMatch w;
    w.lngSyubetu = 1;
    w.strSyumoku = QStringLiteral("10");
    w.dblPay1 = 100000;
    w.blnKyoeki = true;
    w.dblTuboPay2 = 9000;
    w.strBuild2 = QStringLiteral("2015/12");
    w.lngChikunensu = 10;
    w.lngMadoriNo1 = 101; // kind 1: ignored
    w.dblMenseki2 = 80;
    w.strType = QStringLiteral("ビル");
    w.strRank = QStringLiteral("専任");
    w.lngTrainNo = 2;
    w.Distance = 400;
    w.strAddress = QStringLiteral("港区");
    w.strSyougaku = QStringLiteral("第1小"); // kind 1: ignored
    w.strKaisu = QStringLiteral("2");
    // Kind 1 writes ten feature positions, so "01" gives #1 and eight more #, then the *.
    w.strTokuCode = QStringLiteral("01") + zeros(198);
    w.strTokusenCode = QStringLiteral("1") + zeros(199);
    w.dbEvaluate1 = 50;
    EXPECT_EQ(build(w),
              kBase + QStringLiteral(" WHERE 種別=1 AND 物件分類=0 AND 種目コード like '1#' AND (賃料+IIF(共益費_管理費>-1,共益費_管理費,0))>=100000"
                                     " AND 坪賃料<=9000 AND 西暦築年月<='2015/12'")
                  + kAge
                  + QStringLiteral("<=120 AND 面積㎡<=80 AND タイプ='ビル' AND 区分='専任' AND ((沿線表示番号=2 AND 距離<=400 AND 距離>0) OR "
                                   "(沿線表示番号2=2 AND 距離2<=400 AND 距離2>0) OR (沿線表示番号3=2 AND 距離3<=400 AND 距離3>0)) AND "
                                   "住所1 LIKE '*港区*' AND ((階=1 AND 階迄=0) OR (階<=1 AND 階迄>=1)) AND 特色コード like '#1########*' "
                                   "AND 特選コード like '1####*' AND 評価点>=50"));
}

TEST_F(MatchingQuery, BaseQueryByForm) {
    cCustMatch w;
    w.lngSyubetu = 0;
    const cSQLUtilities u;
    const QString where = QStringLiteral(" WHERE 種別=0 AND 物件分類=0");
    EXPECT_EQ(build(w, false, false), u.GetQueryCollection(QStringLiteral("mch0")) + where);
    EXPECT_EQ(build(w, true, false), u.GetQueryCollection(QStringLiteral("mod0")) + where);
    // With both flags set, the number-only form wins over the full row.
    EXPECT_EQ(build(w, true, true), kBase + where);
    // Pins the opening of mod0 that the term-counting test at the end of this suite depends on.
    EXPECT_TRUE(u.GetQueryCollection(QStringLiteral("mod0")).contains(QStringLiteral("FROM((")));
}

// A property number, a lower walk limit or a fee flag is no condition by itself. The result is an
// empty text rather than a select without WHERE, which would return every property.
TEST_F(MatchingQuery, NoConditionGivesEmptyTextWithoutMessage) {
    cCustMatch w;
    w.strBukkenNo = QStringLiteral("12");
    w.intWalk1 = 5;
    w.blnKyoeki = true;
    EXPECT_TRUE(build(w).isEmpty());
    ConfigSetting.WalkMode = 1;
    w.intWalk2 = 10; // no condition under WalkMode 1
    EXPECT_TRUE(build(w, false, false).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// The limits, reached with an address: its length sets the text's length and each
// "AND" in it counts as a term.
TEST_F(MatchingQuery, LimitsOfLengthAndTermsAreInclusiveUpTo30000And98) {
    // Everything up to the typed address. After it come only the closing * and quote, the 2
    // characters subtracted in the padding below.
    const QString head = kBase + QStringLiteral(" WHERE 種別=0 AND 物件分類=0 AND 住所1 LIKE '*");
    const auto wishOf = [&](int length, int ands) {
        cCustMatch w;
        w.lngSyubetu = 0;
        const int baseAnds = 2; // 種別 ... AND 物件分類 ... AND 住所1
        QString address = QStringLiteral("AND").repeated(ands - baseAnds);
        // Fills up to the exact length with a character that forms no AND and is not escaped. For
        // 30000 characters and 98 terms: 96 typed ANDs take 288, the head 61 and the end 2,
        // leaving 29649.
        address += QString(length - int(head.size()) - 2 - int(address.size()), QChar(u'町'));
        w.strAddress = address;
        return w;
    };
    struct Limit {
        int length, ands;
        bool kept;
    };
    // Holds both limits at once, then breaks each one alone. The text of 1000 characters shows
    // that the number of terms refuses a query however short it is.
    for (const Limit& l : {Limit{30000, 98, true}, Limit{30001, 98, false}, Limit{30000, 99, false}, Limit{1000, 99, false},
                           Limit{29999, 97, true}}) {
        // The handler appends to the list, so a refusal from the previous pass would be counted
        // again.
        messages.clear();
        const cCustMatch w = wishOf(l.length, l.ands);
        const QString q = build(w);
        SCOPED_TRACE(testing::Message() << l.length << " characters, " << l.ands << " AND");
        if (l.kept) {
            EXPECT_EQ(q.size(), l.length);
            EXPECT_EQ(mShellKt::CountAndTerms(q), l.ands);
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_EQ(q, QString());
            // Stops the test here if no message came, since the next lines read messages[0].
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].prompt, QStringLiteral("検索条件が複雑すぎます！！\n検索条件を減らしてください"));
            EXPECT_EQ(messages[0].buttons, int(MsgBox::vbExclamation));
            EXPECT_TRUE(messages[0].title.isEmpty());
        }
    }
}

// mod0 opens its FROM clause with "((": the AND terms up to the first "))" are not counted.
TEST_F(MatchingQuery, FullRowFormCountsTermsAsTheCounterDoes) {
    cCustMatch w;
    w.lngSyubetu = 0;
    // In the number-only form all 120 are counted and the wish is refused. In the full-row form
    // they lie between the "((" of the FROM clause and the "))" ending the access group, so the
    // same wish passes.
    w.strType = QStringLiteral("AND").repeated(120);
    w.lngTrainNo = 1; // its group closes the first "((" ... "))" stretch after the type
    EXPECT_EQ(build(w), QString());
    // Drops the refusal of the first build, so the last check speaks only of the full-row form.
    messages.clear();
    const QString full = build(w, true, false);
    EXPECT_FALSE(full.isEmpty());
    EXPECT_LT(mShellKt::CountAndTerms(full), 99);
    EXPECT_TRUE(messages.isEmpty());
}
