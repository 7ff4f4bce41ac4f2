// The easy setting (the generated set, repeatable, all or nothing) and the bulk run
// (refusals, classes, unchanged rows, negative totals, station points with empty
// captions, cancel, failures, the progress divisor).
#include "EvaluationWindowFixture.h"

#include <QApplication>
#include <QTimer>

#include "core/dialogs/dProgressBox.h"
#include "support/ForcedFailure.h"

namespace {

// Seeds master rows for lines, stations, floor plans, features, directions and school districts,
// plus one keyword and one range condition. The two conditions are there to be replaced, or to
// survive when the setting is cancelled or fails.
class EasySettingTest : public EvaluationWindowTest {
public:
    void SetUp() override {
        EvaluationWindowTest::SetUp();
        addLine(3, QStringLiteral("山手線"));
        addStation(3, 12, QStringLiteral("渋谷"));
        db.execute(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (9,'1LDK',9)"));
        // The first argument is the property kind: one feature belongs to kind 0 and one to kind
        // 2, which the test of the default set reads back as two separate rows.
        addFeature(0, 0, QStringLiteral("角部屋"));
        addFeature(2, 0, QStringLiteral("屋根付"));
        addRank(8, 9, QStringLiteral("北北東"));
        addRank(13, 1, QStringLiteral("第一小"));
        addKeyword(QStringLiteral("駅近"), 5);
        addRange(7, 1, QStringLiteral("40"), false, 3);
    }
    // 評価ID is left out, so two runs that insert the same conditions under different ids still
    // compare equal.
    QStringList stored() {
        return rows(QStringLiteral("SELECT 評価タイプ,物件種別,評価カテゴリ,評価名称,評価点,評価対象,評価条件,評価範囲,優先順位,番号 "
                                   "FROM 評価条件マスタ ORDER BY 評価タイプ,評価カテゴリ,物件種別,評価名称,番号"));
    }
    // Returns the points of matching item conditions joined by commas, so a duplicated condition
    // would show as "8,8" and an absent one as an empty string. The name is spliced into the SQL
    // and must not hold a single quote.
    QString points(int category, const QString& name) {
        return rows(QStringLiteral("SELECT 評価点 FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価カテゴリ=")
                    + QString::number(category) + QStringLiteral(" AND 評価名称='") + name + QLatin1Char('\''))
            .join(QLatin1Char(','));
    }
};

TEST_F(EasySettingTest, ReplacesEveryConditionWithTheDefaultSet) {
    auto w = open();
    // A value other than the default, so that the 2 read back further down proves the setting
    // resets the room points too.
    w->room.spin->setValue(7);
    w->sscEasySetting_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("かんたん設定実行確認"));
    // The mask keeps the icon bits of the button value and drops the bits that say which buttons
    // are offered.
    EXPECT_EQ(boxes[0].buttons & 0xF0, MsgBox::vbExclamation);

