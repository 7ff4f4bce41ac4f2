// The settings window: the kind panels (hidden rows, marks from the item codes and
// back), the synchronisation of item conditions with the masters, the class boxes,
// and opening from the main menu.
#include <QHeaderView>
#include <QAbstractButton>

#include "EvaluationWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "shell/mainmenu/FeatureWindows.h"
#include "shell_mainmenu/MainMenuFixture.h"
#include "core/shellkt/mShellKt_db.h"

namespace {

TEST_F(EvaluationWindowTest, KindPanelsHideRowsMarkFromCodesAndWriteTwelveCharactersAtClose) {
    // Digit n of a code marks grid row n. The third code has thirteen digits, and the last one has
    // no row to mark.
    writeParameters(QStringLiteral("111111111111"), QStringLiteral("111111111111"), QStringLiteral("1010000000001"), 3);
    ConfigSetting.WalkMode = 1;
    auto w = open();

    // Rows hidden for a kind stay unmarked even where the code holds a 1: kind 0 is given twelve
    // ones but shows nine marks. The third digit for kind 2 falls on hidden row 3, which leaves
    // row 1 alone. The last field is true when each visible row is marked; for kind 2, rows 2 and
    // 4 are visible and unmarked.
    const struct {
        int kind;
        QList<int> hidden;
        QList<int> marked;
        bool all;
    } cases[] = {
        {0, {9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 12}, true},
        {1, {3, 5, 6, 7, 9, 10, 11}, {1, 2, 4, 8, 12}, true},
        {2, {3, 5, 6, 7, 8, 9, 10, 11, 12}, {1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FlexGrid* g = w->VSFlexGrid1[c.kind];
        ASSERT_EQ(g->Rows(), 13);
        EXPECT_EQ(cell(g, 1, "項目"), QStringLiteral("沿線"));
        // Categories count from 0 and rows from 1, so row 12 holds category 11.
        EXPECT_EQ(cell(g, 12, "評価カテゴリ"), QStringLiteral("11"));
        for (int r = 1; r <= 12; ++r) {
            EXPECT_EQ(g->RowHidden(r), c.hidden.contains(r)) << r;
            const bool marked = c.marked.contains(r);
            EXPECT_EQ(cell(g, r, "対象"), marked ? QStringLiteral("■") : QStringLiteral("□")) << r;
            EXPECT_EQ(g->CellBackColor(r, g->ColIndex(QStringLiteral("項目"))), marked ? 0xFFCC00 : 0xFFFFFF) << r;
            EXPECT_EQ(g->CellFontBold(r, g->ColIndex(QStringLiteral("項目"))), marked) << r;
        }
        EXPECT_EQ(w->ssrAll[c.kind]->isChecked(), c.all);
        EXPECT_EQ(w->ssrAll[c.kind]->text(), c.all ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    }
    EXPECT_EQ(w->labGridTitle[1]->text(), QStringLiteral("事業用"));
    EXPECT_EQ(w->room.box->text(), QStringLiteral("3"));

    // Clicking a row of 駐車場用 toggles it; the room points box emptied gives 0.
    markKind(*w, 2, 2);
    // A click on a caption is on no row: the marks stay.
    QHeaderView* captions = w->VSFlexGrid1[2]->horizontalHeader();
    // The header view numbers its sections without the grid's leading column, hence the minus one.
    const int item = w->VSFlexGrid1[2]->ColIndex(QStringLiteral("項目")) - 1;
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(item) + 10, captions->height() / 2));
    w->room.box->setText(QString());
    // Closing is what stores the marks; no button was pressed for it.
    w->close();

    const cEvaluation back;
    // The written codes follow the visible marks and not the text read at the start: digits 9 to
    // 11 of kind 0 turn from 1 to 0 because those rows are hidden. Kind 2 gains its second digit
    // from the clicked row, and its code is cut to twelve digits.
    EXPECT_EQ(back.EvaluationItemCode()[0], QStringLiteral("111111110001"));
    EXPECT_EQ(back.EvaluationItemCode()[1], QStringLiteral("110100010001"));
    EXPECT_EQ(back.EvaluationItemCode()[2], QStringLiteral("110000000000"));
    EXPECT_EQ(back.RoomPoint(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(EvaluationWindowTest, MasterItemsWithoutConditionGetOneOnceAndAreListed) {
    addLine(3, QStringLiteral("山手線"));
    addStation(3, 12, QStringLiteral("渋谷"));
    // The double quote in the name checks that the name gets through to the stored condition
    // unchanged.
    addFeature(1, 0, QStringLiteral("角部屋\"南"));
    // This floor plan has a condition before the window opens. It must keep its 8 points and its
    // cleared flag, and must not get a second row.
    addItem(2, -1, QStringLiteral("LDK"), 8, false);
    // Nine floor plans and eight directions are in the masters from the start, which with the
    // three rows added here makes 20.
    const int masters = 1 + 1 + 9 + 1 + 8;  // line, station, floor plans, feature, directions

    auto w = open();
    EXPECT_EQ(count(QStringLiteral("評価タイプ=1")), masters);
    // Ordering by 評価ID gives the order of insertion. The station condition is stored for kind -1,
    // the feature for its own kind 1, and both start with 0 points and as a target.
    EXPECT_EQ(rows(QStringLiteral("SELECT 物件種別,評価カテゴリ,評価名称,評価点,評価対象 FROM 評価条件マスタ "
                                  "WHERE 評価カテゴリ IN (1,3) ORDER BY 評価ID")),
              (QStringList{QStringLiteral("-1|1|3-12|0|True"), QStringLiteral("1|3|角部屋\"南|0|True")}));

    FlexGrid* g = w->VSFlexGrid2;
    ASSERT_EQ(g->Rows(), masters + 1);
    // The list shows the station by its names, while the stored key "3-12" stays in a column of
    // its own.
    EXPECT_EQ(cell(g, 2, "評価名称"), QStringLiteral("山手線-渋谷"));
    EXPECT_EQ(cell(g, 2, "評価名称ID"), QStringLiteral("3-12"));
    EXPECT_EQ(cell(g, 2, "評価カテゴリ"), QStringLiteral("駅"));
    const int ldk = g->FindRow(QStringLiteral("LDK"), 1, g->ColIndex(QStringLiteral("評価名称")));
    ASSERT_GT(ldk, 0);
    EXPECT_EQ(cell(g, ldk, "評価対象"), QStringLiteral("非対象"));
    EXPECT_EQ(cell(g, ldk, "評価点"), QStringLiteral("8"));

    // The list chooser shows one list; the first is the lines.
    EXPECT_FALSE(g->RowHidden(1));
    // Row 2 is the station and belongs to the second list, so it is hidden while the lines are
    // chosen.
    EXPECT_TRUE(g->RowHidden(2));
    // Choosing a list hides rows and does not remove them, so the row numbers found earlier remain
    // valid.
    w->cmbItem->setListIndex(4);  // 特色(事業用)
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->RowHidden(r), cell(g, r, "評価カテゴリ") != QStringLiteral("特色(事業用)")) << r;

    // Registering an item condition changes the chosen row only.
    g->setRow(ldk);
    w->cmbItem->setListIndex(2);
    w->ConditionGrid_Click(0);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("LDK"));
    EXPECT_EQ(w->chkObject->value(), 0);
    EXPECT_EQ(w->chkObject->text(), QStringLiteral("非対象"));
    // The caption of the box follows its value, so the text must change before anything is
    // registered.
    w->chkObject->setValue(1);
    EXPECT_EQ(w->chkObject->text(), QStringLiteral("対象"));
    w->point[0].box->setText(QStringLiteral("12"));
    w->sscReg_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価点,評価対象 FROM 評価条件マスタ WHERE 評価名称='LDK'")),
              QStringList{QStringLiteral("12|True")});
    EXPECT_EQ(cell(g, ldk, "評価対象"), QStringLiteral("対象"));
    w->close();

    // A second opening finds a condition for each master row and adds none, so the count is still
    // 20.
    auto again = open();
    EXPECT_EQ(count(QStringLiteral("評価タイプ=1")), masters);
    EXPECT_TRUE(boxes.isEmpty());
}

// Only a left click on one row loads it into the inputs: a right click, or a release on
// another row, leaves what is being typed.
TEST_F(EvaluationWindowTest, OnlyALeftClickOnOneRowLoadsItsCondition) {
    addItem(2, -1, QStringLiteral("LDK"), 8, false);
    addItem(2, -1, QStringLiteral("DK"), 5, false);
    auto w = open();
    w->show();
    // The grid's tab has to be the current page, or its rows would have no place on the screen to
    // click.
    w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"))->setCurrentIndex(1);  // the items' tab
    FlexGrid* g = w->VSFlexGrid2;
    const int ldk = g->FindRow(QStringLiteral("LDK"), 1, g->ColIndex(QStringLiteral("評価名称")));
    const int dk = g->FindRow(QStringLiteral("DK"), 1, g->ColIndex(QStringLiteral("評価名称")));
    ASSERT_GT(ldk, 0);
    ASSERT_GT(dk, 0);
    w->cmbItem->setListIndex(2);
    // Pending layout work is finished here, so the cell positions taken below are the final ones.
    QApplication::processEvents();
    // Scrolls the row into view and returns the centre of its name cell. The position is worked
    // out anew for each event, since scrolling for one row moves the others.
    const auto at = [&](int row) {
        g->ShowCell(row, g->ColIndex(QStringLiteral("評価名称")));
        return g->visualRect(g->model()->index(row - 1, g->ColIndex(QStringLiteral("評価名称")) - 1)).center();
    };
    const struct {
        const char* gesture;
        Qt::MouseButton button;
        int pressRow, releaseRow;
        const char* name;
    } cases[] = {
        {"right click", Qt::RightButton, ldk, ldk, "typed"},
        {"released on another row", Qt::LeftButton, dk, ldk, "typed"},
        {"left click", Qt::LeftButton, ldk, ldk, "LDK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // The marker text is set again for each gesture: if it is still there afterwards, nothing
        // was loaded. The plain left click comes last and shows that the same steps do load a row
        // when they should.
        w->txtName->setText(QStringLiteral("typed"));
        QTest::mousePress(g->viewport(), c.button, {}, at(c.pressRow));
        QTest::mouseRelease(g->viewport(), c.button, {}, at(c.releaseRow));
        EXPECT_EQ(w->txtName->text(), QString::fromUtf8(c.name));
    }
}

// A row reached by the arrow keys is loaded as a click loads it, so 登録 writes the
// values shown for the row that is current, never those of the row clicked before.
TEST_F(EvaluationWindowTest, ARowReachedByTheKeysIsLoadedAndRegisteredAsShown) {
    addItem(2, -1, QStringLiteral("LDK"), 8, false);
    // The two conditions differ in points and in the target flag, so values of one row written
    // into the other would show in both columns.
    addItem(2, -1, QStringLiteral("DK"), 5, true);
    auto w = open();
    w->show();
    w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"))->setCurrentIndex(1);  // the items' tab
    FlexGrid* g = w->VSFlexGrid2;
    const int nameCol = g->ColIndex(QStringLiteral("評価名称"));
    const int ldk = g->FindRow(QStringLiteral("LDK"), 1, nameCol);
    const int dk = g->FindRow(QStringLiteral("DK"), 1, nameCol);
    ASSERT_GT(ldk, 0);
    ASSERT_GT(dk, 0);
    // Index 2 chooses the floor plans; the rows must be visible for the click and for the arrow
    // keys to reach them.
    w->cmbItem->setListIndex(2);
    QApplication::processEvents();
    g->ShowCell(ldk, nameCol);
    // Loading LDK by a click first gives the inputs old values that the arrow keys have to
    // replace.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(ldk - 1, nameCol - 1)).center());
    ASSERT_EQ(w->txtName->text(), QStringLiteral("LDK"));
    // The test does not rely on the order of the two rows but works out the direction from their
    // numbers.
    const Qt::Key toward = dk > ldk ? Qt::Key_Down : Qt::Key_Up;
    // Other floor plans may lie between the two, so the key is repeated. The limit of 20 ends the
    // loop if the row is not reached, and the assertion after it then reports the failure.
    for (int i = 0; i < 20 && g->Row() != dk; ++i)
        QTest::keyClick(g, toward);
    ASSERT_EQ(g->Row(), dk);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("DK"));
    EXPECT_EQ(w->chkObject->value(), 1);
    EXPECT_EQ(w->point[0].box->text(), QStringLiteral("5"));

    // Registering without an edit must leave both rows as they were. Had the inputs still held
    // LDK's values, DK would now read 8|False.
    QTest::mouseClick(w->sscReg[0], Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT 評価名称,評価点,評価対象 FROM 評価条件マスタ "
                                  "WHERE 評価名称 IN ('LDK','DK') ORDER BY 評価名称")),
              (QStringList{QStringLiteral("DK|5|True"), QStringLiteral("LDK|8|False")}));
    EXPECT_EQ(cell(g, dk, "評価対象"), QStringLiteral("対象"));
    EXPECT_EQ(cell(g, dk, "評価点"), QStringLiteral("5"));
    EXPECT_TRUE(boxes.isEmpty());
}

