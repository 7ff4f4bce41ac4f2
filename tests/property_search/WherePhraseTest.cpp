// The WHERE phrase of the property search conditions: the texts of the terms in
// their order, the quick-search tab, the size limits with their refusal, and the
// terms run through the database layer on a few properties.
#include <gtest/gtest.h>

#include "Printers.h"

#include <functional>

#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/search/EstWherePhrase.h"
#include "support/TempAppFolder.h"

namespace {

using Set = std::function<void(EstSrchConditions&)>;

// The building age in whole months as the phrase is expected to spell it, shared by the cases for
// 新築 and for the age in years. A missing, empty or wrongly long 西暦築年月 counts as 1900/01, which
// makes the property very old, so an upper age bound never takes it in. A month of 00 counts as
// January: 2010/00 becomes 2010/01, which is 77 months before June 2016.
const QString kAge = QStringLiteral(
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' ,"
    "IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now)");

// An installation with a few floor-plan types, a fixed clock and scripted boxes.
class WherePhrase : public ::testing::Test {
protected:
    // The databases are prepared before the main one is opened, and the floor-plan table is
    // refilled before a phrase is built, because the layout terms depend on its numbers. The fixed
    // time makes 即引渡可 compare with 2016/06/15 on whatever day the tests run.
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(12, 0)));
        // The handler records each request and answers OK at once, so a refusal can be checked by
        // looking at the list. It captures this fixture, which is why TearDown takes it out again
        // before the fixture is destroyed.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Whatever types the prepared database holds are removed first, so the layout codes
        // expected below depend on these four rows alone.
        db.execute(QStringLiteral("DELETE FROM B_間取マスタ"));
        // The number 4 is left out, so LDK is 5 although it is the fourth row; a code made from
        // the position instead of 間取番号 would show up. The explicit std::pair in the first entry
        // fixes the element type for the plain braces after it.
        for (const auto& [no, name] : {std::pair{1, "R"}, {2, "K"}, {3, "DK"}, {5, "LDK"}})
            db.execute(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (?,?,?)"),
                       {no, QString::fromLatin1(name), no});
        rooms.setDatabase(db);
    }
    // The handler and the clock are global to the test program. The handler would otherwise keep a
    // pointer to a destroyed fixture, and the fixed time would reach tests that run later.
    void TearDown() override {
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        mShellKt::CloseObjects(db);
    }

    // Starts from default conditions on each call and lets the caller change only what matters, so
    // nothing carries over from one case to the next. A box shown on the way is added to the
    // recorded list, which this method does not empty.
    EstWherePhrase::Result build(const Set& set) {
        EstSrchConditions c;
        set(c);
        return EstWherePhrase::BuildWherePhrase(c, rooms);
    }

    // Stands first because members are destroyed in reverse order: the converter goes before the
    // database it was given, and the folder outlives both.
    TempAppFolder folder;
    ldb::Database db;
    cRoomConverter rooms;
    QList<MsgBox::Request> boxes;
};

// One row of the table: a function that changes default conditions, and the result they must lead
// to. The refusal flag is not a column, since the loop expects it to be false for the whole table.
struct Case {
    // Printed when a check fails; the table has no other key, so the label is what leads back to
    // the row.
    const char* what;
    Set set;
    // The complete phrase with its leading blank and WHERE. It is empty when no condition gives a
    // term, so that it can be appended to a SELECT in either case.
    QString where;
    // The class pattern expected in the result, which can differ from the one set. Tab 5, the
    // quick search, returns 8 even with classPattern 1, and tab 6 returns 0, while tab 3 keeps the
    // 2 it was given. Patterns 7 and 8 are returned but add no term on 物件分類.
    int pattern = 0;
};