    // The keyword condition from SetUp is gone and nothing takes its place, since the default set
    // holds no condition of type 3.
    EXPECT_EQ(count(QStringLiteral("評価タイプ=3")), 0);
    EXPECT_EQ(count(QStringLiteral("評価タイプ=2")), 24);
    EXPECT_EQ(count(QStringLiteral("評価タイプ=2 AND 評価カテゴリ=7")), 4);
    // 1 line, 1 station, 10 floor plans, 2 features, 9 directions, 1 school district.
    EXPECT_EQ(count(QStringLiteral("評価タイプ=1")), 24);
    // Floor plans and directions get points by name. The added 1LDK and 北北東 still receive a
    // condition, but with 0 points.
    EXPECT_EQ(points(2, QStringLiteral("LDK")), QStringLiteral("8"));
    EXPECT_EQ(points(2, QStringLiteral("SLDK")), QStringLiteral("9"));
    EXPECT_EQ(points(2, QStringLiteral("1LDK")), QStringLiteral("0"));
    EXPECT_EQ(points(4, QStringLiteral("南")), QStringLiteral("10"));
    EXPECT_EQ(points(4, QStringLiteral("北北東")), QStringLiteral("0"));
    EXPECT_EQ(points(1, QStringLiteral("3-12")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 物件種別,評価点 FROM 評価条件マスタ WHERE 評価カテゴリ=3 ORDER BY 物件種別")),
              (QStringList{"0|1", "2|1"}));
    // Bounds rise from 300 to 900 while points fall from 10 to 2. The closing row, 901 with its
    // range flag set, gives 0 points. Priority and number both run from 1 to 5.
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価条件,評価範囲,評価点,優先順位,番号 FROM 評価条件マスタ WHERE 評価カテゴリ=10 "
                                  "ORDER BY 優先順位")),
              (QStringList{"300|False|10|1|1", "500|False|7|2|2", "700|False|5|3|3", "900|False|2|4|4", "901|True|0|5|5"}));

    // The window shows the new set: every offered category marked for every kind.
    EXPECT_EQ(w->room.box->text(), QStringLiteral("2"));
    // The header is counted in each grid: no keywords give 1 row, and the 24 item conditions give
    // 25.
    EXPECT_EQ(w->VSFlexGrid4->Rows(), 1);
    EXPECT_EQ(w->VSFlexGrid3->Rows(), 5);
    EXPECT_EQ(w->VSFlexGrid2->Rows(), 25);
    for (int k = 0; k < 3; ++k) {
        FlexGrid* g = w->VSFlexGrid1[k];
        // Hidden rows must stay unmarked, because they stand for categories that the kind does not
        // offer.
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(cell(g, r, "対象"), g->RowHidden(r) ? QStringLiteral("□") : QStringLiteral("■")) << k << r;
        EXPECT_EQ(w->ssrAll[k]->text(), QStringLiteral("全解除"));
    }

    // RunEasySetting does the work without asking, so the number of boxes stays at 1. An equal
    // result shows that a second run replaces the set and does not add to it.
    const QStringList once = stored();
    w->RunEasySetting();
    EXPECT_EQ(stored(), once);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(EasySettingTest, CancelOrAFaultHalfWayKeepsTheOldConditions) {
    // Taken before the window opens, since opening itself inserts conditions. The later
    // comparisons therefore use the state after opening, and the last check proves that the two
    // differ.
    const QStringList before = stored();
    auto w = open();
    const QStringList opened = stored();  // the opening added the missing item conditions
    answer = MsgBox::vbCancel;
    w->sscEasySetting_Click();
    EXPECT_EQ(stored(), opened);

    answer = MsgBox::vbOK;
    // The insert of category 9 is made to fail while the new set is being written. Deletions and
    // earlier inserts must both be undone, which is why the old keyword of type 3 is still counted
    // at the end.
    failWritesWhen(db, QStringLiteral("評価条件マスタ"), "INSERT", QStringLiteral("NEW.評価カテゴリ = 9"));
    w->sscEasySetting_Click();
    // The cancelled question, the accepted question and the error message make three boxes.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[2].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[2].prompt.toStdString();
    EXPECT_EQ(stored(), opened);
    EXPECT_EQ(count(QStringLiteral("評価タイプ=3")), 1);
    EXPECT_NE(before, opened);
}

// Properties at a known station, with an old edit date and an update flag of 0, so a rewritten row
// can be told from an untouched one. Line points 2 and station points 5 give 7 wherever both
// categories are marked.
class BulkRunTest : public EvaluationWindowTest {
public:
    void SetUp() override {
        EvaluationWindowTest::SetUp();
        // Empty captions: the line and station rows must still be told apart.
        ConfigSetting.TrainNm.clear();
        // This must follow the base SetUp, which fills both captions.
        ConfigSetting.StationNm.clear();
        addLine(3, QStringLiteral("山手線"));
        addStation(3, 12, QStringLiteral("渋谷"));
        // A line condition is named by the line number and a station condition by line and station
        // number, here "3" and "3-12".
        addItem(0, -1, QStringLiteral("3"), 2);
        addItem(1, -1, QStringLiteral("3-12"), 5);
        addItem(2, -1, QStringLiteral("2LDK"), 1);
        // Large enough to pull the total below zero: 7 - 14 = -7.
        addKeyword(QStringLiteral("難あり"), -14);
        const QVariantMap station{{QStringLiteral("沿線番号"), 3}, {QStringLiteral("駅番号"), 12},
                                  {QStringLiteral("沿線"), QStringLiteral("山手線")}, {QStringLiteral("駅名"), QStringLiteral("渋谷")}};
        const QVariantMap old{{QStringLiteral("編集日"), QStringLiteral("2020/01/01 00:00:00")},
                              {QStringLiteral("物件情報更新"), 0}};
        addProperty(1, 0, join(station, old));
        addProperty(2, 0, join(join(station, old), {{QStringLiteral("メモ"), QStringLiteral("難あり物件")}}));
        addProperty(3, 1, join(old, {{QStringLiteral("評価点"), 0}}));  // no line: unchanged
        // These two differ in 物件分類 alone, so a run with one of the two classes ticked must score
        // one and leave the other.
        addProperty(10, 0, join(station, {{QStringLiteral("物件分類"), 1}}), QStringLiteral("T_不要物件"));
        addProperty(11, 0, join(station, {{QStringLiteral("物件分類"), 2}}), QStringLiteral("T_不要物件"));
    }
    // On a key that both maps hold, the value from b replaces the one from a.
    static QVariantMap join(QVariantMap a, const QVariantMap& b) {
        a.insert(b);
        return a;
    }
    // Marks the line and station rows of kinds 0 and 1.
    void markLineAndStation(fEvaluation& w) {
        for (int k = 0; k < 2; ++k)
            for (int r : {1, 2}) {
                markKind(w, k, r);
            }
    }
    // One string per property in the form number|points|update flag|edit date. A property without
    // an edit date ends in a bare bar, as in "11|0|0|".
    QStringList properties(const QString& table) {
        return rows(QStringLiteral("SELECT 物件番号,評価点,物件情報更新,編集日 FROM ") + table + QStringLiteral(" ORDER BY 物件番号"));
    }
};

