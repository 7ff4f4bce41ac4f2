// The analysis window driven by its controls offscreen: defaults, the tree and its
// panels, the condition combos, the check lists, the property set and its count, the
// period and the titles.
#include "AnalysisFixture.h"

#include <QHeaderView>
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "property/search/fEstSrchEx.h"
#include "support/ViewPress.h"
#include "ui/grid/FlexGrid.h"

// Opens the analysis window through the fixture and drives it by its named controls and public
// handlers, then reads back control texts, public fields and the query builder. Configuration and
// master rows that shape the window are changed before open(), because the panels, captions and
// lists asserted here are already settled when it returns. Choosing a tree node sets the analysis
// type, which decides the visible panels and the offered categories. Where a run is checked,
// PrepareRun() first derives the period and the axes from the controls, and BuildTitles() then
// composes the names from them. Most tables of steps run on one window, so a row can depend on the
// state the row before it left.
TEST_F(AnalysisFixture, OpensWithTheDefaultsAndTheVisitReasonPanels) {
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("分析機能"));
    EXPECT_EQ((std::array<int, 5>{window->TableFontSize, window->ItemRowHeight, window->DataRowHeight, window->ItemColWidth,
                                  window->DataColWidth}),
              (std::array<int, 5>{10, 10, 10, 35, 30}));
    EXPECT_EQ(window->AnalysisType, 1);
    EXPECT_EQ(window->AnalysisName, QStringLiteral("来店理由"));
    EXPECT_EQ(cmb(QStringLiteral("cmbSyubetu"))->text(), QStringLiteral("居住用"));
    EXPECT_EQ(cmb(QStringLiteral("cmbClass"))->text(), QStringLiteral("通常"));
    EXPECT_EQ(cmb(QStringLiteral("cmbCategoryCust"))->text(), QStringLiteral("年齢"));
    EXPECT_EQ(ctl<QDateEdit>(QStringLiteral("DTPicker1(0)"))->date(), QDate(2024, 3, 15));
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("Frame1(0)"))->isVisible());
    EXPECT_FALSE(ctl<QWidget>(QStringLiteral("Frame1(5)"))->isVisible());
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("frmAge"))->isVisible());
    EXPECT_FALSE(ctl<QWidget>(QStringLiteral("sscAreaDivision"))->isHidden());
    EXPECT_EQ(window->StationCaption, QStringLiteral("沿線駅"));
    EXPECT_EQ(ctl<QPushButton>(QStringLiteral("pbMenu(0)"))->text(), QStringLiteral("プレビュー "));
    EXPECT_EQ(ctl<QPushButton>(QStringLiteral("pbMenu(1)"))->text(), QStringLiteral("CSV出力 "));

    // The walk display off hides the split.
    delete window;
    // Clearing the pointer leaves no dangling address between the delete and the next open().
    window = nullptr;
    // The mode has to be set before open(): the hidden split and the false AreaDivision are both
    // read from a freshly opened window, with no handler called in between.
    ConfigSetting.WalkMode = 1;
    open();
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("sscAreaDivision"))->isHidden());
    EXPECT_FALSE(window->AreaDivision);
}

TEST_F(AnalysisFixture, TreeNodesChooseTheirPanels) {
    open();
    // This is a root node; choosing it ends on its first type, 登録物件, hence type 4 and the property
    // view.
    node("物件分析");
    EXPECT_EQ(window->AnalysisType, 4);
    EXPECT_EQ(window->ViewType, 1);
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("Frame1(5)"))->isVisible());
    EXPECT_FALSE(ctl<QWidget>(QStringLiteral("pnlReg"))->isVisible());
    node("成約日数");
    // The category list belongs to the node. It ends with 来店理由 here, and the return to 反響分析 below
    // must leave six entries with 年齢 selected, so a category picked under one node does not
    // survive the move to another.
    EXPECT_EQ(items(QStringLiteral("cmbCategoryCust")).last(), QStringLiteral("来店理由"));
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("来店理由"));
    window->cmbCategoryCust_Click();
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("frmReason"))->isVisible());
    node("反響分析");
    EXPECT_EQ(window->AnalysisType, 1);
    EXPECT_EQ(items(QStringLiteral("cmbCategoryCust")).size(), 6);
    EXPECT_EQ(cmb(QStringLiteral("cmbCategoryCust"))->text(), QStringLiteral("年齢"));
}