// A right press or a press released on another row moves the current row without
// loading it: 登録 writes the values shown into the row they were loaded from.
TEST_F(EvaluationWindowTest, RegisterWritesIntoTheRowTheValuesWereLoadedFrom) {
    const struct {
        const char* gesture;
        Qt::MouseButton button;
        bool releasedOnLdk;
    } cases[] = {{"right press on DK", Qt::RightButton, false}, {"press on DK released on LDK", Qt::LeftButton, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // The rows of the previous pass are removed first, since inserting them again would leave
        // two conditions for each name.
        db.execute(QStringLiteral("DELETE FROM 評価条件マスタ WHERE 評価名称 IN ('LDK','DK')"));
        addItem(2, -1, QStringLiteral("LDK"), 8, false);
        addItem(2, -1, QStringLiteral("DK"), 5, true);
        auto w = open();
        w->show();
        w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"))->setCurrentIndex(1);  // the items' tab
        FlexGrid* g = w->VSFlexGrid2;
        const int nameCol = g->ColIndex(QStringLiteral("評価名称"));
        w->cmbItem->setListIndex(2);
        QApplication::processEvents();
        // The rows are looked up afresh in each pass, as each pass opens a new window with a new
        // grid.
        const int ldk = g->FindRow(QStringLiteral("LDK"), 1, nameCol);
        const int dk = g->FindRow(QStringLiteral("DK"), 1, nameCol);
        ASSERT_GT(ldk, 0);
        ASSERT_GT(dk, 0);
        const auto at = [&](int row) {
            g->ShowCell(row, nameCol);
            return g->visualRect(g->model()->index(row - 1, nameCol - 1)).center();
        };
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at(ldk));
        ASSERT_EQ(w->txtName->text(), QStringLiteral("LDK"));
        QTest::mousePress(g->viewport(), c.button, {}, at(dk));
        QTest::mouseRelease(g->viewport(), c.button, {}, at(c.releasedOnLdk ? ldk : dk));
        // The inputs must still show LDK after the gesture on DK; without this the check of the
        // register button would prove nothing.
        ASSERT_EQ(w->txtName->text(), QStringLiteral("LDK"));
        QTest::mouseClick(w->sscReg[0], Qt::LeftButton);
        // DK must keep 5|True. If the button wrote into the current row, the loaded values 8 and
        // False would land there.
        EXPECT_EQ(rows(QStringLiteral("SELECT 評価名称,評価点,評価対象 FROM 評価条件マスタ "
                                      "WHERE 評価名称 IN ('LDK','DK') ORDER BY 評価名称")),
                  (QStringList{QStringLiteral("DK|5|True"), QStringLiteral("LDK|8|False")}));
        // The grid is checked besides the table, because the button updates the shown row as well
        // as the stored one.
        EXPECT_EQ(cell(g, dk, "評価対象"), QStringLiteral("対象"));
        EXPECT_EQ(cell(g, ldk, "評価対象"), QStringLiteral("非対象"));
    }
}