// The marks are checked before the classes, so the first click complains about marks although a
// class is ticked. Box 1 starts ticked and has to be cleared to reach the second refusal.
TEST_F(BulkRunTest, RefusesWithoutMarksOrClasses) {
    auto w = open();
    w->sscEvaluation_Click();
    markLineAndStation(*w);
    w->chkBunrui[1]->setValue(0);
    w->sscEvaluation_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("種別毎の評価対象設定を行ってください。"));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("評価点を設定したい物件分類にチェックを入れてください。"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("評価点計算"));
    answer = MsgBox::vbCancel;
    // Box 0 stands for all classes, which changes the wording of the question. Answered with
    // cancel, the run leaves property 1 with its old points and date.
    w->chkBunrui[0]->setValue(1);
    w->sscEvaluation_Click();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("全物件物件に評価点を設定します。\nよろしいですか？"));
    EXPECT_EQ(properties(QStringLiteral("T_取扱物件")).value(0), QStringLiteral("1|0|0|2020/01/01 00:00:00"));
}

TEST_F(BulkRunTest, ScoresTickedClassesAndWritesOnlyChangedPoints) {
    auto w = open();
    markLineAndStation(*w);
    // Box 1 is already ticked, so two classes take part and the question names both. Box 2 matches
    // 物件分類 1: property 10 is scored and property 11, with class 2, is not.
    w->chkBunrui[2]->setValue(1);  // 商談中
    w->sscEvaluation_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("通常、商談中物件に評価点を設定します。\nよろしいですか？"));
    EXPECT_EQ(boxes[0].buttons & 0xF0, MsgBox::vbQuestion);

    // Line 2 + station 5; with the keyword -14 the total -7 is stored as it is.
    EXPECT_EQ(properties(QStringLiteral("T_取扱物件")),
              (QStringList{"1|7|1|2026/06/15 10:00:00", "2|-7|1|2026/06/15 10:00:00", "3|0|0|2020/01/01 00:00:00"}));
    EXPECT_EQ(properties(QStringLiteral("T_不要物件")), (QStringList{"10|7|1|2026/06/15 10:00:00", "11|0|0|"}));
    EXPECT_FALSE(dProgressBox::isLoaded());
    // A property without stored points gets them too.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 評価点=NULL WHERE 物件番号=1"));
    // The run is started without the question. The stored NULL counts as different from the
    // computed 7, so the points are written again.
    w->RunEvaluation();
    EXPECT_EQ(properties(QStringLiteral("T_取扱物件")).value(0), QStringLiteral("1|7|1|2026/06/15 10:00:00"));
    // The calculator gives the same points for the station with the same codes.
    cEvaluation calc;
    // Codes of two digits are enough to mark line and station. With no floor plan mark the
    // calculator arrives at the same 2 + 5 = 7 as the run.
    calc.setEvaluationItemCode({QStringLiteral("11"), QStringLiteral("11"), QString()});
    EXPECT_EQ(calc.SetEvaluationDetails(1, nullptr, false, db), 7);
}