// The analysis follows every change of the tree's current node the user makes: a left or
// right press, an arrow key; a root applies its first type. A left press on the current
// node applies it again (the customer attribute back to 年齢); a node made current by code
// applies nothing.
TEST_F(AnalysisFixture, TheTypeFollowsTheTreeByALeftPressAndTheKeysNotARightPress) {
    open();
    auto* tree = ctl<QTreeWidget>(QStringLiteral("tvAnalysisType"));
    // The recursive flag is needed to find the types below the roots. value(0) yields null for a
    // text that is not in the tree, where indexing an empty list would be out of range.
    const auto item = [&](const char* text) {
        return tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    enum class By { Left, Right, Down, Up };
    // The rows run in order on one window, each from the node the last one left. Up from 登録物件
    // lands on its root, which hands over to its first type, so 登録物件 is current again; only the
    // category going back to 年齢 shows that the key did anything.
    const struct {
        By by;
        const char* pressed; // for the keys: none
        const char* shown;
        int type;
    } steps[] = {
        // A right press keeps the node already chosen.
        {By::Down, nullptr, "成約日数", 2},  {By::Right, "登録物件", "成約日数", 2}, {By::Left, "登録物件", "登録物件", 4},
        {By::Up, nullptr, "登録物件", 4},   {By::Left, "希望条件", "希望条件", 3}, {By::Left, "反響分析", "来店理由", 1},
        {By::Down, nullptr, "成約日数", 2},  {By::Right, "物件分析", "成約日数", 2}, {By::Left, "成約日数", "成約日数", 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.shown) + " " + std::to_string(int(s.by)));
        // 性別 serves as a marker. 年齢 is what an applied node selects, so without a different value
        // beforehand the last check of the loop could not tell an applied node from an ignored
        // press.
        choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
        switch (s.by) {
        case By::Left: pressItem(tree, item(s.pressed)); break;
        case By::Right: pressItem(tree, item(s.pressed), Qt::RightButton); break;
        case By::Down: QTest::keyClick(tree, Qt::Key_Down); break;
        case By::Up: QTest::keyClick(tree, Qt::Key_Up); break;
        }
        // For a right press this also shows that the tree's highlight stays put, so the current
        // node and the applied type cannot drift apart.
        EXPECT_EQ(tree->currentItem(), item(s.shown));
        EXPECT_EQ(window->AnalysisType, s.type);
        EXPECT_EQ(window->AnalysisName, QString::fromUtf8(s.shown));
        EXPECT_EQ(window->ViewType, s.type == 4 ? 1 : 0);
        EXPECT_EQ(ctl<QWidget>(QStringLiteral("Frame1(5)"))->isVisible(), s.type == 4);
        // A node applied resets the category; a right press applies nothing.
        EXPECT_EQ(cmb(QStringLiteral("cmbCategoryCust"))->text(),
                  s.by == By::Right ? QStringLiteral("性別") : QStringLiteral("年齢"));
    }
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    // The node is already current, so Qt emits no currentItemChanged here. The reset to 年齢
    // therefore has to come from handling the press itself.
    pressItem(tree, item("成約日数"));
    EXPECT_EQ(cmb(QStringLiteral("cmbCategoryCust"))->text(), QStringLiteral("年齢"));
    // Only the highlight moves: 登録物件 would give type 4, yet the type and name stay those of 成約日数.
    tree->setCurrentItem(item("登録物件"));
    EXPECT_EQ(window->AnalysisType, 2);
    EXPECT_EQ(window->AnalysisName, QStringLiteral("成約日数"));
}

// The visit-reason list of the vertical axis lies in Frame1(0) itself: one frame caption.
TEST_F(AnalysisFixture, TheVisitReasonListHasTheOneFrameOfItsAxis) {
    open();
    QWidget* frame = nullptr;
    // Climbs from the grid to the nearest group box and stops there. A further group box put
    // between the grid and Frame1(0) would be found first and fail the name check.
    for (QWidget* w = ctl<QWidget>(QStringLiteral("VSFlexGrid1(0)"))->parentWidget(); w != nullptr && frame == nullptr;
         w = w->parentWidget())
        if (qobject_cast<QGroupBox*>(w))
            frame = w;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName(), QStringLiteral("Frame1(0)"));
    EXPECT_EQ(static_cast<QGroupBox*>(frame)->title(), QStringLiteral("来店理由（縦軸）"));
    // Looks downwards as well, at any depth, so a second captioned frame inside this one is caught
    // even if it does not enclose the grid.
    EXPECT_EQ(frame->findChildren<QGroupBox*>().size(), 0);
}