// Compares whole phrases, so blanks, brackets and the order of terms are part of what is fixed
// here. A layout code is the type number plus 100 for each room after the first: 2 rooms of DK (3)
// give 103, 3 of LDK (5) give 205 and 1 of K gives 2. Two pairs in reverse order are swapped, and
// a lone second pair gets 1 as its lower bound.
TEST_F(WherePhrase, TermsOfTheConditions) {
    const QList<Case> cases = {
        {"nothing set", [](EstSrchConditions&) {}, ""},
        {"nothing set, 成約済 on tab 3", [](EstSrchConditions& c) { c.tab = 3; c.classPattern = 2; }, " WHERE 物件分類=2", 2},
        {"other tab", [](EstSrchConditions& c) { c.tab = 6; c.rentFrom = "1"; c.classPattern = 1; }, "", 0},
        {"商談中 alone", [](EstSrchConditions& c) { c.classPattern = 1; }, " WHERE 物件分類=1", 1},
        {"商談中+部屋止", [](EstSrchConditions& c) { c.classPattern = 5; }, " WHERE (物件分類=1 OR 物件分類=3)", 5},
        {"成約済+部屋止", [](EstSrchConditions& c) { c.classPattern = 6; }, " WHERE (物件分類=2 OR 物件分類=3)", 6},
        {"通常以外", [](EstSrchConditions& c) { c.classPattern = 7; }, "", 7},
        {"全て", [](EstSrchConditions& c) { c.classPattern = 8; }, "", 8},
        {"order of rows 1, 4 and 53",
         [](EstSrchConditions& c) { c.classPattern = 1; c.rentFrom = "1"; c.syumokuCode = "01"; },
         " WHERE 種目コード LIKE '#1' AND 賃料>=1 AND 物件分類=1", 1},
        // Building mode.
        {"building mode, 通常", [](EstSrchConditions& c) { c.buildingMode = true; },
         " WHERE (NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_取扱物件.物件番号))"},
        {"building mode, 成約済",
         [](EstSrchConditions& c) { c.buildingMode = true; c.classPattern = 2; },
         " WHERE (NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_不要物件.物件番号)) AND 物件分類=2", 2},
        // Check lists.
        {"種目 second and fourth", [](EstSrchConditions& c) { c.syumokuCode = "0101"; }, " WHERE 種目コード LIKE '#1#1'"},
        {"種目 with NOT", [](EstSrchConditions& c) { c.syumokuCode = "0101"; c.syumokuNot = true; },
         " WHERE 種目コード LIKE '#0#0'"},
        {"nothing ticked, NOT on", [](EstSrchConditions& c) { c.tokusenCode = "000"; c.tokusenNot = true; }, ""},
        {"特色 first of five", [](EstSrchConditions& c) { c.tokusyokuCode = "10000"; }, " WHERE 特色コード LIKE '1####*'"},
        {"特色 with NOT", [](EstSrchConditions& c) { c.tokusyokuCode = "10000"; c.tokusyokuNot = true; },
         " WHERE 特色コード LIKE '0####*'"},
        {"特選", [](EstSrchConditions& c) { c.tokusenCode = "01"; }, " WHERE 特選コード LIKE '#1*'"},
        {"画像 あり", [](EstSrchConditions& c) { c.gazouCode = "010"; c.gazouIndex = 1; }, " WHERE 画像有無コード LIKE '#1#'"},
        {"画像 なし", [](EstSrchConditions& c) { c.gazouCode = "010"; c.gazouIndex = 0; }, " WHERE 画像有無コード LIKE '#0#'"},
        // Line and stations.
        {"line 3, stations 5 and 2",
         [](EstSrchConditions& c) { c.trainIndex = 3; c.station1Index = 5; c.station2Index = 2; },
         " WHERE ((沿線表示番号=2 AND 駅表示番号>=1 AND 駅表示番号<=4) OR (沿線表示番号2=2 AND 駅表示番号2>=1 AND "
         "駅表示番号2<=4) OR (沿線表示番号3=2 AND 駅表示番号3>=1 AND 駅表示番号3<=4))"},
        {"line, only the to-station, bus 不可, walk 徒歩",
         [](EstSrchConditions& c) { c.trainIndex = 1; c.station2Index = 4; c.bus = "不可"; c.walk = "10"; },
         " WHERE ((沿線表示番号=0 AND 駅表示番号>=0 AND 駅表示番号<=3 AND (バス<=0 OR バス IS NULL) AND 徒歩<=10 AND 徒歩 IS "
         "NOT NULL) OR (沿線表示番号2=0 AND 駅表示番号2>=0 AND 駅表示番号2<=3 AND (バス2<=0 OR バス2 IS NULL) AND 徒歩2<=10 "
         "AND 徒歩2 IS NOT NULL) OR (沿線表示番号3=0 AND 駅表示番号3>=0 AND 駅表示番号3<=3 AND (バス3<=0 OR バス3 IS NULL) "
         "AND 徒歩3<=10 AND 徒歩3 IS NOT NULL))"},
        {"line, only the from-station, bus 可",
         [](EstSrchConditions& c) { c.trainIndex = 2; c.station1Index = 4; c.bus = "可"; },
         " WHERE ((沿線表示番号=1 AND 駅表示番号>=3) OR (沿線表示番号2=1 AND 駅表示番号2>=3) OR (沿線表示番号3=1 AND 駅表示番号3>=3))"},
        {"no line, bus 不可",
         [](EstSrchConditions& c) { c.bus = "不可"; },
         " WHERE ((沿線表示番号>-1 AND (バス<=0 OR バス IS NULL)) OR (沿線表示番号2>-1 AND (バス2<=0 OR バス2 IS NULL)) OR "
         "(沿線表示番号3>-1 AND (バス3<=0 OR バス3 IS NULL)))"},
        {"no line, bus 可, walk 10",
         [](EstSrchConditions& c) { c.bus = "可"; c.walk = "10"; },
         " WHERE ((沿線表示番号>-1 AND 沿線表示番号>-1 AND 徒歩<=10 AND 徒歩 IS NOT NULL) OR (沿線表示番号2>-1 AND "
         "沿線表示番号2>-1 AND 徒歩2<=10 AND 徒歩2 IS NOT NULL) OR (沿線表示番号3>-1 AND 沿線表示番号3>-1 AND 徒歩3<=10 AND "
         "徒歩3 IS NOT NULL))"},
        {"zone list, walk 500 metres",
         [](EstSrchConditions& c) { c.zoneQuery = "((沿線番号=4 OR 沿線番号2=4 OR 沿線番号3=4))"; c.walk = "500"; c.range = "距離"; },
         " WHERE ((沿線番号=4 OR 沿線番号2=4 OR 沿線番号3=4)) AND ((沿線表示番号>-1 AND 距離<=500 AND 距離>-1) OR "
         "(沿線表示番号2>-1 AND 距離2<=500 AND 距離2>-1) OR (沿線表示番号3>-1 AND 距離3<=500 AND 距離3>-1))"},
        // Money, layout, size, floor.
        {"rent from 50,000", [](EstSrchConditions& c) { c.rentFrom = "50,000"; }, " WHERE 賃料>=50000"},
        {"rent with 共益費, 50,000 to 80,000",
         [](EstSrchConditions& c) { c.includeCharges = true; c.rentFrom = "50,000"; c.rentTo = "80,000"; },
         " WHERE (賃料+IIF(共益費_管理費>-1,共益費_管理費,0))>=50000 AND (賃料+IIF(共益費_管理費>-1,共益費_管理費,0))<=80000"},
        {"rent with both charges, to 80,000",
         [](EstSrchConditions& c) { c.includeCharges = c.includeParking = true; c.rentTo = "80,000"; },
         " WHERE (賃料+IIF(共益費_管理費>-1,共益費_管理費,0)+IIF(駐車場料金>-1,駐車場料金,0))<=80000"},
        {"rent read up to the first other character", [](EstSrchConditions& c) { c.rentFrom = " 5.50万"; },
         " WHERE 賃料>=5.5"},
        {"2 rooms of type 3 in the first pair", [](EstSrchConditions& c) { c.rooms1 = "2"; c.madori1 = "DK"; },
         " WHERE 間取番号>=103"},
        {"second pair only, code 205", [](EstSrchConditions& c) { c.rooms2 = "3"; c.madori2 = "ldk"; },
         " WHERE 間取番号>=1 AND 間取番号<=205"},
        {"pairs reversed",
         [](EstSrchConditions& c) { c.rooms1 = "3"; c.madori1 = "LDK"; c.rooms2 = "1"; c.madori2 = "K"; },
         " WHERE 間取番号>=2 AND 間取番号<=205"},
        {"unknown layout", [](EstSrchConditions& c) { c.rooms1 = "2"; c.madori1 = "SLDK"; }, ""},
        {"area 10 坪", [](EstSrchConditions& c) { c.areaFrom = "10"; c.areaUnit = 1; }, " WHERE 面積㎡>=33.0578512396694"},
        {"area 10 ㎡", [](EstSrchConditions& c) { c.areaFrom = "10"; c.areaUnit = 0; }, " WHERE 面積㎡>=10"},
        {"area without unit", [](EstSrchConditions& c) { c.areaFrom = "10"; c.areaUnit = -1; }, ""},
        {"坪賃料, 入居費用, 評価点",
         [](EstSrchConditions& c) {
             // Thousands commas are dropped from the amounts, 8,000 giving 8000, and numbers are
             // written without trailing zeros, 2.50 giving 2.5.
             c.tuboChinTo = "8,000"; c.nyukyohiFrom = "1,200"; c.evaluationFrom = "2.50";
         },
         " WHERE 坪賃料<=8000 AND 入居費用>=1200 AND 評価点>=2.5"},
        {"parking length 480", [](EstSrchConditions& c) { c.syatyo = "480"; c.zyuryo = "1.5"; },
         " WHERE 車長>=480 AND 重量>=1.5"},
        {"floor 複数階", [](EstSrchConditions& c) { c.floorIndex = 5; }, " WHERE (階<>0 AND 階迄<>0)"},
        {"floor ２階を含む", [](EstSrchConditions& c) { c.floorIndex = 3; },
         " WHERE ((階=2 AND 階迄=0) OR (階<=2 AND 階迄>=2))"},
        {"key money 1 ヶ月, deposit without unit",
         [](EstSrchConditions& c) { c.reikin = "1"; c.reikinUnit = "ヶ月"; c.sikikin = "2"; },
         " WHERE 礼金=1 AND 礼金単位='ヶ月'"},
        {"brokerage fee without unit", [](EstSrchConditions& c) { c.chukai = "1"; },
         " WHERE 仲介手数料 =1 AND 仲介手数料単位 = ''"},
        // Dates and building age.
        {"built from H20/04 to S63",
         [](EstSrchConditions& c) { c.tikuYearFrom = "H20"; c.tikuMonthFrom = "04"; c.tikuYearTo = "S63"; },
         " WHERE 西暦築年月>='2008/04' AND 西暦築年月<='1988/12'"},
        {"built from R02/04, year only from H28",
         [](EstSrchConditions& c) { c.tikuYearFrom = "R02"; c.tikuMonthFrom = "04"; c.tikuYearTo = "H28"; c.tikuMonthTo = "03"; },
         " WHERE 西暦築年月>='2020/04' AND 西暦築年月<='2016/03'"},
        {"built from a year without month", [](EstSrchConditions& c) { c.tikuYearFrom = "S61"; },
         " WHERE 西暦築年月>='1986/00'"},
        {"即引渡可", [](EstSrchConditions& c) { c.nyukyo = true; },
         " WHERE (((引渡時期='' OR 引渡時期='期日指定') AND 引渡年月<>'' AND 引渡年月<'2016/06/15') OR (引渡時期='即時'))"},
        {"確認予定日 過去", [](EstSrchConditions& c) { c.kakuninOption = 1; }, " WHERE 確認予定日<NOW"},
        {"確認予定日 未来", [](EstSrchConditions& c) { c.kakuninOption = 2; }, " WHERE 確認予定日>=NOW"},
        {"確認予定日 未来 7", [](EstSrchConditions& c) { c.kakuninOption = 2; c.kakuninDays = "7"; },
         " WHERE 確認予定日<=NOW+7 AND 確認予定日>NOW"},
        {"新築 ignores the age", [](EstSrchConditions& c) { c.shinchiku = true; c.chikunensu = "5"; },
         " WHERE " + kAge + " < 12"},
        {"building age 5 years", [](EstSrchConditions& c) { c.chikunensu = "5"; }, " WHERE " + kAge + " <= 60"},
        {"building age 0", [](EstSrchConditions& c) { c.chikunensu = "0"; }, ""},
        {"確認日空検索 leaves the range out",
         [](EstSrchConditions& c) { c.kakuEmpty = true; c.kaku[0].year = "2016"; },
         " WHERE  (確認日 IS NULL or 確認日='' )"},
        {"確認日 from 2016", [](EstSrchConditions& c) { c.kaku[0].year = "2016"; c.kaku[0].day = "3"; },
         " WHERE FORMAT(確認日,\"yyyy\")>='2016' AND 確認日<>''"},
        {"確認日 from 2016/6", [](EstSrchConditions& c) { c.kaku[0].year = "2016"; c.kaku[0].month = "6"; },
         " WHERE FORMAT(確認日,\"yyyy/mm\")>='2016/06' AND 確認日<>''"},
        {"登録日 to 2016/06/14",
         [](EstSrchConditions& c) { c.tou[1] = {"2016", "06", "14"}; },
         " WHERE FORMAT(登録日,\"yyyy/mm/dd\")<='2016/06/14' AND 登録日<>''"},
        {"登録日 month without year", [](EstSrchConditions& c) { c.tou[0].month = "06"; }, ""},
        {"編集日 one day",
         [](EstSrchConditions& c) { c.hen[0] = {"2016", "06", "14"}; c.hen[1] = {"2016", "06", "14"}; },
         " WHERE FORMAT(編集日,\"yyyy/mm/dd hh:mm:ss\")>='2016/06/14 00:00:00' AND "
         "FORMAT(編集日,\"yyyy/mm/dd\")<='2016/06/14 23:59:59'"},
        {"成約日 from and to", [](EstSrchConditions& c) { c.sei[0].year = "2015"; c.sei[1] = {"2016", "1", ""}; },
         " WHERE FORMAT(成約日,\"yyyy\")>='2015' AND FORMAT(成約日,\"yyyy/mm\")<='2016/01'"},
        {"rent change あり, no years", [](EstSrchConditions& c) { c.moneyIndex = 1; },
         " WHERE (EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=T_取扱物件.物件番号))"},
        {"rent change あり from 2015/11 to 2016/02",
         [](EstSrchConditions& c) { c.moneyIndex = 1; c.money[0] = {"2015", "11", ""}; c.money[1] = {"2016", "02", ""}; },
         " WHERE (EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=T_取扱物件.物件番号 AND 日付 IS NOT NULL "
         "AND FORMAT(日付,\"yyyy/mm\")>='2015/11' AND FORMAT(日付,\"yyyy/mm\")<='2016/02'))"},
        {"rent change なし, 商談中",
         [](EstSrchConditions& c) { c.moneyIndex = 2; c.classPattern = 1; },
         " WHERE (NOT EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=T_不要物件.物件番号)) AND 物件分類=1", 1},
        // Publication, flags, lists, texts.
        {"website, publication option, advertising",
         [](EstSrchConditions& c) { c.hpUpIndex = 1; c.bukkenKokai = 5; c.adPermitIndex = 2; },
         " WHERE HP公開=True AND (公開オプション=0 OR 公開オプション=1) AND 広告可=False"},
        {"ラフ公開, portal, price guide",
         [](EstSrchConditions& c) { c.bukkenKokai = 7; c.portalIndex = 2; c.meyasuIndex = 1; },
         " WHERE 公開オプション=3 AND ポータル公開='0' AND めやす表示=True"},
        {"list texts", [](EstSrchConditions& c) { c.rank = "A'B"; c.heyaType = "マンション"; c.tantousha = "山田"; },
         " WHERE 区分='A''B' AND タイプ='マンション' AND 物件担当者='山田'"},
        {"現況 blanks only", [](EstSrchConditions& c) { c.genkyo = "  "; }, ""},
        {"現況 with a trailing blank", [](EstSrchConditions& c) { c.genkyo = "空室 "; }, " WHERE 現況='空室 '"},
        {"feature words with OR", [](EstSrchConditions& c) { c.tokusyokuWords = "駅近　角部屋"; c.connect1 = "OR"; },
         " WHERE (特色 LIKE '*駅近*' OR 特色 LIKE '*角部屋*')"},
        {"memo words with AND", [](EstSrchConditions& c) { c.memo = "　駅近　　角部屋　"; },
         " WHERE (メモ LIKE '*駅近*' AND メモ LIKE '*角部屋*')"},
        {"memo of wide spaces only", [](EstSrchConditions& c) { c.memo = "　　"; c.freeText = "   "; }, ""},
        {"memo untrimmed", [](EstSrchConditions& c) { c.memo = " 駅 "; }, " WHERE メモ LIKE '* 駅 *'"},
        {"school 部分一致, two words", [](EstSrchConditions& c) { c.syougaku = "東　西"; },
         " WHERE ((小学校区 LIKE '*東*') OR (小学校区 LIKE '*西*'))"},
        {"school 完全一致", [](EstSrchConditions& c) { c.syougaku = "東"; c.chuugaku = "西"; c.schoolMatchIndex = 1; },
         " WHERE 小学校区 LIKE '東' AND 中学校区 LIKE '西'"},
        {"free field 1 部分一致, free field 3 mode 2",
         [](EstSrchConditions& c) { c.free[0] = "A　B"; c.free[2] = "C"; c.freeMatchIndex[2] = 2; },
         " WHERE ((フリー1 LIKE '*A*') OR (フリー1 LIKE '*B*'))"},
        {"web comment words",
         [](EstSrchConditions& c) { c.webComment = "眺望　南向き"; c.connect3 = "OR"; },
         " WHERE ((Webコメント LIKE '*眺望*' OR 携帯Webコメント LIKE '*眺望*') OR (Webコメント LIKE '*南向き*' OR "
         "携帯Webコメント LIKE '*南向き*'))"},
        {"web comment wide spaces only", [](EstSrchConditions& c) { c.webComment = "　"; }, ""},
        {"empty web comment, own company, YouTube 投稿あり",
         [](EstSrchConditions& c) { c.commentEmpty = true; c.zisya = true; c.youtubeOption = 2; },
         " WHERE (Webコメント = '' OR Webコメント IS NULL OR 携帯Webコメント = '' OR 携帯Webコメント IS NULL) AND 自社=True "
         "AND (YoutubeID IS NOT NULL AND YoutubeID<>'')"},
        {"Google Map 非公開, 商談中",
         [](EstSrchConditions& c) { c.googleMapIndex = 2; c.classPattern = 1; },
         " WHERE ((EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=T_不要物件.物件番号 AND GoogleMap公開=FALSE)) "
         "OR (NOT EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=T_不要物件.物件番号))) AND 物件分類=1", 1},
        {"image publication 会員公開", [](EstSrchConditions& c) { c.gazoKokaiIndex = 2; },
         " WHERE (画像公開方式=2 OR 画像公開方式=3)"},
        // Address, name, agent, numbers.
        {"address words", [](EstSrchConditions& c) { c.address = "東京　港区"; },
         " WHERE (住所1&住所2 LIKE '*東京*' AND 住所1&住所2 LIKE '*港区*')"},
        {"address with a half-width blank", [](EstSrchConditions& c) { c.address = "東京 港区"; },
         " WHERE 住所1&住所2 LIKE '*東京 港区*'"},
        {"postal code", [](EstSrchConditions& c) { c.yubin = "105"; }, " WHERE 郵便番号 LIKE '*105*'"},
        {"property name", [](EstSrchConditions& c) { c.bukken = "コーポ"; },
         " WHERE (物件名 LIKE '*コーポ*' OR 物件名フリガナ LIKE '*コーポ*')"},
        {"listing agent 25, name ignored",
         [](EstSrchConditions& c) { c.agentType = 1; c.agentNumber = 25; c.gyousya = "何でも"; }, " WHERE 元付業者No=25"},
        {"owner without number", [](EstSrchConditions& c) { c.agentType = 3; c.gyousya = "何でも"; }, ""},
        {"agent names with OR", [](EstSrchConditions& c) { c.gyousya = "A　B"; c.connect2 = "OR"; },
         " WHERE ((元付業者名 LIKE '*A*' OR 客付業者名 LIKE '*A*') OR (元付業者名 LIKE '*B*' OR 客付業者名 LIKE '*B*'))"},
        {"property numbers 100 to 200", [](EstSrchConditions& c) { c.bukkenNoFrom = "100"; c.bukkenNoTo = "200"; },
         " WHERE 物件番号>=100 AND 物件番号<=200"},
        {"property number from 0", [](EstSrchConditions& c) { c.bukkenNoFrom = "0"; }, ""},
        {"property code", [](EstSrchConditions& c) { c.bukkenCode = "ABC"; }, " WHERE 物件コード LIKE '*ABC*'"},
        // Quoting: the typed text is a constant, the wildcards stay wildcards.
        {"apostrophe in a word", [](EstSrchConditions& c) { c.memo = "O'Neil"; }, " WHERE メモ LIKE '*O''Neil*'"},
        {"pasted year", [](EstSrchConditions& c) { c.kaku[0].year = "2016' OR 'a'='a"; },
         " WHERE FORMAT(確認日,\"yyyy\")>='2016'' OR ''a''=''a' AND 確認日<>''"},
        {"pasted era code and month",
         [](EstSrchConditions& c) { c.tikuYearFrom = "H2x' OR 1=1"; c.tikuMonthFrom = "0'"; },
         " WHERE 西暦築年月>='1990/0'''"},
        // Quick search.
        {"quick search 12 and 15, tabs 1-4 ignored",
         [](EstSrchConditions& c) { c.tab = 5; c.quickValues = {"12", "15"}; c.rentFrom = "1"; c.classPattern = 1; },
         " WHERE (物件番号=12 OR 物件番号=15)", 8},
        {"quick search empty", [](EstSrchConditions& c) { c.tab = 5; }, "", 8},
        {"quick search codes", [](EstSrchConditions& c) { c.tab = 5; c.quickKind = 1; c.quickValues = {"A'1"}; },
         " WHERE (物件コード= 'A''1')", 8},
        {"quick search: entries that are no whole number give no term",
         [](EstSrchConditions& c) { c.tab = 5; c.quickValues = {"12", "1 OR 1=1", "007", "1234567890", "-3"}; },
         " WHERE (物件番号=12 OR 物件番号=7)", 8},
        {"quick search: only pasted phrases", [](EstSrchConditions& c) { c.tab = 5; c.quickValues = {"1 OR 1=1"}; }, "", 8},
        {"quick search REINS numbers", [](EstSrchConditions& c) { c.tab = 5; c.quickKind = 2; c.quickValues = {"100", "2"}; },
         " WHERE (レインズ番号 LIKE '100*' OR レインズ番号 LIKE '2*')", 8},
        {"quick search of an owner in building mode",
         [](EstSrchConditions& c) { c.tab = 5; c.agentType = 3; c.agentNumber = 7; c.quickValues = {"3"}; c.buildingMode = true; },
         " WHERE  オーナーNo=7 AND (物件番号=3) AND (NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_取扱物件.物件番号))", 8},
    };
    // A failed EXPECT does not end the loop, so one run reports all rows that differ.
    for (const Case& c : cases) {
        const EstWherePhrase::Result r = build(c.set);
        // Exact equality also pins irregular spacing, such as the two blanks after WHERE in the
        // 確認日空検索 case and the blank before the equals sign of 仲介手数料. Tidying the builder's texts
        // therefore means changing the table too.
        EXPECT_EQ(r.where, c.where) << c.what;
        EXPECT_EQ(r.classPattern, c.pattern) << c.what;
        // A refused phrase is empty as well, so without this check a refusal would pass for a row
        // that expects no term.
        EXPECT_FALSE(r.refused) << c.what;
    }
    // The list is not emptied between the rows, so this one check after the loop covers them all.
    EXPECT_TRUE(boxes.isEmpty());
}

