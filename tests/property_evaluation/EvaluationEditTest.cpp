// Editing conditions in the settings window: range priorities, range register and
// delete (numbers stay unique after a delete), keywords, the year chooser, and the
// filters and corrections of the points boxes.
#include "EvaluationWindowFixture.h"

#include <QLabel>
#include <QTest>

#include "core/config/SettingsPaths.h"
#include "platform/os/AppEnv.h"
#include "support/ForcedFailure.h"
#include "support/RefusedSettings.h"

#include <optional>

namespace {

// Reads a column by its key from row 1 on, as row 0 is the header. A grid without data rows gives
// an empty list.
QStringList column(FlexGrid* g, const char* key) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, g->ColIndex(QString::fromUtf8(key)));
    return out;
}

TEST_F(EvaluationWindowTest, RangePrioritiesMoveInTheGridAndSaveAsOneTwoThree) {
    // addRange stores the rank as the number too, so 5, 7 and 9 identify the rows in both columns.
    addRange(7, 5, QStringLiteral("30"), false, 1);
    addRange(7, 7, QStringLiteral("60"), false, 2);
    addRange(7, 9, QStringLiteral("90"), true, 3);
    auto w = open();
    FlexGrid* g = w->VSFlexGrid3;
    EXPECT_EQ(column(g, "評価条件"), (QStringList{"30", "60", "90"}));
    EXPECT_EQ(column(g, "評価範囲"), (QStringList{"以下", "以下", "以上"}));
    EXPECT_EQ(column(g, "評価順位"), (QStringList{"5", "7", "9"}));

    // +1 moves a range up and -1 moves it down. At either end the move is refused with a box and
    // the selection stays put, which the two moves below rely on: they start from row 3.
    g->setRow(1);
    w->MoveRangePriority(+1);
    g->setRow(3);
    w->MoveRangePriority(-1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("最上位です。"));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("最下位です。"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("優先順位変更"));
    EXPECT_EQ(boxes[1].buttons & 0xF0, MsgBox::vbExclamation);

    // The third moved up twice: the grid only, with its loaded rank.
    w->MoveRangePriority(+1);
    // The selection follows the moved row, so this second call carries the same range from row 2
    // to row 1.
    w->MoveRangePriority(+1);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(column(g, "番号"), (QStringList{"9", "5", "7"}));
    // The stored ranks are still the loaded ones; moving rows writes nothing until the save.
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位")), (QStringList{"5", "7", "9"}));

    QTest::mouseClick(w->pbSave, Qt::LeftButton);
    // The save numbers the ranges by their place in the grid, which turns the gaps of 5, 7, 9 into
    // 1, 2, 3. The condition numbers do not change.
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号,優先順位 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位")),
              (QStringList{"9|1", "5|2", "7|3"}));
    // The rank column goes on showing the loaded ranks after the save, so the grid order is what
    // tells the current priority.
    EXPECT_EQ(column(g, "評価順位"), (QStringList{"9", "5", "7"}));
}

TEST_F(EvaluationWindowTest, DeleteRenumbersAndNewConditionsTakeAFreshNumber) {
    for (int n = 1; n <= 3; ++n)
        addRangeNumbered(8, n, n, QString::number(n * 5), false, n);
    auto w = open();
    w->cmbNumeric->setListIndex(1);  // バス
    EXPECT_EQ(w->labUnit->text(), QStringLiteral("分"));
    FlexGrid* g = w->VSFlexGrid3;
    ASSERT_EQ(g->Rows(), 4);

    // Delete needs edit mode; picking a row enters it.
    w->sscDel_Click(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("編集ボタンをクリックしてください。"));
    pick(*w, 1, 2);
    EXPECT_TRUE(w->ssrEdit[1]->isChecked());
    EXPECT_EQ(w->txtCondition->text(), QStringLiteral("10"));
    EXPECT_EQ(w->point[1].box->text(), QStringLiteral("2"));
    w->sscDel_Click(1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("『 評価条件 : 10\n　 評価範囲 : 以下\n　 評価点 : 2 』を削除してもよろしいですか？"));
    // Number 3 keeps its number and moves from rank 3 to 2: a delete closes the gap in the ranks,
    // not in the numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号,優先順位 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位")), (QStringList{"1|1", "3|2"}));
    EXPECT_EQ(column(g, "番号"), (QStringList{"1", "3"}));
    EXPECT_TRUE(w->ssrAdd[1]->isChecked());
    EXPECT_FALSE(w->ssrEdit[1]->isChecked());

    // A new condition: count + 1 as its rank, one above the highest number.
    w->txtCondition->setText(QStringLiteral("30"));
    w->chkRange->setValue(1);
    EXPECT_EQ(w->chkRange->text(), QStringLiteral("以上"));
    w->point[1].box->setText(QStringLiteral("-5"));
    // Two conditions are left, so the rank is 2 + 1 = 3, while the number is 3 + 1 = 4. Using the
    // count for the number as well would give a second number 3.
    w->sscReg_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号,優先順位,評価条件,評価範囲,評価点 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位")),
              (QStringList{"1|1|5|False|1", "3|2|15|False|3", "4|3|30|True|-5"}));
    EXPECT_EQ(column(g, "番号"), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(w->txtCondition->text(), QString());
    EXPECT_EQ(w->point[1].box->text(), QStringLiteral("0"));

    // An edit after the delete changes exactly the chosen condition.
    pick(*w, 1, 2);
    w->txtCondition->setText(QStringLiteral("99"));
    w->sscReg_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号,評価条件 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位")),
              (QStringList{"1|5", "3|99", "4|30"}));

    // Blank inputs are refused.
    w->txtCondition->setText(QStringLiteral("  "));
    w->sscReg_Click(1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("評価条件が未入力です"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("編集確認"));
    w->ssrAdd[1]->setChecked(true);
    w->sscReg_Click(1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("登録確認"));
    EXPECT_EQ(count(QStringLiteral("評価タイプ=2")), 3);
}

