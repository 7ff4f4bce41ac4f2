// The texts of a wish block of the customer sheet: one case per rule, each a wish and
// the member it decides.
#include "CustomerFixture.h"

#include <functional>

#include "core/syslib/SysLib_numbers.h"
#include "customer/register/wishes/WishSheet.h"
#include "platform/vb/AppError.h"

namespace {

// Builds a 200-position code with "1" at the given places: flags({2, 0}) starts with "101". The
// order of the arguments makes no difference, and each position must be below 200.
QString flags(std::initializer_list<int> positions) {
    QString code(200, QLatin1Char('0'));
    for (const int p : positions)
        code[p] = QLatin1Char('1');
    return code;
}

// One row of the table: the lambda fills in a wish, and the member pointer selects the single text
// of the sheet to compare. The other members are not looked at, so a row fails only for the rule
// it names.
struct SheetCase {
    const char* name;
    std::function<void(cCustMatch&)> wish;
    QString cCustHope::*member;
    QString expected;
};

// The parameter interface is added to the database fixture so that one class serves both the
// table-driven test and the plain TEST_F at the end. A TEST_F has no parameter, so it must not
// call GetParam().
class WishSheetTest : public CustomerFixture, public ::testing::WithParamInterface<SheetCase> {
protected:
    void SetUp() override {
        // The base setup has to run first because the statements below need the open database.
        CustomerFixture::SetUp();
        // The kinds live in the global configuration, so they are copied before being overwritten
        // and handed back in TearDown. Without that, later tests in the same process would see
        // these names.
        savedKinds = ConfigSetting.Syubetu;
        // Each character of a wish's 種目 code switches the name at the same index: with kind 1,
        // "01" picks 事務所. Only kinds 0 and 1 are given names here; kind 2 is left as it stands.
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("アパート")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        // Both masters are emptied so that the expected texts depend on nothing but the rows
        // inserted below.
        exec(QStringLiteral("DELETE FROM 特選マスタ"));
        exec(QStringLiteral("DELETE FROM 特色マスタ"));
        // Specials: two of kind 0 (flag 0), one of kind 1 (flag 1).
        const QVariantList specials[] = {{0, 0, QStringLiteral("新築")}, {0, 1, QStringLiteral("角部屋")},
                                         {1, 0, QStringLiteral("路面")}};
        for (const QVariantList& s : specials)
            exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称) VALUES (?,?,?)"), s);
        // Number 2 is inserted before number 1, so a result in insertion order would differ from
        // one in number order. Kind 1 has its own number 0, which must not turn up in a wish of
        // kind 0.
        const QVariantList features[] = {{0, 0, QStringLiteral("駅近")}, {0, 2, QStringLiteral("南向き")},
                                         {0, 1, QStringLiteral("バス・トイレ別")}, {1, 0, QStringLiteral("駐車場有")}};
        for (const QVariantList& f : features)
            exec(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称) VALUES (?,?,?)"), f);
    }
    void TearDown() override {
        ConfigSetting.Syubetu = savedKinds;
        CustomerFixture::TearDown();
    }
    // Each call fills a fresh sheet block from the wish, so no text can be left over from an
    // earlier call. Errors from the conversion pass through to the test.
    cCustHope make(const cCustMatch& w) {
        cCustHope hope;
        WishSheet::MakeCustHope(hope, w, db);
        return hope;
    }
    std::array<SyubetuItem, 3> savedKinds;
};

// The wish starts out default-constructed, so whatever the lambda does not set counts as unset.
// That is why an empty lambda is enough for the "---" cases.
TEST_P(WishSheetTest, MemberText) {
    const SheetCase& c = GetParam();
    cCustMatch w;
    c.wish(w);
    EXPECT_EQ(make(w).*c.member, c.expected);
}