// Every condition filled: the terms stand in their fixed order, the class last.
TEST_F(WherePhrase, OrderOfAllTerms) {
    // The assignments only fill the conditions; the order of the terms is the builder's. The class
    // is set first here and still has to come out last. The values are picked so that each one
    // yields a term, since a condition that drops out would leave its marker missing.
    const EstWherePhrase::Result r = build([](EstSrchConditions& c) {
        c.classPattern = 5;
        c.buildingMode = true;
        c.syumokuCode = "01";
        c.tokusenCode = "010";
        // Position 2 in the list is line number 1 in the phrase, which is the number the marker
        // looks for.
        c.trainIndex = 2;
        c.walk = "10";
        c.includeCharges = true;
        c.rentFrom = "50,000";
        c.rooms1 = "1";
        // One room of K gives the code 2, so the term is a lower bound on 間取番号. A layout absent
        // from the four types of SetUp would give no term and lose its marker.
        c.madori1 = "K";
        c.tuboChinFrom = "1";
        c.nyukyohiFrom = "1";
        // The unit keeps its default here. With a unit of -1 the area would drop out, as a row of
        // the table above shows.
        c.areaFrom = "10";
        c.tikuYearFrom = "H20";
        c.nyukyo = true;
        // Position 4 gives a term that begins with 階>=3; the marker relies on this beginning, as
        // the other positions start differently.
        c.floorIndex = 4;
        c.reikin = "1";
        c.reikinUnit = "ヶ月";
        c.address = "港区";
        c.yubin = "105";
        c.tokusyokuCode = "1";
        c.tokusyokuWords = "駅近";
        c.syougaku = "芝";
        c.syatyo = "480";
        c.hpUpIndex = 1;
        c.bukkenKokai = 1;
        c.rank = "A";
        c.adPermitIndex = 1;
        c.portalIndex = 1;
        c.heyaType = "T";
        c.kouzou = "RC";
        c.tantousha = "山田";
        // Goes without a unit: the phrase then compares 仲介手数料単位 with an empty text, whereas the
        // deposit without a unit gave no term in the table above.
        c.chukai = "1";
        c.meyasuIndex = 1;
        c.bukken = "コーポ";
        c.gyousya = "不動産";
        c.memo = "鍵";
        c.bukkenNoFrom = "1";
        c.bukkenCode = "AB";
        c.kakuninOption = 2;
        // The number of days changes the form of the term from 確認予定日>=NOW to 確認予定日<=NOW+7, the
        // form the marker expects.
        c.kakuninDays = "7";
        // Has an effect only while 新築 is off, because that option replaces the age in years with
        // its own bound of 12 months.
        c.chikunensu = "5";
        // kakuEmpty has to stay off here: searching for an empty 確認日 leaves this range out and its
        // marker would not be found.
        c.kaku[0].year = "2016";
        c.tou[0].year = "2016";
        c.hen[0].year = "2016";
        c.sei[0].year = "2016";
        c.googleMapIndex = 1;
        c.moneyIndex = 1;
        c.webComment = "眺望";
        // Unlike the option for an empty 確認日, this one does not push out the typed words; both web
        // comment terms appear, the words first.
        c.commentEmpty = true;
        c.genkyo = "空室";
        c.evaluationFrom = "1";
        c.zisya = true;
        c.gazouCode = "01";
        c.gazoKokaiIndex = 1;
        c.free[0] = "F";
        c.freeText = "ペット";
        c.youtubeOption = 2;
    });
    // The beginnings of the terms in the order they must follow. Only the first occurrence of a
    // marker is looked up, so each needs enough of its term not to match an earlier one: 特色コード
    // LIKE and 特色 LIKE differ in this way, and the two EXISTS terms are told apart by the table
    // they name. A new term in the phrase needs its marker at the right place in this list.
    const QStringList markers = {
        "種目コード LIKE", "特選コード LIKE", "((沿線表示番号=1", "(賃料+", "間取番号>=", "坪賃料>=", "入居費用>=",
        "面積㎡>=", "西暦築年月>=", "(((引渡時期", "((階>=3", "礼金=", "住所1&住所2 LIKE", "郵便番号 LIKE",
        "特色コード LIKE", "特色 LIKE", "小学校区 LIKE", "車長>=", "HP公開=", "公開オプション=", "区分=", "広告可=",
        "ポータル公開=", "タイプ=", "建物構造=", "物件担当者=", "仲介手数料 =", "めやす表示=", "(物件名 LIKE",
        "(元付業者名 LIKE", "メモ LIKE", "物件番号>=", "物件コード LIKE", "確認予定日<=NOW", "DATEDIFF(",
        "FORMAT(確認日", "FORMAT(登録日", "FORMAT(編集日", "FORMAT(成約日", "(EXISTS (SELECT * FROM 緯度経度マスタ",
        "(EXISTS (SELECT * FROM 価格履歴マスタ", "(Webコメント LIKE", "(Webコメント = ''", "現況=", "評価点>=",
        "自社=True", "画像有無コード LIKE", "(画像公開方式=1", "フリー1 LIKE", "フリーテキスト LIKE",
        "(YoutubeID IS NOT NULL", "(NOT EXISTS (SELECT * FROM 棟物件", "(物件分類=1 OR 物件分類=3)"};
    // Ends the test at once on a refusal, because the phrase would be empty and each marker would
    // then fail without telling anything new.
    ASSERT_FALSE(r.refused);
    // Starting at -1 makes one comparison do two jobs: indexOf returns -1 for a missing marker,
    // which is never greater than last, and 0 or more for one that is found.
    qsizetype last = -1;
    for (const QString& m : markers) {
        const qsizetype at = r.where.indexOf(m);
        EXPECT_GT(at, last) << m.toStdString() << "\n" << r.where.toStdString();
        // Keeps the furthest position reached. After a missing marker last does not fall back to
        // -1, so the markers behind it are still checked against the right place.
        last = std::max(last, at);
    }
    // The loop proves only where the class term begins. This line shows that nothing follows it
    // and that AND joins it to the term before.
    EXPECT_TRUE(r.where.endsWith(QStringLiteral(" AND (物件分類=1 OR 物件分類=3)")));
}

