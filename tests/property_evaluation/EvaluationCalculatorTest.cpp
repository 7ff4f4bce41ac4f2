// The points of one property: item, feature, range and keyword conditions, the
// rounding of the total, the failure path, and the edit buffer of a row being written.
#include "EvaluationFixture.h"
#include "platform/db/Transaction.h"

#include <functional>

namespace {

using Setup = std::function<void(EvaluationFixture&)>;

// One row of the table below. The conditions function runs inside the test body, because the
// database it fills exists only after the fixture's SetUp, while these rows are built earlier,
// when the suite is registered.
struct CalcCase {
    const char* name;
    QString itemCode;
    std::int16_t roomPoint;
    Setup conditions;
    int kind;
    QVariantMap property;
    double total;
    QStringList lines;  // recorded lines, without the trailing empty element
};

// Builds a 12-place item code with '1' at the given indexes: only({0, 1}) is "110000000000". An
// index has to be 0 to 11. An empty list gives all zeros, which leaves keywords as the only
// conditions that can score, since they count without a place in the code.
QString only(std::initializer_list<int> categories) {
    QString c(12, QLatin1Char('0'));
    for (int i : categories)
        c[i] = QLatin1Char('1');
    return c;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CalcCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

class Calculator : public EvaluationFixture, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(Calculator, ScoresTheProperty) {
    const CalcCase& c = GetParam();
    // These labels open the recorded lines of the line and station items, so LineAndStation relies
    // on them. ConfigSetting is global; the fixture's TearDown puts it back.
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.StationNm = QStringLiteral("駅");
    c.conditions(*this);
    addProperty(101, c.kind, c.property);
    cEvaluation e = evaluator(c.itemCode, c.roomPoint);
    // An exact comparison of doubles works here because the expected totals are whole numbers.
    EXPECT_EQ(evaluate(e, 101), c.total);
    QStringList expected = c.lines;
    // Outline ends with an empty element even when nothing scored, so a case without lines expects
    // a list holding one empty string.
    expected.append(QString());
    EXPECT_EQ(e.Outline(), expected);
    // The failure path also returns 0, so without this check a case that expects 0 could pass on
    // an error.
    EXPECT_TRUE(boxes.isEmpty());
}

const QString kNoFeatures(200, QLatin1Char('0'));

// Cases without notes of their own: FloorPlanWithRoomBonus gives 5 for the plan plus 2 rooms × 3 =
// 11, and "2ldk" loses both the plan's points and the room bonus. In AgeCountsCalendarYears a
// house of 2010/12 is 2026 − 2010 = 16 years old in June 2026, although only 15 full years have
// passed, so "15 or less" fails. NegativeTotalGivesZero raises a total of -4 to 0 while its line
// keeps the -4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Calculator,
    ::testing::Values(
        CalcCase{"FloorPlanWithRoomBonus", only({2}), 3,
                 [](EvaluationFixture& f) { f.addItem(2, -1, QStringLiteral("2LDK"), 5); },
                 0, {{QStringLiteral("間取"), QStringLiteral("2LDK")}, {QStringLiteral("部屋数"), 2}}, 11,
                 {QStringLiteral("間取が「2LDK」と一致します,5"), QStringLiteral("部屋数×1部屋毎の加点,6")}},
        CalcCase{"FloorPlanComparedExactly", only({2}), 3,
                 [](EvaluationFixture& f) { f.addItem(2, -1, QStringLiteral("2ldk"), 5); },
                 0, {{QStringLiteral("間取"), QStringLiteral("2LDK")}, {QStringLiteral("部屋数"), 2}}, 0, {}},
        CalcCase{"ItemNotEvaluatedNeverCounts", only({2}), 3,
                 [](EvaluationFixture& f) { f.addItem(2, -1, QStringLiteral("2LDK"), 5, false); },
                 0, {{QStringLiteral("間取"), QStringLiteral("2LDK")}}, 0, {}},
        CalcCase{"ShortCodeScoresItsCategoriesOnly", QStringLiteral("0010000"), 0,
                 [](EvaluationFixture& f) {
                     // Line number 12 matches this item, but index 0 of the code is '0', so its 7
                     // points are left out. The total is 4 for the plan at index 2 plus 1 for the
                     // keyword. The code has only 7 places, and the room bonus line is recorded
                     // even though it adds 0.
                     f.addItem(0, -1, QStringLiteral("12"), 7);
                     f.addItem(2, -1, QStringLiteral("1K"), 4);
                     f.addKeyword(QStringLiteral("角部屋"), 1);
                 },
                 0,
                 {{QStringLiteral("沿線"), QStringLiteral("中央線")}, {QStringLiteral("沿線番号"), 12},
                  {QStringLiteral("間取"), QStringLiteral("1K")}, {QStringLiteral("メモ"), QStringLiteral("南向き角部屋")}},
                 5, {QStringLiteral("間取が「1K」と一致します,4"), QStringLiteral("部屋数×1部屋毎の加点,0"),
                     QStringLiteral("メモに「角部屋」が含まれています,1")}},
        CalcCase{"LineAndStation", only({0, 1}), 2,
                 [](EvaluationFixture& f) {
                     f.addItem(0, -1, QStringLiteral("12"), 3);
                     f.addItem(1, -1, QStringLiteral("12-4"), 9);
                     f.addItem(1, -1, QStringLiteral("12-3"), 2);
                 },
                 1,
                 {{QStringLiteral("沿線"), QStringLiteral("中央線")}, {QStringLiteral("沿線番号"), 12},
                  {QStringLiteral("駅名"), QStringLiteral("中野")}, {QStringLiteral("駅番号"), 3}},
                 5, {QStringLiteral("沿線が「中央線」と一致します,3"), QStringLiteral("駅が「中野」と一致します,2")}},
        CalcCase{"FirstRangeByPriority", only({7}), 2,
                 [](EvaluationFixture& f) {
                     // Stored in reverse order on purpose of the check: 35 satisfies both bounds,
                     // and rank 1 wins with 5. Taking the first stored range would give 8, adding
                     // both would give 13.
                     f.addRange(7, 2, QStringLiteral("40"), false, 8);
                     f.addRange(7, 1, QStringLiteral("50"), false, 5);
                 },
                 0, {{QStringLiteral("面積㎡"), 35}}, 5, {QStringLiteral("面積が50㎡以下です,5")}},
        CalcCase{"AgeBoundZeroNeverCounts", only({11}), 2,
                 [](EvaluationFixture& f) {
                     // Any age is at least 0, so this bound would win by rank if it were used. It
                     // is skipped, and 2026 − 2010 = 16 meets the second range for 3 points. The
                     // month "00" does not stop the year from being read.
                     f.addRange(11, 1, QStringLiteral("0"), true, 7);
                     f.addRange(11, 2, QStringLiteral("16"), true, 3);
                 },
                 0, {{QStringLiteral("西暦築年月"), QStringLiteral("2010/00")}}, 3,
                 {QStringLiteral("築16年以上です,3")}},
        CalcCase{"AgeCountsCalendarYears", only({11}), 2,
                 [](EvaluationFixture& f) { f.addRange(11, 1, QStringLiteral("15"), false, 4); },
                 0, {{QStringLiteral("西暦築年月"), QStringLiteral("2010/12")}}, 0, {}},
        CalcCase{"WalkAndBusAsStored", only({8, 9, 10}), 2,
                 [](EvaluationFixture& f) {
                     // The walk of 12.5 minutes is compared unrounded and inclusively with the
                     // category 9 bound, which gives 2. Category 8 does not look at the walk, so
                     // its "10 or more" adds nothing, and neither does the "500m" bound against a
                     // distance of 0.
                     f.addRange(8, 1, QStringLiteral("10"), true, 1);
                     f.addRange(9, 1, QStringLiteral("12.5"), false, 2);
                     f.addRange(10, 1, QStringLiteral("500m"), false, 6);
                 },
                 0, {{QStringLiteral("徒歩"), 12.5}, {QStringLiteral("距離"), 0}}, 2,
                 {QStringLiteral("徒歩12.5分以内です,2")}},
        CalcCase{"FullWidthKeywordDoesNotMatch", only({}), 2,
                 [](EvaluationFixture& f) {
                     // The full-width form is a different string from "abc" and adds nothing. The
                     // two equal keywords each count and each leave a line: 2 + 3 = 5.
                     f.addKeyword(QStringLiteral("ａｂｃ"), 10);
                     f.addKeyword(QStringLiteral("abc"), 2);
                     f.addKeyword(QStringLiteral("abc"), 3);
                 },
                 2, {{QStringLiteral("メモ"), QStringLiteral("xxabcxx")}}, 5,
                 {QStringLiteral("メモに「abc」が含まれています,2"), QStringLiteral("メモに「abc」が含まれています,3")}},
        CalcCase{"FeaturesMatchAcrossTheJoin", only({3}), 2,
                 [](EvaluationFixture& f) {
                     // The first two places of the feature code are '1', so the names of kind 0
                     // are joined as バストイレ別. ストイ is found across the seam of the two names, so no
                     // separator may come between them. The feature and the 100-point item of kind
                     // 1 stay out because the property is of kind 0.
                     f.addFeature(0, 0, QStringLiteral("バス"));
                     f.addFeature(0, 1, QStringLiteral("トイレ別"));
                     f.addFeature(1, 0, QStringLiteral("駐車場"));
                     f.addItem(3, 0, QStringLiteral("ストイ"), 4);
                     f.addItem(3, 1, QStringLiteral("ストイ"), 100);
                 },
                 0, {{QStringLiteral("特色コード"), QStringLiteral("11") + QString(198, QLatin1Char('0'))}}, 4,
                 {QStringLiteral("特色に「ストイ」が含まれています,4")}},
        CalcCase{"NoFeaturesSet", only({3}), 2,
                 [](EvaluationFixture& f) {
                     f.addFeature(0, 0, QStringLiteral("バス"));
                     f.addItem(3, 0, QStringLiteral("バス"), 4);
                 },
                 0, {{QStringLiteral("特色コード"), kNoFeatures}}, 0, {}},
        CalcCase{"NegativeTotalGivesZero", only({}), 2,
                 [](EvaluationFixture& f) { f.addKeyword(QStringLiteral("要修繕"), -4); },
                 0, {{QStringLiteral("メモ"), QStringLiteral("要修繕")}}, 0,
                 {QStringLiteral("メモに「要修繕」が含まれています,-4")}},
        CalcCase{"HalvesRoundToEven", only({}), 2,
                 [](EvaluationFixture& f) {
                     // Each 1.5 becomes 2 before the sum, as the lines show, so the total is 2 + 2
                     // = 4. Rounding only the sum would give 3.
                     f.addKeyword(QStringLiteral("駅近"), 1.5);
                     f.addKeyword(QStringLiteral("新築"), 1.5);
                 },
                 0, {{QStringLiteral("メモ"), QStringLiteral("駅近の新築")}}, 4,
                 {QStringLiteral("メモに「駅近」が含まれています,2"), QStringLiteral("メモに「新築」が含まれています,2")}}),
    [](const ::testing::TestParamInfo<CalcCase>& i) { return std::string(i.param.name); });

using CalculatorPaths = EvaluationFixture;

TEST_F(CalculatorPaths, KindWithoutItemCodeShowsTheErrorAndGivesZero) {
    addKeyword(QStringLiteral("角部屋"), 5);
    // evaluator() sets three item codes, for kinds 0 to 2, so kind 3 has none. The memo does
    // contain the keyword, so the 0 shows that an error drops the points rather than that nothing
    // matched.
    addProperty(7, 3, {{QStringLiteral("メモ"), QStringLiteral("角部屋")}});
    cEvaluation e = evaluator(only({}));
    EXPECT_EQ(evaluate(e, 7), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    // Only the start of the text is compared, which leaves the wording of the description free.
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：9\nErrDescription：")));
    // The mask keeps the icon bits of the button value, so the choice of buttons does not matter
    // here.
    EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbCritical));
}

