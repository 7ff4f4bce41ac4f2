// The consumption-tax change: the amount operations, the move-in costs, the misc costs
// and the run over the chosen properties.
#include <gtest/gtest.h>

#include <QFile>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/ParkingCostRecalc.h"
#include "core/syslib/SysLib_numbers.h"
#include "datamaint/tax/TaxChangeRun.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

using namespace Qt::StringLiterals;
using namespace TaxChange;

namespace {

// The old factor comes first, the new one second: an amount is divided by 1.05 and multiplied by
// 1.08.
const Factors k105to108{1.05, 1.08};

// The amount without tax is rounded first, then the new amount. 5000 / 1.05 gives 4762, and 4762 *
// 1.08 = 5142.96 gives 5143. The halves show the rounding to even: 16 / 1.08 gives 15, 15 * 1.1 =
// 16.5 becomes 16, and 81 gives 75, then 82.5, then 82.
TEST(TaxChangeAmounts, ConvertTaxAmountRoundsTwiceHalvesToEven) {
    const struct {
        double oldFactor, newFactor;
        qint32 amount, expected;
    } cases[] = {{1.05, 1.08, 10500, 10800}, {1.05, 1.08, 21, 22},       {1.08, 1.1, 16, 16},
                 {1.08, 1.1, 81, 82},        {1.05, 1.08, 105000, 108000}, {1.05, 1.08, 5000, 5143}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTaxAmount(c.amount, {c.oldFactor, c.newFactor}), c.expected) << c.amount;
}

TEST(TaxChangeAmounts, ConvertTaxUnroundedKeepsTheProduct) {
    // Seventeen digits bring out the binary remainder of the product. With fewer digits the text
    // would read 32400 and could not be told from a rounded result.
    EXPECT_EQ(QString::number(ConvertTaxUnrounded(31500, k105to108), 'g', 17), u"32400.000000000004"_s);
}

TEST(TaxChangeAmounts, RoundToLengthRoundsAndCutsOnlyLongTexts) {
    // 12345.5 and 12344.5 both go to the even neighbour, 12346 and 12344. Fifteen digits pass
    // unchanged; the text of 16 digits is the one that is cut, to the 16 characters
    // 1.23456789012346.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"12345.5", 12346}, {"12344.5", 12344}, {"-3", -3}, {"0", 0}, {"123456789012345", 123456789012345},
                 {"1234567890123456", 1.23456789012346}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToLength(QString::fromUtf8(c.text), 16), c.expected) << c.text;
}

// The program's one exact factor, so the tax run stores the tsubo price the register
// shows, and exact figures stay exact (60,500 over 20 ㎡ is 10,000 a tsubo).
TEST(TaxChangeAmounts, TsuboPriceTakesTheSharedFactor) {
    // 60500 over 20 is 3025 a square metre, and times 400/121 that is exactly 10000. The
    // comparison allows no tolerance, so a rounded factor such as 3.3058 would fail. An area of 0
    // gives 0 instead of a division by zero.
    const struct {
        double amount, area, expected;
    } cases[] = {{60500, 20, 10000}, {302500, 10, 100000}, {30250, 100, 1000}, {0, 20, 0}, {60500, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalcTsuboPrice(c.amount, c.area), c.expected) << c.amount << " " << c.area;
        // The register's text is compared for positive prices alone; what it shows for a price of
        // 0 is not fixed here.
        if (c.expected > 0)
            EXPECT_EQ(SysLib::GetTsuboPriceText(QString::number(c.amount), QString::number(c.area)),
                      QStringLiteral("\\") + VbFormat::grouped(c.expected));
    }
}

TEST(TaxChangeAmounts, FactorsThatAreNotPositiveRaise) {
    // The bad text stands once in the old and once in the new place, so both are checked. A zero
    // and a text that is no number are refused alike.
    EXPECT_THROW(Factors::fromTexts(u"0"_s, u"1.1"_s), std::exception);
    EXPECT_THROW(Factors::fromTexts(u"1.08"_s, u"abc"_s), std::exception);
    EXPECT_DOUBLE_EQ(Factors::fromTexts(u"1.08"_s, u"1.1"_s).newFactor, 1.1);
}