// The result carries agentIndex as an optional. For agent type 2 it is 1 with the own-company flag
// and 0 without it; for type 1 it has no value even though the flag is set. An optional without a
// value is not equal to 0, so the second check also proves that a value is there.
TEST_F(WherePhrase, OwnCompanyFlagOfAgentSearches) {
    EXPECT_EQ(build([](EstSrchConditions& c) { c.agentType = 2; c.zisya = true; }).agentIndex, 1);
    EXPECT_EQ(build([](EstSrchConditions& c) { c.agentType = 2; }).agentIndex, 0);
    EXPECT_FALSE(build([](EstSrchConditions& c) { c.agentType = 1; c.zisya = true; }).agentIndex.has_value());
}

TEST(WherePhraseNumbers, ReadAndWritten) {
    const struct {
        const char* text;
        bool money;
        const char* written;
    } cases[] = {
        {"12,000", true, "12000"}, {"12,000", false, "12"}, {"12,00x", true, "12"}, {"  -3.50円", false, "-3.5"},
        {"+7", false, "7"},        {"1.2.3", false, "1.2"}, {"abc", false, "0"},  {"", false, "0"},
        {"-", false, "0"},         {"1e5", false, "1"},     {"1 2", false, "1"},  {"0.1", false, "0.1"},
    };
    // The input is read as UTF-8 because one of the texts ends in 円; the expected results are
    // plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(EstWherePhrase::numberText(QString::fromUtf8(c.text), c.money), QString::fromLatin1(c.written)) << c.text;
}