TEST_F(AnalysisFixture, RangeCombosAreClampedToTheirLists) {
    open();
    // Values outside a list's range move to the nearer end: 0 becomes 1 and 150 becomes 99 for an
    // age, 5000 becomes 1000 for a rent. Values inside are kept as typed, including the fraction
    // 1.5 of the rent interval.
    const struct {
        const char* combo;
        const char* typed;
        const char* kept;
    } cases[] = {{"cmbAge(0)", "0", "1"},   {"cmbAge(0)", "150", "99"}, {"cmbAge(1)", "33", "33"},
                 {"cmbRentInterval(0)", "1.5", "1.5"}, {"cmbRent(1)", "5000", "1000"}, {"cmbNum", "0", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        VbComboBox* box = cmb(QLatin1String(c.combo));
        box->setText(QLatin1String(c.typed));
        // The clamp works on the text the box holds at this moment and writes the result back into
        // it, so the text must be set first.
        window->ClampCombo(box);
        EXPECT_EQ(box->text(), QLatin1String(c.kept));
    }
    // A dot cannot be typed into an age; a fifth character is refused.
    VbComboBox* age = cmb(QStringLiteral("cmbAge(0)"));
    // The box is emptied so that the text left by the cases above does not use up the four
    // characters.
    age->setText(QString());
    age->setFocus();
    // Of the six keys the dot is dropped, 1 to 4 fill the box and 5 no longer fits. The result
    // 1234 lies above 99, which shows that typing alone does not clamp.
    QTest::keyClicks(age, QStringLiteral("1.2345"));
    EXPECT_EQ(age->text(), QStringLiteral("1234"));
}

TEST_F(AnalysisFixture, WishCategoriesNeverShareAnAxisAndTheExchangeIsUndone) {
    open();
    node("希望条件");
    // The vertical list lacks 間取 because the horizontal axis holds it at this point.
    EXPECT_EQ(items(QStringLiteral("cmbCategoryDesire(0)")),
              (QStringList{QStringLiteral("賃料"), QStringLiteral("タイプ"), QStringLiteral("沿線駅"), QStringLiteral("特選"),
                           QStringLiteral("特色")}));
    choose(QStringLiteral("cmbSyubetu"), QStringLiteral("事業用"));
    window->cmbSyubetu_Click();
    // 間取 is not available for 事業用, so the horizontal axis falls to タイプ, and the vertical list must
    // then give up タイプ in turn.
    EXPECT_EQ(window->HorizontalCategory, QStringLiteral("タイプ"));
    EXPECT_EQ(items(QStringLiteral("cmbCategoryDesire(0)")),
              (QStringList{QStringLiteral("賃料"), QStringLiteral("沿線駅"), QStringLiteral("特選"), QStringLiteral("特色")}));

    // The exchange twice puts every list, selection and mark back.
    window->SetMarked(12, 1, false);
    // Settings are changed on both axes, rent on the vertical and line on the horizontal, so that
    // an exchange which moved only one side would show.
    choose(QStringLiteral("cmbRent(0)"), QStringLiteral("3"));
    choose(QStringLiteral("cmbRailway(1)"), QStringLiteral("中央線"));
    window->cmbRailway_Click(1);
    // Flattens both categories, the combo texts and the marks of lists 1 and 12 into one string
    // list, so that a single comparison covers them. Lists 1 and 12 are the pair whose marks
    // change places in the exchange.
    const auto state = [this] {
        QStringList s{window->VerticalCategory, window->HorizontalCategory};
        for (const char* c : {"cmbCategoryDesire(0)", "cmbCategoryDesire(1)", "cmbRent(0)", "cmbRent(2)", "cmbRailway(0)",
                              "cmbRailway(1)", "cmbStation(0)", "cmbStation(2)"})
            s << cmb(QLatin1String(c))->text();
        for (int k : {1, 12})
            for (const auto& e : window->CheckEntries(k))
                s << QString::number(e.marked);
        return s;
    };
    const QStringList before = state();
    window->pbReverse_Click();
    EXPECT_EQ(window->VerticalCategory, QStringLiteral("タイプ"));
    EXPECT_EQ(cmb(QStringLiteral("cmbRailway(0)"))->text(), QStringLiteral("中央線"));
    // The mark was cleared in list 12 and arrives in list 1. SetMarked counts rows from 1 and
    // CheckEntries from 0, so row 1 there is entry 0 here.
    EXPECT_FALSE(window->CheckEntries(1)[0].marked);
    window->pbReverse_Click();
    EXPECT_EQ(state(), before);
}

// 検索リセット counts the properties once, whether or not it has to put the class back.
TEST_F(AnalysisFixture, SearchResetCountsThePropertiesOnce) {
    open();
    struct Counter : QObject {
        int runs = 0;  // each count disables the window once
        bool eventFilter(QObject* o, QEvent* e) override {
            // EnabledChange is delivered for disabling and for enabling again; testing the new
            // state counts one of the two. The cast holds because the filter is installed on the
            // window alone, which is a widget.
            if (e->type() == QEvent::EnabledChange && !static_cast<QWidget*>(o)->isEnabled())
                ++runs;
            // Returning false passes the event on, so the window behaves as it would without the
            // counter.
            return false;
        }
    } counter;
    window->installEventFilter(&counter);
    // Index 1 makes the reset change the class back to 0, which could set off a count of its own;
    // with index 0 there is nothing to put back. Both must end in one count.
    for (int cls : {1, 0}) {
        SCOPED_TRACE(cls);
        cmb(QStringLiteral("cmbClass"))->setListIndex(cls);
        // Cleared after the selection, so that a count started by setListIndex itself is not added
        // to that of the reset.
        counter.runs = 0;
        ctl<QPushButton>(QStringLiteral("pbReset"))->click();
        EXPECT_EQ(counter.runs, 1);
        EXPECT_EQ(cmb(QStringLiteral("cmbClass"))->listIndex(), 0);
    }
    window->removeEventFilter(&counter);
}

// The output selection: 全て ticks and unticks the six; unticking one of them unticks 全て
// only; ticking the last of them leaves 全て unticked.
TEST_F(AnalysisFixture, OutputSelectionTicksFollowTheAllBox) {
    open();
    // Box 0 is 全て and boxes 1 to 6 are the outputs it governs.
    const auto box = [this](int i) { return ctl<VbCheckBox>(QStringLiteral("scPrev(%1)").arg(i)); };
    const auto ticks = [&] {
        QString out;
        // Position i of the string is box i, so 0101111 reads as 全て and box 2 unticked.
        for (int i = 0; i < 7; ++i)
            out += box(i)->value() != 0 ? u'1' : u'0';
        return out;
    };
    EXPECT_EQ(ticks(), QStringLiteral("1111111"));
    // The steps build on each other. Unticking 3 gives 0110111, and ticking it again gives
    // 0111111: the six are complete but 全て stays off. The next click on 全て then ticks it and the
    // row is full again.
    const struct {
        int clicked;
        const char* after;
    } steps[] = {{2, "0101111"}, {0, "1111111"}, {0, "0000000"}, {0, "1111111"}, {3, "0110111"},
                 {3, "0111111"}, {0, "1111111"}};
    for (const auto& step : steps) {
        box(step.clicked)->click();
        EXPECT_EQ(ticks(), QString::fromLatin1(step.after)) << step.clicked;
    }
}

TEST_F(AnalysisFixture, ResetAnsweredCancelChangesNothing) {
    open();
    choose(QStringLiteral("cmbAge(0)"), QStringLiteral("30"));
    window->SetMarked(0, 1, false);
    // The reply is laid down before the handler runs, since the handler asks its question and acts
    // on the answer within the same call.
    answers = {MsgBox::vbCancel};
    window->btnCategoryReset_Click();
    EXPECT_EQ(messages.value(0), QStringLiteral("設定項目を全てリセットします。\nよろしいですか？"));
    EXPECT_EQ(cmb(QStringLiteral("cmbAge(0)"))->text(), QStringLiteral("30"));
    // The same reset answered with OK restores the default age and the cleared mark. The caption
    // reads 全解除 again because it offers the opposite of a fully marked list.
    answers = {MsgBox::vbOK};
    window->btnCategoryReset_Click();
    EXPECT_EQ(cmb(QStringLiteral("cmbAge(0)"))->text(), QStringLiteral("20"));
    EXPECT_TRUE(window->CheckEntries(0)[0].marked);
    EXPECT_EQ(window->SelectAllButton(0)->text(), QStringLiteral("全解除"));
}

TEST_F(AnalysisFixture, CheckListsAndRangeListsComeFromTheMasters) {
    open();
    EXPECT_EQ(window->CheckEntries(0).size(), 2);
    // List 15 joins line and station with a hyphen, in the name as in the code, so one entry
    // identifies a station on a given line.
    EXPECT_EQ(window->CheckEntries(15)[1].name, QStringLiteral("山手線-渋谷"));
    EXPECT_EQ(window->CheckEntries(15)[1].code, QStringLiteral("1-2"));
    EXPECT_EQ(window->CheckEntries(13)[0].name, QStringLiteral("男性"));
    EXPECT_EQ(items(QStringLiteral("cmbMadori(0)")), (QStringList{QStringLiteral("Ｋ"), QStringLiteral("ＤＫ")}));
    EXPECT_EQ(items(QStringLiteral("cmbStation(0)")), (QStringList{QStringLiteral("品川"), QStringLiteral("渋谷")}));
    // A kind change reloads the kind lists with every entry marked.
    window->SetMarked(14, 1, false);
    choose(QStringLiteral("cmbSyubetu"), QStringLiteral("事業用"));
    window->cmbSyubetu_Click();
    // Stops the test if the list came back with another size, because the next lines index its
    // first entry.
    ASSERT_EQ(window->CheckEntries(14).size(), 1);
    EXPECT_EQ(window->CheckEntries(14)[0].name, QStringLiteral("店舗"));
    EXPECT_TRUE(window->CheckEntries(14)[0].marked);
    // The select-all button toggles its caption.
    QPushButton* all = window->SelectAllButton(0);
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全選択"));
    EXPECT_TRUE(window->MarkedEntries(0).isEmpty());
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全解除"));
    EXPECT_EQ(window->MarkedEntries(0).size(), 2);
}

// A check list is a grid: the mark column "選択", the entry column headed by the list's
// caption (the staff list wider) and, for lists read from a query, the hidden code.
TEST_F(AnalysisFixture, CheckListsShowTheirMarksUnderTheirCaptions) {
    open();
    // List 13 carries no code column, the other three do. The caption of list 15 is read from the
    // window because it depends on the configuration.
    const struct {
        int list;
        QString caption;
        int width;
        bool code;
    } cases[] = {
        {13, QStringLiteral("性別"), 2100, false},
        {7, QStringLiteral("担当者"), 2445, true},
        {14, QStringLiteral("タイプ"), 2100, true},
        {15, window->StationCaption, 2100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        FlexGrid* g = window->CheckGrid(c.list);
        // Row 0 holds the captions and column 0 is the fixed one, so the marks stand in column 1,
        // the names in 2 and the codes, if present, in 3.
        EXPECT_EQ(g->ColIndex(QStringLiteral("選択")), 1);
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("選択"));
        EXPECT_EQ(g->ColWidth(1), 705);
        EXPECT_EQ(g->ColAlignment(1), 4);
        EXPECT_EQ(g->ColIndex(c.caption), 2);
        EXPECT_EQ(g->TextMatrix(0, 2), c.caption);
        EXPECT_EQ(g->ColWidth(2), c.width);
        // ColIndex returns -1 for a key the grid does not have, which is how a list without codes
        // is recognised.
        EXPECT_EQ(g->ColIndex(QStringLiteral("SQL")), c.code ? 3 : -1);
        if (c.code)
            EXPECT_TRUE(g->ColHidden(3));
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(g->TextMatrix(r, 1), QStringLiteral("■")) << r;
    }
    // Grid row 2 is the second entry, the same one that CheckEntries(15)[1] returns.
    EXPECT_EQ(window->CheckGrid(15)->TextMatrix(2, 3), QStringLiteral("1-2"));
}

// A release over the mark column flips the current row's mark, whatever the button; one
// over the entry's name changes nothing; the select-all button stays as it is.
TEST_F(AnalysisFixture, AClickInTheMarkColumnFlipsTheRowOnly) {
    open();
    FlexGrid* g = window->CheckGrid(13);
    QPushButton* all = window->SelectAllButton(13);
    // One caption row and two entries; the two-character mark strings below rest on this.
    ASSERT_EQ(g->Rows(), 3);
    const auto click = [g](int row, int col, Qt::MouseButton button) {
        // Grid rows and columns count the fixed ones, the model does not, so grid cell (2, 1) is
        // model index (1, 0). Without the shift the click would land one row and one column off.
        const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mouseClick(g->viewport(), button, Qt::NoModifier, cell.center());
    };
    const auto marks = [this] {
        QString out;
        for (const auto& e : window->CheckEntries(13))
            out += e.marked ? u'1' : u'0';
        return out;
    };
    // Starting from 11, the first click clears row 2 and gives 10, and the two clicks on names
    // leave it. The right button clears row 1, giving 00, and the last click sets row 2 again,
    // giving 01.
    const struct {
        int row, col;
        Qt::MouseButton button;
        const char* after;
    } steps[] = {{2, 1, Qt::LeftButton, "10"}, {1, 2, Qt::LeftButton, "10"}, {2, 2, Qt::LeftButton, "10"},
                 {1, 1, Qt::RightButton, "00"}, {2, 1, Qt::LeftButton, "01"}};
    for (const auto& s : steps) {
        click(s.row, s.col, s.button);
        EXPECT_EQ(marks(), QString::fromLatin1(s.after)) << s.row << "," << s.col;
    }
    // A click on the mark column's caption is on no row: the marks stay.
    QHeaderView* captions = g->horizontalHeader();
    // Header section 0 is the mark column, since the header does not count the fixed column; ten
    // pixels in and half way down is inside its caption.
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(0) + 10, captions->height() / 2));
    EXPECT_EQ(marks(), QStringLiteral("01"));
    // The marks are mixed by now, yet the button keeps its state: it is not worked out again from
    // the rows.
    EXPECT_TRUE(all->isChecked());
    EXPECT_EQ(all->text(), QStringLiteral("全解除"));
}