// Gives each test an opened main database, a fixed clock and known settings. Tests change single
// settings on top, and store their rows through the helpers below.
class TaxChangeDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are a global object shared with other tests, so they are copied before the
        // first change and put back in TearDown.
        saved = ConfigSetting;
        // The fixed time makes the edit stamp of a run predictable: 2026/06/14 10:00:00.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ConfigSetting.ExciseTax = u"1.08"_s;
        ConfigSetting.Brokerage = 100;
        ConfigSetting.KouzyoMode = 1;
        ConfigSetting.SyohiyouMode = 0;
        ConfigSetting.ParkingMode = 0;
        ConfigSetting.EvaluationFunction = 0;
    }
    void TearDown() override {
        // The forced failures are removed while the database is still open, so this has to come
        // before it is closed.
        clearForcedFailures(db);
        mShellKt::CloseObjects(db);
        Clock::setFixed({});
        ConfigSetting = saved;
    }
    // A property of kind and class with further columns.
    void property(int no, int kind, const QString& columns = {}, const QVariantList& values = {}, int bunrui = 0) {
        // Columns and values must match in number and order, because one placeholder is added for
        // each value. A bunrui of 0 stores into T_取扱物件, any other into T_不要物件. The old edit date
        // and the cleared update flag let a test see whether a run has touched the row.
        QVariantList all{no, kind, bunrui};
        all << values;
        QString marks = u"?, ?, ?, '2026/01/01 00:00:00', False"_s;
        for (int i = 0; i < values.size(); ++i)
            marks += u", ?"_s;
        db.execute(u"INSERT INTO "_s + (bunrui == 0 ? u"T_取扱物件"_s : u"T_不要物件"_s)
                       + u" (物件番号, 種別, 物件分類, 編集日, 物件情報更新"_s + (columns.isEmpty() ? QString() : u", "_s + columns)
                       + u") VALUES ("_s + marks + u')',
                   all);
    }
    void misc(int no, int position, const QString& name, double amount, const QString& table = u"T_取扱物件諸費用"_s) {
        // Positions count from 0, while the memo texts written by a run count the same costs from
        // 1.
        db.execute(u"INSERT INTO "_s + table + u" (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, ?, ?, '円')"_s,
                   {no, position, name, amount});
    }
    QString value(int no, const QString& column, const QString& table = u"T_取扱物件"_s) {
        // If no row matches, the result is an empty text, the same as for an empty column.
        return queryRows(db, u"SELECT "_s + column + u" FROM "_s + table + u" WHERE 物件番号="_s + QString::number(no)).value(0);
    }
    // The move-in cost of the stored row through the procedure of its kind.
    std::pair<double, QString> recalc(int no, int kind, const QList<SyohiyouItem>& items = {}) {
        ldb::Recordset row = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号="_s + QString::number(no));
        // The procedure writes its figure into the row being edited. The figure is read from there
        // and the edit is then dropped, so the stored row stays as it was and can be calculated
        // again under other settings.
        row.edit();
        const QString before = kind == 0 ? RecalcNyukyohiResidential(row, items, {1.05, 1.08})
                                         : RecalcNyukyohiBusiness(row, items, {1.05, 1.08});
        const double figure = row[u"入居費用"].toDouble();
        row.cancelUpdate();
        return {figure, before};
    }
    Request request(const QList<qint32>& numbers) {
        // Carries just the numbers and the factors. A test that wants the move-in cost or misc
        // costs included sets those fields itself.
        Request r;
        r.numbers = numbers;
        r.factors = k105to108;
        return r;
    }

    // Members are destroyed in reverse order, so the folder, declared before the database,
    // outlives it.
    TempAppFolder folder;
    ConfigSettingType saved;
    ldb::Database db;
};

TEST_F(TaxChangeDbTest, LoadSyohiyouLeavesGapsEmpty) {
    misc(1, 0, u"清掃費"_s, 10000);
    misc(1, 2, u"鍵交換"_s, 3000);
    const QList<SyohiyouItem> items = LoadSyohiyou(db, 1, 0);
    // The length follows the highest position, not the number of rows: positions 0 and 2 give
    // three entries, the middle one nameless, and a single row at position 5 gives six.
    ASSERT_EQ(items.size(), 3) << "up to the last row's place";
    EXPECT_EQ(items[0].Name, u"清掃費"_s);
    EXPECT_TRUE(items[1].Name.isEmpty());
    EXPECT_EQ(items[2].Amount, 3000);
    misc(2, 5, u"町会費"_s, 500);
    EXPECT_EQ(LoadSyohiyou(db, 2, 0).size(), 6);
    // A property without any misc costs still gets four entries.
    EXPECT_EQ(LoadSyohiyou(db, 3, 0).size(), 4);
}