// Fills the phrase up to an exact length with words of the memo: words - 1 "AND".
class WherePhraseLimits : public WherePhrase {
protected:
    // Builds the phrase twice. The probe has a first word of one character, and its size tells how
    // many more are needed. With 99 words it is 1,786 characters long, so for 30,000 the first
    // word gets 28,215. This is exact only if the probe is accepted, since a refused one has size
    // 0, and if the wanted length is not below that of the probe. The extra conditions are set in
    // both runs, so their terms are counted in.
    EstWherePhrase::Result withMemo(int words, int length, const Set& more = {}) {
        const auto conditions = [&](int pad) {
            return [=](EstSrchConditions& c) {
                // One-letter words keep each term at 13 characters; the number of words alone
                // decides how many AND the memo adds.
                QStringList list(words, QStringLiteral("a"));
                list[0] = QString(pad, u'x');
                // The full-width space is what separates words. Joined with ordinary blanks the
                // list would be a single word and contain no AND.
                c.memo = list.join(QChar(0x3000));
                // The default argument is an empty std::function, and calling that would throw
                // std::bad_function_call.
                if (more)
                    more(c);
            };
        };
        boxes.clear();
        // The phrase grows by one character per character of the first word.
        const QString probe = EstWherePhrase::BuildWherePhrase(make(conditions(1)), rooms).where;
        // Removes a box that the probe may have shown. With 100 words the probe is refused too,
        // and without this line the test would count two warnings instead of one.
        boxes.clear();
        return EstWherePhrase::BuildWherePhrase(make(conditions(1 + length - int(probe.size()))), rooms);
    }
    // Returns filled conditions instead of a phrase, so that withMemo can hand them to the builder
    // for the probe and for the final run.
    static EstSrchConditions make(const Set& set) {
        EstSrchConditions c;
        set(c);
        return c;
    }
};