// Box 0 stands for all classes and boxes 1 to 4 for single ones; box 1 is ticked when the window
// opens.
TEST_F(EvaluationWindowTest, ClassBoxesFollowAll) {
    auto w = open();
    EXPECT_EQ(w->chkBunrui[1]->value(), 1);
    w->chkBunrui[0]->setValue(1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(w->chkBunrui[i]->value(), 1) << i;
    // Clearing a single box clears box 0 too, but that change must not run on to the other boxes,
    // which keep their ticks.
    w->chkBunrui[2]->setValue(0);
    EXPECT_EQ(w->chkBunrui[0]->value(), 0);
    EXPECT_EQ(w->chkBunrui[1]->value(), 1);
    EXPECT_EQ(w->chkBunrui[3]->value(), 1);
    EXPECT_EQ(w->chkBunrui[4]->value(), 1);
    // The link works in one direction: with the four single boxes ticked again, box 0 still stays
    // clear.
    w->chkBunrui[2]->setValue(1);
    EXPECT_EQ(w->chkBunrui[0]->value(), 0);
    w->chkBunrui[0]->setValue(1);
    // Box 0 cleared directly, unlike when a single box clears it, takes the four others with it.
    w->chkBunrui[0]->setValue(0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(w->chkBunrui[i]->value(), 0) << i;
}

TEST_F(MainMenuTest, EvaluationToolOpensTheSettingsWindowAndTheMenuComesBack) {
    // The databases must be in place before the test can open one and add its line.
    mShellKt::PrepareDatabases();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名) VALUES (1,'東西線')"));
        // The test's own connection is closed before the menu is loaded.
        db.close();
    }
    // The windows are registered before the menu command that is to open one of them.
    FeatureWindows::registerAll();
    loadMenu();
    choose("ID_Tool_Evaluation");
    fEvaluation* w = nullptr;
    // The menu creates the window itself and hands nothing back, so the test looks for it among
    // the top-level widgets.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<fEvaluation*>(t))
            w = e;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("評価設定"));
    // The header, the added line, nine floor plans and eight directions make 19 rows.
    EXPECT_EQ(w->VSFlexGrid2->Rows(), 1 + 1 + 9 + 8);

    QTest::mouseClick(w->sscClose, Qt::LeftButton);
    // The menu need not be back as soon as the click returns, so the test waits up to two seconds
    // for it.
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    // Closing writes the parameters even when nothing was changed, so the defaults now stand in
    // the file.
    EXPECT_EQ(readIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Evaluation"),
                      QStringLiteral("EvaluationItemCode_k")),
              QStringLiteral("000000000000"));
    EXPECT_EQ(readIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Evaluation"), QStringLiteral("RoomPoint")),
              QStringLiteral("2"));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