TEST_F(EvaluationWindowTest, AFailedDeleteOrFirstOpeningChangesNothing) {
    for (int n = 1; n <= 3; ++n)
        addRangeNumbered(7, n, n, QString::number(n * 10), false, n);
    auto w = open();
    // The test stored only type 2 ranges, so the type 1 conditions counted here are there without
    // its doing; opening the window adds those that are missing.
    const int items = count(QStringLiteral("評価タイプ=1"));
    EXPECT_GT(items, 0);

    // The renumbering after the delete fails: the delete is undone with it.
    failWritesWhen(db, QStringLiteral("評価条件マスタ"), "UPDATE", QStringLiteral("NEW.番号 = 3"));
    pick(*w, 1, 2);
    w->sscDel_Click(1);
    // The first box is the delete confirmation, the second the error.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(boxes[1].title, QStringLiteral("評価設定"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 番号,優先順位 FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 番号")),
              (QStringList{"1|1", "2|2", "3|3"}));
    EXPECT_EQ(column(w->VSFlexGrid3, "番号"), (QStringList{"1", "2", "3"}));

    // A condition that cannot be added at the opening: none of the others stays.
    db.execute(QStringLiteral("DELETE FROM 評価条件マスタ WHERE 評価タイプ=1"));
    failWritesWhen(db, QStringLiteral("評価条件マスタ"), "INSERT", QStringLiteral("NEW.評価カテゴリ = 4"));
    auto again = open();
    EXPECT_EQ(count(QStringLiteral("評価タイプ=1")), 0);
    EXPECT_EQ(again->VSFlexGrid2->Rows(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("評価設定"));
}