TEST_F(AnalysisFixture, AOneLineMasterLeavesTheLineUnselected) {
    // The row must go before open(), so that the window fills its line combos from a master with
    // one line left.
    exec(QStringLiteral("DELETE FROM 沿線マスタ WHERE 沿線番号=2"));
    open();
    EXPECT_EQ(cmb(QStringLiteral("cmbRailway(0)"))->listIndex(), -1);
    // The stations offered depend on the selected line, so with no line selected there are none to
    // list.
    EXPECT_EQ(cmb(QStringLiteral("cmbStation(0)"))->listCount(), 0);
}

TEST_F(AnalysisFixture, ThePropertySetFollowsKindAndClass) {
    // Properties 1 and 2 are 居住用 and 3 is 事業用. Together with number 9 from the other table this
    // gives 2件 for 居住用 and 通常, 3件 once the class is 全て, and 0件 for 駐車場.
    for (int no = 1; no <= 3; ++no)
        exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, ?)"), {no, no == 3 ? 1 : 0});
    exec(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (9, 1, 0)"));
    open();
    node("登録物件");
    auto* count = ctl<QLabel>(QStringLiteral("lbSearchCount(0)"));
    EXPECT_EQ(count->text(), QStringLiteral("2件"));
    choose(QStringLiteral("cmbClass"), QStringLiteral("全て"));
    window->cmbClass_Click();
    EXPECT_EQ(count->text(), QStringLiteral("3件"));
    // Stands in for a condition set by a search. The kind change below must drop it, or the count
    // for the new kind would still be limited to property 1.
    window->builder().setWhereParts(QStringLiteral("物件番号=1"));
    choose(QStringLiteral("cmbSyubetu"), QStringLiteral("駐車場"));
    window->cmbSyubetu_Click();
    // The pattern goes with the class: 8 while 全て is chosen, 4 for 商談中+成約済 and 0 after the reset
    // to 通常. The kind changes in between do not upset it.
    EXPECT_EQ(window->builder().ClassPattern(), 8);
    EXPECT_EQ(window->builder().WhereParts(), QString());
    EXPECT_EQ(count->text(), QStringLiteral("0件"));
    choose(QStringLiteral("cmbClass"), QStringLiteral("商談中+成約済"));
    window->cmbClass_Click();
    choose(QStringLiteral("cmbSyubetu"), QStringLiteral("居住用"));
    window->cmbSyubetu_Click();
    EXPECT_EQ(window->builder().ClassPattern(), 4);
    window->pbReset_Click();
    EXPECT_EQ(cmb(QStringLiteral("cmbClass"))->text(), QStringLiteral("通常"));
    EXPECT_EQ(window->builder().ClassPattern(), 0);

    // The search-items file of the window goes with it.
    const QString items = AppEnv::nativePath(window->SearchItemsFile());
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement, so no handle is left to block its removal.
    QFile(items).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::exists(items));
    // So does the search window's quick-search grid file of the user.
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    QFile(grid).open(QIODevice::WriteOnly);
    // The files are looked for right after close(), while the window object still exists, so the
    // removal must not wait for its destruction.
    window->close();
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
}