// Both tables would be scored, as the box for all classes is ticked. The cancel during the pass
// over T_取扱物件 must also keep the pass over T_不要物件 from starting.
TEST_F(BulkRunTest, CancelInTheFirstPassSkipsTheSecond) {
    auto w = open();
    markLineAndStation(*w);
    w->chkBunrui[0]->setValue(1);
    // The timer fires when the run handles pending events, which is the moment at which the
    // progress box exists. Capturing w by reference holds because the click handler is still on
    // the stack then.
    QTimer::singleShot(0, [&w] {
        // Closing is refused while the run is in hand; the cancel button ends it.
        w->close();
        EXPECT_TRUE(w->isVisible());
        if (auto* cancel = dProgressBox::instance().findChild<QPushButton*>(QStringLiteral("pbCancel")))
            cancel->click();
    });
    // The window must be visible before the run, or the check inside the timer would say nothing
    // about the refused close.
    w->show();
    w->sscEvaluation_Click();
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_EQ(properties(QStringLiteral("T_不要物件")), (QStringList{"10|0|0|", "11|0|0|"}));
    // At most one property may have been scored before the cancel was noticed; the exact moment is
    // left open.
    EXPECT_LE(properties(QStringLiteral("T_取扱物件")).filter(QStringLiteral("2026/06/15")).size(), 1);
    EXPECT_EQ(boxes.size(), 1);
}

// Property 4 has a matching floor plan but a NULL room count, and error 94 is Visual Basic's
// invalid use of Null. Properties 1 and 2 come earlier and keep their new points, so the run is
// not one transaction. The second table is not reached.
TEST_F(BulkRunTest, AValueThatDoesNotConvertEndsTheRunKeepingWhatWasScored) {
    addProperty(4, 0, {{QStringLiteral("間取"), QStringLiteral("2LDK")}, {QStringLiteral("部屋数"), QVariant()}});
    auto w = open();
    markLineAndStation(*w);
    markKind(*w, 0, 3);  // 間取
    w->sscEvaluation_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("評価点計算"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber：94"))) << boxes[1].prompt.toStdString();
    EXPECT_FALSE(dProgressBox::isLoaded());
    const QStringList stored = properties(QStringLiteral("T_取扱物件"));
    EXPECT_EQ(stored.value(0), QStringLiteral("1|7|1|2026/06/15 10:00:00"));
    EXPECT_EQ(stored.value(1), QStringLiteral("2|-7|1|2026/06/15 10:00:00"));
    EXPECT_EQ(properties(QStringLiteral("T_不要物件")).value(0), QStringLiteral("10|0|0|"));
}

// The feature code sets the first two features, whose names join to "バストイレ別". "ストイ" matches across
// the seam for 3 and "バス" gives 1, while 風呂 is not set and the 50 belongs to kind 1. The keyword 駅
// is stored twice and counts twice, 2 + 2. Full-width ａｂｃ does not match the plain abc in the
// memo. The total is 3 + 1 + 4 = 8.
TEST_F(BulkRunTest, FeaturesMatchAcrossTheJoinAndEveryKeywordRowCounts) {
    addFeature(0, 0, QStringLiteral("バス"));
    addFeature(0, 1, QStringLiteral("トイレ別"));
    addFeature(0, 2, QStringLiteral("風呂"));
    addItem(3, 0, QStringLiteral("ストイ"), 3);
    addItem(3, 0, QStringLiteral("バス"), 1);
    addItem(3, 0, QStringLiteral("風呂"), 5);
    addItem(3, 1, QStringLiteral("トイレ別"), 50);
    addKeyword(QStringLiteral("駅"), 2);
    addKeyword(QStringLiteral("駅"), 2);
    addKeyword(QStringLiteral("ａｂｃ"), 9);
    addProperty(5, 0, {{QStringLiteral("特色コード"), QStringLiteral("11") + QString(198, QLatin1Char('0'))},
                       {QStringLiteral("メモ"), QStringLiteral("駅近abc")}});
    auto w = open();
    markKind(*w, 0, 4);  // 特色
    w->sscEvaluation_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価点 FROM T_取扱物件 WHERE 物件番号=5")), QStringList{"8"});
    // Without any marked category of its kind only the keywords count.
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価点 FROM T_取扱物件 WHERE 物件番号=3")), QStringList{"0"});
}

// The divisor is the smallest that brings rows / divisor down to 32767 or less: 65535 / 2 = 32767
// still fits, while 65536 / 2 = 32768 does not and needs 3. No rows give 1, so the caller can
// divide by the result.
TEST(BulkRunDivisor, KeepsTheProgressMaximumWithinSixteenBits) {
    const struct {
        qint64 rows;
        int divisor;
    } cases[] = {{0, 1}, {1, 1}, {32767, 1}, {32768, 2}, {65535, 2}, {65536, 3}, {70000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(fEvaluation::ProgressDivisor(c.rows), c.divisor) << c.rows;
    EXPECT_EQ(70000 / fEvaluation::ProgressDivisor(70000), 23333);
}

} // namespace