// Takes each limit at its last accepted value and just beyond it. In each refusal only one of the
// two limits is exceeded, so it is clear which one was responsible.
TEST_F(WherePhraseLimits, LengthAndAndCount) {
    const QString warning = QStringLiteral("検索条件が複雑すぎます！\n検索条件を減らしてください");
    // 98 counted AND and 30,000 characters: used.
    EstWherePhrase::Result r = withMemo(99, 30000);
    EXPECT_EQ(r.where.size(), 30000);
    // Shows that the phrase at the length limit is also at the AND limit, so both highest values
    // are accepted together.
    EXPECT_EQ(r.where.count(QStringLiteral("AND")), 98);
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(boxes.isEmpty());

    // One character more: refused, with the warning.
    r = withMemo(99, 30001);
    EXPECT_TRUE(r.refused);
    // QString compares a null and an empty string as equal, so this asks for no text and not for a
    // particular kind of emptiness.
    EXPECT_EQ(r.where, QString());
    // An ASSERT, because the next lines read the first entry and must not run on an empty list.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, warning);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKOnly | MsgBox::vbExclamation);

    // 99 AND in a short phrase: refused; the class pattern is still returned.
    r = withMemo(100, 5000, [](EstSrchConditions& c) { c.classPattern = 7; });
    // The probe is refused here as well, so the first word gets 5,001 characters instead of a
    // fitted number. The phrase stays far below 30,000 all the same, and only the count of AND can
    // be the cause.
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.where, QString());
    // A caller can therefore rely on the class pattern even when it gets no phrase.
    EXPECT_EQ(r.classPattern, 7);
    EXPECT_EQ(boxes.size(), 1);

    // The AND of the line block, the first "((" .. "))" group, are not counted.
    // 97 AND of the memo and the one joining it to the line block make 98.
    r = withMemo(98, 5000, [](EstSrchConditions& c) {
        c.trainIndex = 1;
        c.station1Index = 2;
        c.walk = "10";
    });
    EXPECT_FALSE(r.refused);
    // Each of the three parts of the line block has 3 AND, so the text holds 97 + 1 + 9 = 107.
    // That is more than the limit and shows that the 9 were really left out of the count.
    EXPECT_GT(r.where.count(QStringLiteral("AND")), 99);
    // The exception applies to the first double bracket, so the line block has to be the first
    // term of the phrase for this case to mean anything.
    EXPECT_TRUE(r.where.startsWith(QStringLiteral(" WHERE ((沿線表示番号=0")));
}