TEST_F(AnalysisFixture, PeriodAndTitles) {
    open();
    // Unit 0 takes the days as picked and puts a reversed pair in order: 9 March and 1 March run
    // from the 1st to the 9th. Unit 1 widens to whole months, so 10 February 2024 becomes the
    // 29th, a leap year. Unit 2 widens to whole years, from 1 January to 31 December.
    const struct {
        int unit;
        QDate a, b;
        const char* from;
        const char* to;
    } periods[] = {
        {0, {2024, 3, 1}, {2024, 3, 1}, "2024/03/01", "2024/03/01"},
        {0, {2024, 3, 9}, {2024, 3, 1}, "2024/03/01", "2024/03/09"},
        {1, {2024, 1, 15}, {2024, 2, 10}, "2024/01/01", "2024/02/29"},
        {2, {2023, 6, 1}, {2024, 2, 10}, "2023/01/01", "2024/12/31"},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.from);
        cmb(QStringLiteral("cmbRegUnit"))->setListIndex(p.unit);
        dates(p.a, p.b);
        ASSERT_TRUE(window->PrepareRun());
        EXPECT_EQ(window->ExtractFrom, QLatin1String(p.from));
        EXPECT_EQ(window->ExtractTo, QLatin1String(p.to));
    }
    // 登録月 keeps the picked day.
    cmb(QStringLiteral("cmbRegUnit"))->setListIndex(1);
    window->cmbRegUnit_Click();
    // 10 February is left over from the last row of the table. Only the display is narrowed to
    // year and month; a date cut to the first of the month would lose the day when the unit
    // changes back.
    EXPECT_EQ(ctl<QDateEdit>(QStringLiteral("DTPicker1(1)"))->date(), QDate(2024, 2, 10));
    EXPECT_EQ(ctl<QDateEdit>(QStringLiteral("DTPicker1(1)"))->displayFormat(), QStringLiteral("yyyy/MM"));

    cmb(QStringLiteral("cmbRegUnit"))->setListIndex(0);
    dates({2024, 3, 1}, {2024, 3, 31});
    window->PrepareRun();
    window->BuildTitles();
    // The leading 20240315 is the day the date box shows on opening, not part of the period. Dates
    // in the file name carry no slashes, which a path would take for separators.
    EXPECT_EQ(window->FileName, QStringLiteral("20240315-来店理由(年齢別) 20240301～20240331"));
    EXPECT_EQ(window->ViewTitleName, QStringLiteral("来店理由(年齢別)　　　抽出期間：2024/03/01 ～ 2024/03/31"));

    node("希望条件");
    // The range is entered backwards, from 20 to 5. PrepareRun() puts it in order, so the axis
    // runs from 5 to 20 in steps of 2.
    choose(QStringLiteral("cmbRent(0)"), QStringLiteral("20"));
    choose(QStringLiteral("cmbRent(1)"), QStringLiteral("5"));
    choose(QStringLiteral("cmbRentInterval(0)"), QStringLiteral("2"));
    window->PrepareRun();
    window->BuildTitles();
    EXPECT_EQ(window->FormTitleName, QStringLiteral("希望条件(賃料／間取) 2024/03/01～2024/03/31"));
    EXPECT_EQ((std::array<int, 2>{window->AxisCode[0], window->AxisCode[1]}), (std::array<int, 2>{8, 10}));
    EXPECT_EQ((std::array<double, 3>{window->AxisFrom[0], window->AxisTo[0], window->AxisStep[0]}),
              (std::array<double, 3>{5, 20, 2}));

    node("登録物件");
    EXPECT_TRUE(window->PrepareRun());
    window->BuildTitles();
    // The registered properties are titled without a period, though the one set above is still in
    // the controls.
    EXPECT_EQ(window->FileName, QStringLiteral("20240315-登録物件"));
    EXPECT_EQ(window->ViewTitleName, QStringLiteral("登録物件(居住用)"));
    // All types are marked at this point, so one click clears them. PrepareRun() then refuses the
    // run by its return value alone, without a message.
    window->SelectAllButton(14)->click();  // no type marked
    EXPECT_FALSE(window->PrepareRun());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AnalysisFixture, AnEmptyStationCaptionStandsForTheLine) {
    // Emptied before open(), so the category is offered as 沿線 and no longer as 沿線駅.
    ConfigSetting.StationNm = QString();
    open();
    node("希望条件");
    choose(QStringLiteral("cmbCategoryDesire(0)"), QStringLiteral("沿線"));
    window->cmbCategoryDesire_Click(0);
    // isVisibleTo() asks whether the frame would show together with the window, so the answer does
    // not depend on the window itself being on screen.
    EXPECT_TRUE(ctl<QWidget>(QStringLiteral("frmEnsen(0)"))->isVisibleTo(window));
    window->PrepareRun();
    window->BuildTitles();
    EXPECT_EQ(window->AxisCode[0], 11);
}