// A row scored while the writer's transaction is open (the register's save, the
// imports, the bulk edit, the tax change): the scoring's error box follows the end of
// that transaction.
TEST_F(CalculatorPaths, AScoringErrorInsideAWritersTransactionIsShownAfterIt) {
    addKeyword(QStringLiteral("角部屋"), 5);
    addProperty(7, 3, {{QStringLiteral("メモ"), QStringLiteral("角部屋")}});
    cEvaluation e = evaluator(only({}));
    {
        ldb::Transaction save(db);
        EXPECT_EQ(e.SetEvaluationDetails(7, nullptr, false, db), 0);
        // The scoring has already failed and returned 0, but its box is held back while the
        // transaction is open. A modal box at this point would keep the writer's transaction open
        // until somebody answers it.
        EXPECT_TRUE(boxes.isEmpty());
        save.commit();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：9\nErrDescription："))) << boxes[0].prompt.toStdString();
}

TEST_F(CalculatorPaths, UnknownNumberGivesZeroWithoutABox) {
    addKeyword(QStringLiteral("角部屋"), 5);
    cEvaluation e = evaluator(only({}));
    // The stored keyword makes sure there is something to score with; the 0 comes from the missing
    // row, which is not treated as an error.
    EXPECT_EQ(evaluate(e, 999), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CalculatorPaths, ReadsTheSecondTableAndOpensItsOwnDatabase) {
    addKeyword(QStringLiteral("角部屋"), 5);
    addProperty(8, 1, {{QStringLiteral("メモ"), QStringLiteral("角部屋")}}, QStringLiteral("T_不要物件"));
    cEvaluation e = evaluator(only({}));
    // An unset database makes the evaluator open one for itself. The argument is still unset
    // afterwards, so the caller is not handed that connection.
    ldb::Database none;
    EXPECT_EQ(e.SetEvaluationDetails(8, nullptr, false, none), 5);
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(e.Outline(), QStringList{QString()});  // break-down flag off
}

TEST_F(CalculatorPaths, LinesAccumulateOnlyWithOutputMode) {
    addKeyword(QStringLiteral("角部屋"), 5);
    addProperty(9, 0, {{QStringLiteral("メモ"), QStringLiteral("角部屋")}});
    cEvaluation quiet = evaluator(only({}));
    // Lines need both switches: the output mode here and the break-down flag, which evaluate()
    // passes as true. The score of 5 does not depend on either.
    quiet.setOutputMode(false);
    EXPECT_EQ(evaluate(quiet, 9), 5);
    EXPECT_EQ(quiet.Outline(), QStringList{QString()});

    cEvaluation e = evaluator(only({}));
    evaluate(e, 9);
    // A second scoring with the same evaluator appends to the lines of the first, so a caller that
    // wants one property's lines needs a new evaluator.
    evaluate(e, 9);
    EXPECT_EQ(e.Outline(), (QStringList{QStringLiteral("メモに「角部屋」が含まれています,5"),
                                       QStringLiteral("メモに「角部屋」が含まれています,5"), QString()}));
}

// The record writers score the row they are writing: the values assigned in the edit
// count before the row is stored.
TEST_F(CalculatorPaths, ScoresTheEditBufferOfARowBeingWritten) {
    addItem(2, -1, QStringLiteral("2LDK"), 5);
    // The stored row would score 0, since 1K matches no item. A result of 11 below can therefore
    // come only from the edit buffer.
    addProperty(10, 0, {{QStringLiteral("間取"), QStringLiteral("1K")}, {QStringLiteral("部屋数"), 1}});
    cEvaluation e = evaluator(only({2}), 3);

    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=10"));
    rs.edit();
    rs[u"間取"] = QStringLiteral("2LDK");
    rs[u"部屋数"] = 2;
    rs[u"物件情報更新"] = 1;
    // The recordset is passed between edit and update, so the score is taken from the pending
    // values, 5 + 2 × 3 = 11, and stored by the same update.
    rs[u"評価点"] = e.SetEvaluationDetails(10, &rs, false, db);
    rs.update();

    rs.addNew();
    rs[u"物件番号"] = 11;
    rs[u"種別"] = 0;
    rs[u"間取"] = QStringLiteral("2LDK");
    rs[u"部屋数"] = 1;
    // Row 11 is not in the table yet, and a lookup by number would give 0. The buffer gives 5 + 1
    // × 3 = 8.
    rs[u"評価点"] = e.SetEvaluationDetails(11, &rs, false, db);
    rs.update();
    rs.close();

    ldb::Recordset check = db.openRecordset(QStringLiteral("SELECT 物件番号,評価点 FROM T_取扱物件 ORDER BY 物件番号"),
                                            ldb::RecordsetKind::Snapshot);
    // Reading a field needs a current row, so the test stops here if the query came back empty.
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check[u"評価点"].toDouble(), 11);
    check.moveNext();
    EXPECT_EQ(check[u"評価点"].toDouble(), 8);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CalculatorPaths, AverageOfAKindOverBothTables) {
    addProperty(1, 0, {{QStringLiteral("評価点"), 10}});
    addProperty(2, 0, {{QStringLiteral("評価点"), 15}});
    addProperty(3, 0, {{QStringLiteral("評価点"), 12}}, QStringLiteral("T_不要物件"));
    // A property without a score is left out of the average; counted as 0 it would pull 37 / 3
    // down to 37 / 4.
    addProperty(4, 0, {{QStringLiteral("評価点"), QVariant()}});
    addProperty(5, 1, {{QStringLiteral("評価点"), 12}});
    // Two map points of one property still count it once.
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID) VALUES (1)"));
    // A plain join with the map points would now count property 1 twice and give 47 / 4 = 11.75.
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID) VALUES (1)"));
    cEvaluation e;
    // (10 + 15 + 12) / 3 = 12.33, rounded to one decimal. The 12 comes from the second table.
    EXPECT_DOUBLE_EQ(e.GetEvaluationAvarage(0, db), 12.3);
    EXPECT_DOUBLE_EQ(e.GetEvaluationAvarage(1, db), 12);
    ldb::Database none;
    // No property has kind 2, so the result is 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(e.GetEvaluationAvarage(2, none), 0);
    EXPECT_FALSE(none.isSet());
}

} // namespace