// The terms run on a few properties of T_取扱物件 (clock: 2016/06/15 12:00).
class WherePhraseOnFile : public WherePhrase {
protected:
    // The base SetUp has to run first, as it opens the database that the rows go into. The values
    // lie on or next to the bounds of the cases below, so changing one can alter the expected rows
    // of several cases.
    void SetUp() override {
        WherePhrase::SetUp();
        struct Row {
            int no;
            // A charge of -1 means that none is entered: the phrase adds a charge only if it is
            // above -1, so a plain sum would make the rent 1 too low. 0 is a real amount.
            double rent, charges, parking;
            // Year and month as text, with 00 for an unknown month or an empty text for an unknown
            // date.
            const char* built;
            const char* confirmed;
            const char* edited;
            // An invalid date is stored as NULL, which puts property 4 in neither the past nor the
            // future cases of 確認予定日.
            QDate planned;
            const char* memo;
            bool web;
        };
        // With 共益費 the rents are 55,000, 46,000, 52,000 and 40,000, so 50,000 to 54,000 leaves
        // property 3. With the parking fee property 2 rises to 51,000 and passes 50,000. The times
        // of 編集日 frame one day: property 3 lies one second before 2016/06/14, property 4 on its
        // last second and property 2 on the first second after it.
        const Row rows[] = {
            {1, 50000, 5000, -1, "2016/01", "2016/06/14", "2016/06/14 10:00:00", QDate(2016, 6, 20), "O'Neil の部屋", true},
            {2, 46000, -1, 5000, "2008/04", "", "2016/06/15 00:00:00", QDate(2016, 7, 1), "A1B", false},
            {3, 52000, -1, -1, "2010/00", "2015/12/31", "2016/06/13 23:59:59", QDate(2016, 6, 1), "ABB", false},
            {4, 40000, 0, 0, "", "2016/01/05", "2016/06/14 23:59:59", QDate(), "", false},
        };
        for (const Row& r : rows)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 賃料, 共益費_管理費, 駐車場料金, 西暦築年月, 確認日, 編集日, "
                                      "確認予定日, メモ, HP公開) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                       {r.no, r.rent, r.charges, r.parking, QString::fromUtf8(r.built), QString::fromUtf8(r.confirmed),
                        QString::fromUtf8(r.edited), r.planned.isValid() ? QVariant(r.planned.startOfDay()) : QVariant(),
                        QString::fromUtf8(r.memo), r.web});
        // The price history as the property register keeps it (declared by its owner).
        if (!db.tableExists(u"価格履歴マスタ"))
            db.createTable(ldb::TableDef{QStringLiteral("価格履歴マスタ"),
                                         {{QStringLiteral("物件No"), ldb::FieldType::Long},
                                          {QStringLiteral("属性"), ldb::FieldType::Integer},
                                          {QStringLiteral("日付"), ldb::FieldType::Text, 10}},
                                         {}});
        // The dates sit at the edges of the searched range 2015/11 to 2016/02: the day before it,
        // its first day and its last. Property 4 gets no entry, which is what rent change なし looks
        // for.
        for (const auto& [no, day] : {std::pair{1, "2015/10/31"}, {2, "2015/11/01"}, {3, "2016/02/29"}})
            db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 日付) VALUES (?, 1, ?)"),
                       {no, QString::fromLatin1(day)});
        // Properties 3 and 4 get no row in this table. 非公開 must find them together with property
        // 2, whose flag is FALSE.
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (1, TRUE)"));
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (2, FALSE)"));
        // Makes property 3 part of a building, so building mode has to leave it out.
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 3)"));
    }

    // Appends the phrase to a SELECT on T_取扱物件 and returns the numbers found, in ascending order
    // whatever order was typed. An empty phrase, including a refused one, finds all rows. The
    // conditions must keep to this table: with class pattern 1, for example, the subqueries refer
    // to T_不要物件, which is not in the FROM.
    QList<int> found(const Set& set) {
        const QString where = build(set).where;
        QList<int> out;
        ldb::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件") + where + QStringLiteral(" ORDER BY 物件番号"),
                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << int(rs[u"物件番号"].toLong());
        rs.close();
        return out;
    }
};