// Tab and Shift+Tab come round the controls of the order and never stop on the empty
// frame of the conditions' scroll area; each press moves on (a date box leaves at once).
TEST_F(AnalysisFixture, TabStopsOnlyOnTheControlsOfTheOrder) {
    open();
    node("希望条件");
    window->show();
    QApplication::setActiveWindow(window);
    // QApplication::focusWidget() is null unless a window of the application is active, and the
    // loop below sends its keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* first = cmb(QStringLiteral("cmbRegUnit"));
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        first->setFocus();
        QStringList stray, kept;
        int presses = 0;
        do {
            QWidget* from = QApplication::focusWidget();
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the backward round
            // has to send both.
            QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            // Focus that has not moved means the control used the key for itself, as a date box
            // does when it steps between its sections.
            if (at == from)
                kept << at->objectName();
            // In an editable combo the text part has the focus, while the tab index belongs to the
            // combo around it.
            QWidget* control = qobject_cast<VbComboBox*>(at->parentWidget()) ? at->parentWidget() : at;
            if (!VbControl::hasTabIndex(control))
                stray << QString::fromLatin1(control->metaObject()->className());
        } while (QApplication::focusWidget() != first && ++presses < 300);
        EXPECT_EQ(QApplication::focusWidget(), first) << int(key);
        EXPECT_EQ(stray, QStringList()) << int(key);
        EXPECT_EQ(kept, QStringList()) << int(key);
    }
}