// Worked values behind the less obvious rows: an area is multiplied by 0.3025 for 坪, so 20 gives
// 6.05 and 33 gives 9.9825. The stored floor is one above the real one, so "4" prints ３階, "1" 地下
// and "0" nothing. Era years are 1990 - 1988 = H02 and 2020 - 2018 = R02; January 1989 is still
// S64, May 2019 is R01, and 2019 without a month stays H31. Open ranges keep the "～" and its
// blank, which the expected texts include.
const SheetCase kCases[] = {
    {"ResidentialRentWithCommonFee",
     [](cCustMatch& w) { w.lngSyubetu = 0; w.dblPay1 = 55000; w.blnKyoeki = true; }, &cCustHope::Pay,
     u"55,000円～ \r\n共益費込み"_qs},
    {"BusinessRentWithManagementFee",
     [](cCustMatch& w) { w.lngSyubetu = 1; w.dblPay1 = 55000; w.blnKyoeki = true; }, &cCustHope::Pay,
     u"55,000円～ \r\n管理費込み"_qs},
    {"RentFractionAndParking",
     [](cCustMatch& w) { w.lngSyubetu = 0; w.dblPay1 = 55000.5; w.dblPay2 = 1234567; w.blnParking = true; },
     &cCustHope::Pay, u"55,000.5円～1,234,567円\r\n駐車場料金込み"_qs},
    {"NoRentWithParkingIsUnset", [](cCustMatch& w) { w.blnParking = true; w.blnKyoeki = true; }, &cCustHope::Pay,
     u"---"_qs},
    {"UpperRentOnlyWithCommonFee",
     [](cCustMatch& w) { w.lngSyubetu = 0; w.dblPay2 = 80000; w.blnKyoeki = true; }, &cCustHope::Pay,
     u" ～80,000円\r\n共益費込み"_qs},
    {"UpperTsuboRentOnly", [](cCustMatch& w) { w.dblTuboPay2 = 8000; }, &cCustHope::TuboPay, u" ～ 8,000円"_qs},
    {"NoTsuboRent", [](cCustMatch&) {}, &cCustHope::TuboPay, u"---"_qs},
    {"RoomsLowerOnly", [](cCustMatch& w) { w.lngHeyasuu1 = 2; w.strMadori1 = u"LDK"_qs; }, &cCustHope::Madori,
     u"2LDK～ "_qs},
    {"RoomCountZeroIsUnset", [](cCustMatch& w) { w.lngHeyasuu1 = 0; w.strMadori1 = u"LDK"_qs; }, &cCustHope::Madori,
     u"---"_qs},
    {"AreaInTsubo", [](cCustMatch& w) { w.dblMenseki1 = 20; w.strMensekiTax = u"坪"_qs; }, &cCustHope::Menseki,
     u"6.05坪～ "_qs},
    {"TypedTsuboPrintsAsTyped",
     [](cCustMatch& w) { w.dblMenseki2 = SysLib::TsuboToSquareMeters(10); w.strMensekiTax = u"坪"_qs; },
     &cCustHope::Menseki, u" ～10坪"_qs},
    {"AreaRangeInTsuboTruncatedToFourDecimals",
     [](cCustMatch& w) { w.dblMenseki1 = 33; w.dblMenseki2 = 100; w.strMensekiTax = u"坪"_qs; }, &cCustHope::Menseki,
     u"9.9825坪～30.25坪"_qs},
    {"AreaInSquareMeters", [](cCustMatch& w) { w.dblMenseki1 = 20; w.strMensekiTax = u"㎡"_qs; },
     &cCustHope::Menseki, u"20㎡～ "_qs},
    {"AreaWithoutUnit", [](cCustMatch& w) { w.dblMenseki1 = 20; w.dblMenseki2 = 25.5; }, &cCustHope::Menseki,
     u"20㎡～25.5㎡"_qs},
    {"StationsLastOnly", [](cCustMatch& w) { w.strStationName2 = u"品川"_qs; }, &cCustHope::Station, u" ～品川"_qs},
    {"NoStations", [](cCustMatch&) {}, &cCustHope::Station, u"---"_qs},
    {"BuildYearOnlyAndYearMonth", [](cCustMatch& w) { w.strBuild1 = u"1990/00"_qs; w.strBuild2 = u"1995/04"_qs; },
     &cCustHope::BuildYear, u"H02 ～ H07/04"_qs},
    {"BuildYearHeiseiToReiwa", [](cCustMatch& w) { w.strBuild1 = u"2016/06"_qs; w.strBuild2 = u"2020/01"_qs; },
     &cCustHope::BuildYear, u"H28/06 ～ R02/01"_qs},
    {"BuildYearUpperOnly", [](cCustMatch& w) { w.strBuild2 = u"1995/04"_qs; }, &cCustHope::BuildYear,
     u" ～ H07/04"_qs},
    {"BuildYearBeforeHeiseiBegan", [](cCustMatch& w) { w.strBuild1 = u"1989/01"_qs; w.strBuild2 = u"2019/05"_qs; },
     &cCustHope::BuildYear, u"S64/01 ～ R01/05"_qs},
    {"BuildYearYearOnlyOf2019", [](cCustMatch& w) { w.strBuild1 = u"2019/00"_qs; }, &cCustHope::BuildYear,
     u"H31 ～ "_qs},
    {"NoBuildYear", [](cCustMatch&) {}, &cCustHope::BuildYear, u"---"_qs},
    {"AgeNewBuild", [](cCustMatch& w) { w.lngChikunensu = 0; }, &cCustHope::Chikunensu, u"築1年未満"_qs},
    {"AgeFiveYears", [](cCustMatch& w) { w.lngChikunensu = 5; }, &cCustHope::Chikunensu, u"築5年以内"_qs},
    {"AgeUnset", [](cCustMatch&) {}, &cCustHope::Chikunensu, u"---"_qs},
    {"WalkZero", [](cCustMatch& w) { w.intWalk2 = 0; }, &cCustHope::Walk, u"0分以下"_qs},
    {"WalkUnset", [](cCustMatch&) {}, &cCustHope::Walk, u"---"_qs},
    {"DistanceZero", [](cCustMatch& w) { w.Distance = 0; }, &cCustHope::Distance, u"---"_qs},
    {"Distance500", [](cCustMatch& w) { w.Distance = 500; }, &cCustHope::Distance, u"500ｍ以内"_qs},
    {"FloorThree", [](cCustMatch& w) { w.strKaisu = u"4"_qs; }, &cCustHope::Kaisu, u"３階"_qs},
    {"FloorBasement", [](cCustMatch& w) { w.strKaisu = u"1"_qs; }, &cCustHope::Kaisu, u"地下"_qs},
    {"FloorNone", [](cCustMatch& w) { w.strKaisu = u"0"_qs; }, &cCustHope::Kaisu, u"---"_qs},
    {"EvaluationLowerOnly", [](cCustMatch& w) { w.dbEvaluate1 = 3; }, &cCustHope::Evaluate, u"3～ "_qs},
    {"EvaluationNoneIsEmpty", [](cCustMatch&) {}, &cCustHope::Evaluate, QString()},
    {"KindBothNames", [](cCustMatch& w) { w.lngSyubetu = 0; w.strSyumoku = u"11"_qs; }, &cCustHope::SyuString,
     u"マンション･アパート"_qs},
    {"KindSecondNameOfBusiness", [](cCustMatch& w) { w.lngSyubetu = 1; w.strSyumoku = u"01"_qs; },
     &cCustHope::SyuString, u"事務所"_qs},
    {"ParkingKindHasNoNames", [](cCustMatch& w) { w.lngSyubetu = 2; w.strSyumoku = u"11"_qs; },
     &cCustHope::SyuString, u"---"_qs},
    {"SpecialsOfTheKindInPositionOrder", [](cCustMatch& w) { w.lngSyubetu = 0; w.strTokusenCode = flags({1, 0}); },
     &cCustHope::TokusenString, u"新築・角部屋"_qs},
    {"SpecialBeyondTheKindsCountIsLeftOut", [](cCustMatch& w) { w.lngSyubetu = 1; w.strTokusenCode = flags({0, 1}); },
     &cCustHope::TokusenString, u"路面"_qs},
    {"FeaturesOfTheKind", [](cCustMatch& w) { w.lngSyubetu = 0; w.strTokuCode = flags({2, 0}); },
     &cCustHope::TokuString, u"駅近・南向き"_qs},
    {"FeaturesWithoutKind", [](cCustMatch& w) { w.strTokuCode = flags({0}); }, &cCustHope::TokuString, u"---"_qs},
    {"TextsAsTheyStand", [](cCustMatch& w) { w.strTrainName = u"山手線"_qs; }, &cCustHope::Train, u"山手線"_qs},
    {"EmptyTextIsUnset", [](cCustMatch&) {}, &cCustHope::Syougaku, u"---"_qs},
};

// The case name becomes the suffix of the test name, so a failure or a filter refers to the rule
// and not to an index. GoogleTest wants these names unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WishSheetTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST_F(WishSheetTest, KindIsHandedOnAndABuildYearThatIsNoDateFails) {
    cCustMatch w;
    w.lngSyubetu = 2;
    EXPECT_EQ(make(w).HopeSyuIndex, 2);
    // The kind set above stays in place; the bad year alone makes the conversion throw, since no
    // era year can be worked out from "19x0".
    w.strBuild1 = u"19x0/04"_qs;
    EXPECT_THROW(make(w), AppError);
}

} // namespace