TEST_F(EvaluationWindowTest, BuildingAgeUsesTheYearChooser) {
    auto w = open();
    w->cmbNumeric->setListIndex(4);
    // isHidden tells whether the panel itself was hidden. isVisible would also be false when only
    // the window around it is not shown.
    EXPECT_TRUE(w->sspCondition[0]->isHidden());
    EXPECT_FALSE(w->sspCondition[1]->isHidden());
    ASSERT_EQ(w->cmbTikunen->listCount(), 50);
    EXPECT_EQ(w->cmbTikunen->list(0), QStringLiteral("1"));
    EXPECT_EQ(w->cmbTikunen->list(49), QStringLiteral("50"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labTikunen"))->text(), QStringLiteral("年"));

    w->ssrAdd[1]->setChecked(true);
    w->cmbTikunen->setText(QStringLiteral("20"));
    w->sscReg_Click(1);
    // Building age is stored as category 11. The table had no range yet, so number and rank both
    // start at 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価カテゴリ,評価条件,番号,優先順位 FROM 評価条件マスタ WHERE 評価タイプ=2")), QStringList{"11|20|1|1"});

    w->cmbNumeric->setListIndex(3);
    EXPECT_FALSE(w->sspCondition[0]->isHidden());
    EXPECT_EQ(w->labUnit->text(), QStringLiteral("ｍ"));
    // The grid lists only the category chosen in the box, so the age condition just stored is not
    // among the distances and the header row stands alone.
    EXPECT_EQ(w->VSFlexGrid3->Rows(), 1);
}

TEST_F(EvaluationWindowTest, KeywordsRefuseDuplicatesAndBlanksAndDelete) {
    auto w = open();
    w->ssrAdd[2]->setChecked(true);
    w->txtKeyword->setText(QStringLiteral("駅近"));
    w->point[2].box->setText(QStringLiteral("10"));
    w->sscReg_Click(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価タイプ,評価名称,評価点 FROM 評価条件マスタ WHERE 評価タイプ=3")), QStringList{"3|駅近|10"});
    EXPECT_EQ(w->VSFlexGrid4->Rows(), 2);
    EXPECT_EQ(w->txtKeyword->text(), QString());

    w->txtKeyword->setText(QStringLiteral("駅近"));
    w->sscReg_Click(2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("『 キーワード : 駅近 』は既に登録されています"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("重複登録"));
    EXPECT_EQ(boxes[0].buttons & 0xF0, MsgBox::vbCritical);
    // A refused duplicate leaves the text in place for correction, whereas a successful
    // registration clears it.
    EXPECT_EQ(w->txtKeyword->text(), QStringLiteral("駅近"));

    w->txtKeyword->setText(QStringLiteral("   "));
    w->sscReg_Click(2);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("評価キーワードが未入力です"));
    EXPECT_EQ(count(QStringLiteral("評価タイプ=3")), 1);

    pick(*w, 2, 1);
    EXPECT_EQ(w->txtKeyword->text(), QStringLiteral("駅近"));
    EXPECT_EQ(w->point[2].box->text(), QStringLiteral("10"));
    // The fixture's message box handler gives this answer to the confirmation. Cancel has to leave
    // the keyword stored, and OK then deletes it.
    answer = MsgBox::vbCancel;
    w->sscDel_Click(2);
    EXPECT_EQ(count(QStringLiteral("評価タイプ=3")), 1);
    answer = MsgBox::vbOK;
    w->sscDel_Click(2);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("『 キーワード : 駅近\n　 評価点 : 10 』を削除してもよろしいですか？"));
    EXPECT_EQ(count(QStringLiteral("評価タイプ=3")), 0);
    EXPECT_EQ(w->VSFlexGrid4->Rows(), 1);
    EXPECT_TRUE(w->ssrAdd[2]->isChecked());
}

TEST_F(EvaluationWindowTest, PointBoxesFilterKeysAndCorrectWhenLeft) {
    auto w = open();
    VbTextBox* box = w->point[2].box;
    // What is typed, what the key filter lets through, and what remains when the box is left. A
    // minus is taken only in first place, so "-1-2" becomes -12; a fifth character is dropped, so
    // "12345" becomes 1234 and is then cut to the limit of 100. An empty box turns into 0, but a
    // lone minus stays.
    const struct {
        const char* typed;
        const char* shown;
        const char* left;
    } cases[] = {
        {"250", "250", "100"},  {"-300", "-300", "-100"}, {"", "", "0"},        {"-", "-", "-"},
        {"12345", "1234", "100"}, {"-1-2", "-12", "-12"},  {"4a5", "45", "45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        // The keys are sent one by one because the filter works on key input; setText would go
        // around it.
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        // Called directly, so the correction does not depend on real focus changes in a test run.
        w->txtPoint_LostFocus(2);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.left));
    }

    // A lone minus sign registers 0 points.
    w->ssrAdd[2]->setChecked(true);
    w->txtKeyword->setText(QStringLiteral("角"));
    box->setText(QStringLiteral("-"));
    w->sscReg_Click(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価点 FROM 評価条件マスタ WHERE 評価タイプ=3")), QStringList{"0"});

    // The up-down steps by 5 within -100..100.
    w->point[2].spin->setValue(98);
    // 98 + 5 = 103 lies above the range, so the step ends at 100.
    w->point[2].spin->Up();
    EXPECT_EQ(box->text(), QStringLiteral("100"));

    // Bus minutes take digits only; area takes a decimal point.
    w->cmbNumeric->setListIndex(1);
    // The point is refused but the digits after it are kept, so 1.5 arrives as 15.
    QTest::keyClicks(w->txtCondition, QStringLiteral("1.5"));
    EXPECT_EQ(w->txtCondition->text(), QStringLiteral("15"));
    w->txtCondition->clear();
    w->cmbNumeric->setListIndex(0);
    QTest::keyClicks(w->txtCondition, QStringLiteral("52.5"));
    EXPECT_EQ(w->txtCondition->text(), QStringLiteral("52.5"));
}

} // namespace

namespace {

// The room points typed into the window are written at its close: a settings file that
// does not take them is told; a writable one takes them without a box.
TEST_F(EvaluationWindowTest, TypedRoomPointsARefusedFileDoesNotTakeAreToldAtTheClose) {
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        auto w = open();
        w->show();
        w->room.box->clear();
        QTest::keyClicks(w->room.box, QStringLiteral("7"));
        // Boxes from the opening or the typing must not be counted; only those of the close matter
        // below.
        boxes.clear();
        // The file refuses writes for as long as this object lives. It is set up just before the
        // close and released right after, so the opening of the window and the checks run with a
        // normal file.
        std::optional<RefusedSettingsFile> refused;
        if (refuse)
            refused.emplace(AppEnv::nativePath(SettingsPaths::sysCfgFile()));
        w->close();
        refused.reset();
        int told = 0;
        for (const MsgBox::Request& r : boxes)
            told += r.prompt.contains(QStringLiteral("75")) ? 1 : 0;
        // Together the two checks ask for exactly one box and for it to be the one about the
        // write: a second box, or a different one, would fail.
        EXPECT_EQ(told, refuse ? 1 : 0);
        EXPECT_EQ(int(boxes.size()), refuse ? 1 : 0);
        // A newly built evaluator has nothing from the window, so reading 7 shows that the value
        // reached the stored settings.
        if (!refuse)
            EXPECT_EQ(cEvaluation().RoomPoint(), 7);
    }
}

} // namespace