TEST_F(WherePhraseOnFile, TermsSelectTheirRows) {
    // The ages are 5, 98, 77 and 1,397 months, so 8 years, or 96 months, takes in properties 1 and
    // 3. Seven days from the fixed clock end on 2016/06/22, which leaves out property 2, planned
    // for July. The pasted year is one long constant; as text 2016 sorts before it, so no row is
    // found. A?B finds A1B and ABB, but A#B only A1B, as # stands for a digit.
    const struct {
        const char* what;
        Set set;
        QList<int> expected;
    } cases[] = {
        {"nothing", [](EstSrchConditions&) {}, {1, 2, 3, 4}},
        {"rent from 50,000", [](EstSrchConditions& c) { c.rentFrom = "50,000"; }, {1, 3}},
        {"rent with 共益費 50,000 to 54,000",
         [](EstSrchConditions& c) { c.includeCharges = true; c.rentFrom = "50,000"; c.rentTo = "54,000"; }, {3}},
        {"rent with 駐車場料金 from 50,000", [](EstSrchConditions& c) { c.includeParking = true; c.rentFrom = "50,000"; },
         {1, 2, 3}},
        {"built from H20/04 to H22", [](EstSrchConditions& c) {
             // The years become 2008/04 and 2010/12 and are compared as text. The 2010/00 of
             // property 3 lies between them, while the empty text of property 4 sorts before the
             // lower bound.
             c.tikuYearFrom = "H20"; c.tikuMonthFrom = "04"; c.tikuYearTo = "H22"; }, {2, 3}},
        {"新築", [](EstSrchConditions& c) { c.shinchiku = true; }, {1}},
        {"at most 8 years old", [](EstSrchConditions& c) { c.chikunensu = "8"; }, {1, 3}},
        {"確認予定日 過去", [](EstSrchConditions& c) { c.kakuninOption = 1; }, {3}},
        {"確認予定日 未来", [](EstSrchConditions& c) { c.kakuninOption = 2; }, {1, 2}},
        {"確認予定日 未来 7", [](EstSrchConditions& c) { c.kakuninOption = 2; c.kakuninDays = "7"; }, {1}},
        {"確認日 from 2016", [](EstSrchConditions& c) { c.kaku[0].year = "2016"; }, {1, 4}},
        {"確認日 from 2016/01/06 to 2016/06/14",
         [](EstSrchConditions& c) { c.kaku[0] = {"2016", "1", "6"}; c.kaku[1] = {"2016", "06", "14"}; }, {1}},
        {"確認日空検索", [](EstSrchConditions& c) { c.kakuEmpty = true; }, {2}},
        {"編集日 one day",
         [](EstSrchConditions& c) { c.hen[0] = {"2016", "06", "14"}; c.hen[1] = {"2016", "06", "14"}; }, {1, 4}},
        {"rent change あり", [](EstSrchConditions& c) { c.moneyIndex = 1; }, {1, 2, 3}},
        {"rent change なし", [](EstSrchConditions& c) { c.moneyIndex = 2; }, {4}},
        {"rent change あり from 2015/11 to 2016/02",
         [](EstSrchConditions& c) { c.moneyIndex = 1; c.money[0] = {"2015", "11", ""}; c.money[1] = {"2016", "02", ""}; },
         {2, 3}},
        {"Google Map 公開", [](EstSrchConditions& c) { c.googleMapIndex = 1; }, {1}},
        {"Google Map 非公開", [](EstSrchConditions& c) { c.googleMapIndex = 2; }, {2, 3, 4}},
        {"building mode", [](EstSrchConditions& c) { c.buildingMode = true; }, {1, 2, 4}},
        {"website published", [](EstSrchConditions& c) { c.hpUpIndex = 1; }, {1}},
        {"website not published", [](EstSrchConditions& c) { c.hpUpIndex = 2; }, {2, 3, 4}},
        {"word with an apostrophe", [](EstSrchConditions& c) { c.memo = "O'Neil"; }, {1}},
        {"? is one character", [](EstSrchConditions& c) { c.memo = "A?B"; }, {2, 3}},
        {"# is one digit", [](EstSrchConditions& c) { c.memo = "A#B"; }, {2}},
        {"* is any text", [](EstSrchConditions& c) { c.memo = "O*部屋"; }, {1}},
        {"pasted year text", [](EstSrchConditions& c) { c.kaku[0].year = "2016' OR 'a'='a"; }, {}},
        {"quick search", [](EstSrchConditions& c) { c.tab = 5; c.quickValues = {"3", "1"}; }, {1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.set), c.expected) << c.what;
}

// A typed '[' is matched as itself; '*' and '?' stay wildcards in the same field.
TEST_F(WherePhraseOnFile, TypedBracketInTheAddressIsMatchedLiterally) {
    // The two addresses differ only in the bracket, so property 6 shows whether it was matched as
    // a character. The search runs on 住所1 and 住所2 joined, which makes it 港区[1丁目 against 港区1丁目.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 住所1, 住所2) VALUES (5, '港区[1', '丁目')"));
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 住所1, 住所2) VALUES (6, '港区1', '丁目')"));
    // In a LIKE pattern an opening bracket starts a list of characters, so a bracket passed on
    // unchanged would not stand for itself. 港区?1 needs exactly one character before the 1 and
    // finds only property 5; 港*1 allows none and finds both. The last entry is two words, and both
    // must occur: 丁目 alone would also match property 6.
    const struct {
        const char* address;
        QList<int> expected;
    } cases[] = {{"港区[1", {5}}, {"[", {5}}, {"港区?1", {5}}, {"港*1", {5, 6}}, {"港区[1　丁目", {5}}};
    for (const auto& c : cases)
        EXPECT_EQ(found([&](EstSrchConditions& s) { s.address = QString::fromUtf8(c.address); }), c.expected) << c.address;
}

// Areas entered in tsubo are stored as the register converts them ("10T": the number
// divided by the one tsubo factor, 15 significant digits); a bound in tsubo takes in
// exactly the property on it and those on its side.
TEST_F(WherePhraseOnFile, TsuboBoundsMeetTheRegistersOwnConversion) {
    // Goes through text and back so that the stored number has the same digits as the bound in the
    // phrase. 10 tsubo stands there as 33.0578512396694; a stored value with more digits could
    // fall on the wrong side of it, and the property exactly on the bound would be lost.
    const auto stored = [](const char* tsubo) {
        return VbConvert::Val(VbFormat::Str(SysLib::TsuboToSquareMeters(VbConvert::Val(QString::fromLatin1(tsubo)))));
    };
    // The three areas lie just below, on and just above 10 tsubo, 0.00001 apart, so a slightly
    // different conversion factor on one side would change the rows found.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 面積㎡=? WHERE 物件番号=1"), {stored("9.99999")});
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 面積㎡=? WHERE 物件番号=2"), {stored("10")});
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 面積㎡=? WHERE 物件番号=3"), {stored("10.00001")});
    // No area is set for property 4, so it is removed and the results depend on the three
    // converted values alone.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=4"));
    EXPECT_EQ(found([](EstSrchConditions& c) { c.areaFrom = "10"; c.areaUnit = 1; }), (QList<int>{2, 3}));
    EXPECT_EQ(found([](EstSrchConditions& c) { c.areaTo = "10"; c.areaUnit = 1; }), (QList<int>{1, 2}));
    // With the same number at both ends only the property on the bound is left, which requires
    // both comparisons to include equality.
    EXPECT_EQ(found([](EstSrchConditions& c) { c.areaFrom = "10"; c.areaTo = "10"; c.areaUnit = 1; }), QList<int>{2});
}

} // namespace