TEST_F(TaxChangeDbTest, MoveInCostFollowsTheWorkedExamples) {
    ConfigSetting.SyohiyouMode = 1;
    property(1, 0,
             u"賃料, 共益費_管理費, 礼金, 礼金単位, 敷金, 敷金単位, 仲介手数料, 仲介手数料単位, 火災保険料, 駐車場料金, 調整費用, 調整費用単位, 入居費用"_s,
             {80000, 5000, 1, u"ヶ月"_s, 2, u"ヶ月"_s, 1, u"ヶ月"_s, 20000, 10000, 5, u"％"_s, 436000});
    const auto [residential, before] = recalc(1, 0, {{u"a"_s, 15000}});
    // The sum is rent 80000, common fee 5000, key money 80000, deposit 160000, brokerage 80000 *
    // 1.08 = 86400, insurance 20000 and misc cost 15000, less 5 percent of the rent, 4000. That
    // makes 442400; the parking fee of 10000 is not part of it.
    EXPECT_EQ(residential, 442400);
    // The text quotes the cost that was stored, not one calculated with the old factors.
    EXPECT_EQ(before, u"変更前入居費用：436000円"_s);
    ConfigSetting.SyohiyouMode = 0;
    property(2, 1, u"賃料, 敷金, 敷金単位, 仲介手数料, 仲介手数料単位"_s, {110000, 2, u"ヶ月"_s, 1, u"ヶ月"_s});
    // The months count from the rent without tax, 110000 / 1.08, about 101852. Two of them make a
    // deposit of 203704, and one with tax added is a brokerage of 110000. With the rent of 110000
    // the total is 423704.
    EXPECT_EQ(recalc(2, 1).first, 423704);
}

TEST_F(TaxChangeDbTest, MoveInCostDeductionAndRounding) {
    property(1, 0, u"賃料, 調整費用, 調整費用単位"_s, {50000, 2, u"ヶ月"_s});
    property(2, 0, u"賃料, 礼金, 礼金単位, 入居費用"_s, {55555, 0.5, u"ヶ月"_s, QVariant()});
    // The deduction of two months, 100000, exceeds the rent of 50000, and the cost stops at 0
    // instead of going negative. With KouzyoMode 0, checked last, nothing is deducted and 50000
    // remains.
    EXPECT_EQ(recalc(1, 0).first, 0);
    // 55555 plus half a month, 27777.5, is 83332.5. It goes up to 83333, where rounding halves to
    // even would give 83332.
    EXPECT_EQ(recalc(2, 0).first, 83333);
    // A cost that was never stored leaves the place before 円 blank; it is not shown as 0.
    EXPECT_EQ(recalc(2, 0).second, u"変更前入居費用：円"_s);
    ConfigSetting.KouzyoMode = 0;
    EXPECT_EQ(recalc(1, 0).first, 50000);
}

TEST_F(TaxChangeDbTest, ResidentialRowChangesOnlyItsParkingFee) {
    property(1, 0, u"賃料, 共益費_管理費, 駐車場料金, 礼金, 礼金単位"_s, {100000, 5000, 8000, 200000, u"円"_s});
    ExecTaxChange(db, request({1}), nullptr);
    // 8000 / 1.05 rounds to 7619, and 7619 * 1.08 = 8228.52 rounds to 8229.
    EXPECT_EQ(value(1, u"駐車場料金"_s), u"8229"_s);
    EXPECT_EQ(value(1, u"賃料"_s), u"100000"_s);
    EXPECT_EQ(value(1, u"共益費_管理費"_s), u"5000"_s);
    EXPECT_EQ(value(1, u"礼金"_s), u"200000"_s);
    // The note is added with a space in front, even when the memo was empty.
    EXPECT_EQ(value(1, u"メモ"_s), u" 変更前駐車場料金：8000円"_s);
}

TEST_F(TaxChangeDbTest, BusinessAndParkingRowsConvertTheirFees) {
    property(1, 2, u"消費税, 賃料, 共益費_管理費, 礼金, 礼金単位, 敷引_償却, 敷引_償却単位, メモ"_s,
             {false, 10000, 1050, 2, u"ヶ月"_s, 21000, u"円"_s, u"メモ"_s});
    property(2, 1, u"賃料, 面積㎡, 坪賃料"_s, {59400, 20, 9000});
    // A request has one pair of factors for all its properties, so the two rows need two runs.
    ExecTaxChange(db, request({1}), nullptr);
    Request later = request({2});
    later.factors = {1.08, 1.1};
    ExecTaxChange(db, later, nullptr);
    EXPECT_EQ(value(1, u"賃料"_s), u"10000"_s);
    EXPECT_EQ(value(1, u"共益費_管理費"_s), u"1080"_s);
    // The 2 is a number of months, not an amount, and must not be converted. The next column is in
    // yen and goes from 21000 to 21600.
    EXPECT_EQ(value(1, u"礼金"_s), u"2"_s);
    EXPECT_EQ(value(1, u"敷引_償却"_s), u"21600"_s);
    EXPECT_EQ(value(1, u"メモ"_s), u"メモ 変更前共益費_管理費：1050円 変更前敷引_償却：21000円"_s);
    EXPECT_EQ(value(2, u"賃料"_s), u"60500"_s);
    // The tsubo price is worked out anew from the converted rent of 60500. Converting the old 9000
    // would have given 9166.
    EXPECT_EQ(value(2, u"坪賃料"_s), u"10000"_s);  // 60,500 over 20 ㎡, exactly
    EXPECT_EQ(value(2, u"メモ"_s), u" 変更前賃料：59400円 変更前坪賃料：9000円"_s);
}