TEST_F(AnalysisFixture, EnterWalksTheTabOrderAndWraps) {
    open();
    node("希望条件");
    VbComboBox* last = cmb(QStringLiteral("cmbStation(3)"));
    last->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the window and not to the combo, so this covers the window's own handling of
    // Enter. cmbStation(3) is the last of the order, so the focus wraps to cmbRegUnit.
    QApplication::sendEvent(window, &enter);
    EXPECT_EQ(window->focusWidget(), cmb(QStringLiteral("cmbRegUnit")));
}

// Enter pressed in a combo itself (a list, a number combo's text part) moves the focus on,
// from the last one of the order back to the first; Shift+Enter moves on as well.
TEST_F(AnalysisFixture, EnterInAComboMovesTheFocusOn) {
    const QString stationName = ConfigSetting.StationNm;
    ConfigSetting.StationNm.clear();  // the line list with its station range is offered
    open();
    node("希望条件");
    // Puts the line category on the horizontal axis, so that cmbRailway(1), cmbStation(2) and
    // cmbStation(3) are shown and can take the focus.
    choose(QStringLiteral("cmbCategoryDesire(1)"), ConfigSetting.TrainNm);
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"cmbStation(3)", "cmbRegUnit"}, {"cmbRent(0)", "cmbRent(1)"}, {"cmbSyubetu", "cmbCategoryDesire(0)"} /* customer conditions hidden here */,
                 {"cmbRegUnit", "DTPicker1(0)"}, {"cmbRailway(1)", "cmbStation(2)"}};
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (modifiers ? " with Shift" : ""));
        VbComboBox* from = cmb(QString::fromLatin1(c.from));
        ASSERT_TRUE(from->isEnabled() && from->isVisible());
        from->setFocus();
        QApplication::processEvents();
        // A number combo hands the focus to its text part, so the key is sent to whatever really
        // holds it, as a keyboard would.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Return, modifiers);
        QApplication::processEvents();
        QWidget* to = ctl<QWidget>(QString::fromLatin1(c.to));
        QWidget* now = QApplication::focusWidget();
        // The target may likewise pass the focus to a child, so a descendant counts as arrived.
        EXPECT_TRUE(now == to || (now && to->isAncestorOf(now))) << (now ? now->objectName().toStdString() : "none");
    }
    // ConfigSetting does not belong to the window, so the caption emptied above is put back by
    // hand.
    ConfigSetting.StationNm = stationName;
}

TEST_F(AnalysisFixture, ToRoundUpGoesAwayFromZero) {
    // Each row is value, decimal places, result. A remainder is rounded away from zero: 1.25 at
    // one place gives 1.3 and -1.25 gives -1.3. A negative place count rounds before the point, so
    // 1234 at -2 goes up to 1300, and 3 at 0 has no remainder and stays.
    const double cases[][3] = {{1.25, 1, 1.3}, {-1.25, 1, -1.3}, {3, 0, 3}, {2.5, 0, 3}, {-2.5, 0, -3}, {1234, -2, 1300}};
    // The comparison allows for the last bits, because results such as 1.3 have no exact binary
    // form.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fAnalysis::ToRoundUp(c[0], int(c[1])), c[2]) << c[0];
}