// The tax change rounds a parking row's half-yen total away from zero, as for the other
// kinds; the bulk recalculation of the parking tax settings keeps halves to even.
TEST_F(TaxChangeDbTest, AParkingMoveInCostOfHalfAYenRoundsUp) {
    // The whole part has to be even for the two roundings to differ: 12344.5 gives 12345 or 12344,
    // while 12345.5 would give 12346 both ways.
    property(1, 2, u"消費税, 賃料"_s, {false, 12344.5});
    Request r = request({1});
    r.nyuukyo = true;
    ExecTaxChange(db, r, nullptr);
    EXPECT_EQ(value(1, u"入居費用"_s), u"12345"_s);
    ParkingCostRecalc::RecalcParkingCosts(db, {true, true}, nullptr);
    EXPECT_EQ(value(1, u"入居費用"_s), u"12344"_s);
}

TEST_F(TaxChangeDbTest, RunStampsTheRowAndMarksItsBuilding) {
    // The row holds no amounts, so nothing is converted and the memo stays empty. The stamp and
    // the mark on building 7, which is linked to it, are expected all the same.
    property(1, 0);
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (7, 0)"_s);
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 1)"_s);
    ExecTaxChange(db, request({1}), nullptr);
    EXPECT_EQ(value(1, u"編集日"_s), u"2026/06/14 10:00:00"_s);
    // Compared with 0 because the flag was stored as False and any other value counts as set.
    EXPECT_NE(value(1, u"物件情報更新"_s), u"0"_s);
    EXPECT_TRUE(value(1, u"メモ"_s).isEmpty());
    EXPECT_EQ(queryRows(db, u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_s).value(0), u"1"_s);
}

TEST_F(TaxChangeDbTest, MiscCostsChangeByTickedNames) {
    property(1, 0);
    property(2, 0, {}, {}, 2);
    misc(1, 0, u"清掃費"_s, 10500);
    misc(1, 1, u"鍵交換"_s, 21000);
    misc(1, 2, u"町会費"_s, 3150);
    misc(2, 0, u"清掃費"_s, 1050, u"T_不要物件諸費用"_s);
    Request r = request({1, 2});
    r.syohiyouNames = {u"清掃費"_s, u"鍵交換"_s, u"町会費"_s};
    // Each place of the code belongs to the name at the same place in the list, so 101 ticks 清掃費
    // and 町会費 and leaves 鍵交換 at 21000.
    r.checkCode = u"101"_s;
    ExecTaxChange(db, r, nullptr);
    EXPECT_EQ(queryRows(db, u"SELECT 諸費用額 FROM T_取扱物件諸費用 WHERE 物件番号=1 ORDER BY 表示順"_s),
              (QStringList{u"10800"_s, u"21000"_s, u"3240"_s}));
    // The numbers in brackets are the positions plus one: positions 0 and 2 appear as (1) and (3).
    EXPECT_EQ(value(1, u"メモ"_s), u" 変更前諸費用(1)10500円 変更前諸費用(3)3150円"_s);
    // Property 2 lies in the other pair of tables; the same run has to reach it there.
    EXPECT_EQ(queryRows(db, u"SELECT 諸費用額 FROM T_不要物件諸費用 WHERE 物件番号=2"_s).value(0), u"1080"_s);
}

TEST_F(TaxChangeDbTest, FailureHalfWayLeavesEveryPropertyAsBefore) {
    // Kind 1 is used because its rent is converted. A residential rent is left alone by a run, and
    // the rows would look unchanged even without a rollback.
    for (int no = 1; no <= 5; ++no)
        property(no, 1, u"賃料"_s, {105000});
    // The write fails at the third of five properties, after two were handled. Had either kept its
    // new rent, 108000 would show up beside 105000 in the query below.
    failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=3"_s);
    EXPECT_THROW(ExecTaxChange(db, request({1, 2, 3, 4, 5}), nullptr), std::exception);
    EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{u"105000"_s});
}

TEST_F(TaxChangeDbTest, BackupIsMadeOncePerDay) {
    const QDate day(2026, 6, 14);
    EXPECT_TRUE(BackupDatabase(day));
    EXPECT_TRUE(QFile::exists(BackupPath(day)));
    EXPECT_TRUE(BackupPath(day).endsWith(u"20260614_taxchange_Q5TavDB.mdb"_s));
    // The second call for the same day finds the copy already there and reports that it made none.
    EXPECT_FALSE(BackupDatabase(day));
}

} // namespace
