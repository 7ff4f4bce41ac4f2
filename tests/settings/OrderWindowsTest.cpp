/*
 * Drives the floor-plan order window and the column order dialog through real mouse events, button
 * clicks and direct handler calls, then checks what each leaves behind. The floor-plan tests
 * compare three places that must agree: the grid cells, the item collection with its change marks,
 * and the database table read back by type number. The column tests have no database; their
 * outcome is the caller's own grid, which OK rewrites and Cancel leaves alone. In both windows a
 * result of true means nothing was applied and false means OK went through. Modal runs are driven
 * by a zero timer queued before ShowDlg blocks.
 */
#include "SettingsFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/controls/VbCheckBox.h"
#include "settings/OrderListGrid.h"
#include "settings/dOrderChg.h"
#include "settings/fPlanMast.h"
#include "support/ForcedFailure.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

// ---- floor-plan type order

class PlanOrderTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        exec(QStringLiteral("DELETE FROM B_間取マスタ"));
        const char* names[] = {"R", "K", "DK", "LDK", "SK", "SLDK"};
        // Type numbers start at 0 while grid rows start at 1, so after loading, row r holds key r
        // - 1: row 5 is key 4, SK, with order 50. The gaps of 10 keep an order value from being
        // mistaken for a row or a key in the checks.
        for (int i = 0; i < 6; ++i)
            exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (?,?,?)"),
                 {i, QString::fromLatin1(names[i]), (i + 1) * 10});
    }
    // Starts at row 1 because row 0 is the heading.
    QStringList column(const FlexGrid& g, int col) const {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
    // 表示順 of the types 0..5.
    QList<int> orders() {
        QList<int> out;
        // Sorted by type number, not by display order, so the list index is the type: a moved type
        // shows up as a changed value at its own index.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示順 FROM B_間取マスタ ORDER BY 間取番号"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << int(rs.field(0).toLong());
        rs.close();
        return out;
    }
    QPoint rowCentre(const FlexGrid& g, int row) const {
        // The model leaves out the heading row, so grid row 1 is model row 0. The rectangle is in
        // viewport coordinates, which is why the mouse events are sent to the viewport and not to
        // the grid.
        return g.visualRect(g.model()->index(row - 1, 0)).center();
    }
    // The window with the types listed, shown as the user sees it.
    static void showFilled(fPlanMast& w) {
        // Items must be loaded before the grid is filled from them, and the window must be exposed
        // before row rectangles are used as mouse targets. The function has to return void because
        // ASSERT_TRUE returns from the function it stands in.
        w.LoadItems();
        w.FillGrid();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    const QList<int> loaded{10, 20, 30, 40, 50, 60};
};

TEST_F(PlanOrderTest, AShiftDragRotatesTheOrdersAndReselectsTheDraggedRow) {
    fPlanMast w;
    showFilled(w);
    FlexGrid& g = *w.grid();
    g.Select(5, 1);
    // The press lands on row 3 on purpose: the row that travels is the selected one, 5, not the
    // one under the pointer.
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(g, 3));
    EXPECT_EQ(w.orderList()->dragRow(), 5);  // the row selected before the press
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(g, 2));

    EXPECT_EQ(column(g, 3), (QStringList{"0", "4", "1", "2", "3", "5"}));     // Key
    EXPECT_EQ(column(g, 1), (QStringList{"1", "5", "2", "3", "4", "6"}));     // 番号: not renumbered
    EXPECT_EQ(column(g, 4), (QStringList{"10", "20", "30", "40", "50", "60"}));
    // The order values stay with the positions and the types rotate through them. Key 4 goes from
    // row 5 to row 2 and takes 20; keys 1, 2 and 3 slide down one row to 30, 40 and 50. Keys 0 and
    // 5 lie outside the span and keep 10 and 60, so four items are marked.
    const QList<std::pair<const char*, int>> moved{{"4", 20}, {"1", 30}, {"2", 40}, {"3", 50}};
    for (const auto& [key, order] : moved) {
        EXPECT_EQ(w.items().Item(QString::fromLatin1(key))->Order(), order) << key;
        // Bit 1 of Action is the mark of a changed item, tested with a mask so that other bits
        // don't matter.
        EXPECT_EQ(w.items().Item(QString::fromLatin1(key))->Action() & 1, 1) << key;
    }
    EXPECT_EQ(w.items().TotalActionCount(), 4);
    // Lets the event loop run before the selection is read, as the dragged row need not be
    // selected again by the time the release returns.
    QTest::qWait(200);
    EXPECT_EQ(g.Row(), 2);

    w.pbOk_Click();
    EXPECT_FALSE(w.result());
    // Read by type number: type 4 now has 20, and types 1 to 3 have 30 to 50.
    EXPECT_EQ(orders(), (QList<int>{10, 30, 40, 50, 20, 60}));
}

// While a row is dragged the pointer is the drag pointer and a line marks where it would
// land: above the row under the pointer when it moves up, below it when it moves down.
TEST_F(PlanOrderTest, ADraggedRowShowsThePointerAndWhereItWouldLand) {
    fPlanMast w;
    showFilled(w);
    FlexGrid& g = *w.grid();
    g.Select(3, 1);
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(g, 3));
    EXPECT_EQ(g.viewport()->cursor().shape(), Qt::DragMoveCursor);
    auto* marker = g.viewport()->findChild<QWidget*>(QStringLiteral("DropMarker"));
    ASSERT_NE(marker, nullptr);
    const struct {
        int row;
        bool above;
    } places[] = {{1, true}, {5, false}};
    for (const auto& p : places) {
        // No button state is passed with the move; the drag begun by the press is still in
        // progress and takes it. Dragging from row 3, row 1 tests the upward case and row 5 the
        // downward one.
        QTest::mouseMove(g.viewport(), rowCentre(g, p.row));
        QApplication::processEvents();
        const QRect cell = g.visualRect(g.model()->index(p.row - 1, 0));
        EXPECT_TRUE(marker->isVisible()) << p.row;
        // QRect::bottom() is top + height - 1, so for a cell with top 0 and height 20 the lower
        // marker sits at y 18, inside the row under the pointer.
        EXPECT_EQ(marker->y(), p.above ? cell.top() : cell.bottom() - 1) << p.row;
    }
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(g, 5));
    EXPECT_FALSE(marker->isVisible());
    EXPECT_NE(g.viewport()->cursor().shape(), Qt::DragMoveCursor);
}

// The pointer travels from row 4 to row 1 just as in a drag, so the missing Shift key is the only
// thing that keeps the order unchanged.
TEST_F(PlanOrderTest, APressWithoutShiftNeverDrags) {
    fPlanMast w;
    showFilled(w);
    FlexGrid& g = *w.grid();
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(g, 4));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(g, 1));
    EXPECT_EQ(w.items().TotalActionCount(), 0);
    EXPECT_EQ(column(g, 3), (QStringList{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(PlanOrderTest, ButtonsRenumberAndTheEndsMoveNothing) {
    fPlanMast w;
    w.LoadItems();
    w.FillGrid();
    FlexGrid& g = *w.grid();
    g.Select(1, 1);
    w.pbUp_Click();
    // Row 1 has nothing above it, so Up must not even mark an item as changed.
    EXPECT_EQ(w.items().TotalActionCount(), 0);
    w.pbDown_Click();
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(column(g, 2), (QStringList{"K", "R", "DK", "LDK", "SK", "SLDK"}));
    // Unlike a drag, a button move renumbers 番号, so the column still reads 1 to 6 although K and R
    // have changed places.
    EXPECT_EQ(column(g, 1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    g.Select(6, 1);
    w.pbDown_Click();
    // Still the two marks from swapping K and R: Down on the last row adds none.
    EXPECT_EQ(w.items().TotalActionCount(), 2);
}

TEST_F(PlanOrderTest, ShowDlgReportsASavedChangeOnly) {
    // OK without a move writes nothing.
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("表示順番変更"));
        d->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    EXPECT_TRUE(fPlanMast::ShowDlg());
    EXPECT_EQ(orders(), loaded);

    // Cancel after a move asks; No keeps the window, Yes closes it.
    bool keptOpen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<fPlanMast*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->grid()->Select(1, 1);
        w->pbDown_Click();
        // The reply has to be in place before the click, because the question is asked and
        // answered inside it. No must leave the window visible with the cancel tag set, which is
        // recorded here and checked after ShowDlg returns.
        answers = {MsgBox::vbNo};
        w->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
        keptOpen = w->isVisible() && w->cancelTag() == QStringLiteral("終了してはいけない");
        answers = {MsgBox::vbYes};
        w->close();  // the close box asks the same
    });
    EXPECT_TRUE(fPlanMast::ShowDlg());
    EXPECT_TRUE(keptOpen);
    // Two titles prove that the Cancel button and the close box each asked exactly once.
    ASSERT_EQ(titles, (QStringList{QStringLiteral("変更内容未登録"), QStringLiteral("変更内容未登録")}));
    EXPECT_EQ(messages[0], QStringLiteral("表示順番が変更されています。\nこのまま操作を続行すると変更した情報は失われます。\n\n"
                                          "操作を中止する場合は「いいえ」をクリックしてください。"));
    EXPECT_EQ(orders(), loaded);

    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<fPlanMast*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->grid()->Select(2, 1);
        w->pbUp_Click();
        w->pbDown_Click();  // back where it was, still a change
        w->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    // False although the table ends up equal to what was loaded: the change marks decide whether
    // OK saves, not a comparison of the orders.
    EXPECT_FALSE(fPlanMast::ShowDlg());
    EXPECT_EQ(orders(), loaded);
}

TEST_F(PlanOrderTest, AFailedSaveKeepsTheWindowAndTheTable) {
    // Only types 0 and 1 are moved below, yet the write that fails is the one for type 4, so the
    // save has to reach unmoved types as well for this test to pass.
    failWritesWhen(db, QStringLiteral("B_間取マスタ"), "UPDATE", QStringLiteral("NEW.間取番号=4"));
    fPlanMast w;
    w.LoadItems();
    w.FillGrid();
    w.show();
    w.grid()->Select(1, 1);
    w.pbDown_Click();
    w.pbOk_Click();
    EXPECT_EQ(titles, QStringList{QStringLiteral("保存失敗")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.result());
    // The save is all or nothing: no new order of types 0 and 1 may remain once a later write has
    // failed.
    EXPECT_EQ(orders(), loaded);
}

// ---- column order dialog

class ColumnOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the twips to pixels ratio so that the expected widths don't depend on the screen:
        // 600 twips are 40 pixels.
        TwipsPerPixel = 15;
        caller = makeGrid();
    }
    static std::unique_ptr<FlexGrid> makeGrid() {
        auto g = std::make_unique<FlexGrid>(QStringLiteral("lstList"));
        g->setCols(7);
        g->setRows(3);
        for (int c = 1; c <= 6; ++c) {
            g->setColKey(c, QStringLiteral("c%1").arg(c));
            g->setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
            g->setColWidth(c, 450 + 150 * c);  // 40, 50, ... 90 pixels
            // Text of a different length in each column, 3 to 18 characters, gives AutoSize a
            // different content width to find for each.
            g->setTextMatrix(1, c, QString(c * 3, QLatin1Char('x')));
        }
        g->setColHidden(4, true);
        return g;
    }
    static QStringList keys(const FlexGrid& g) {
        QStringList out;
        for (int c = 1; c < g.Cols(); ++c)
            out << g.ColKey(c);
        return out;
    }
    static QList<int> widths(const FlexGrid& g) {
        QList<int> out;
        for (int c = 1; c < g.Cols(); ++c)
            out << g.ColWidth(c);
        return out;
    }
    void edit(dOrderChg& d, int row, const QString& text) {
        // The text goes in first because WidthEdited is given only the row and has to take the
        // typed value from the cell.
        d.grid()->setTextMatrix(row, 2, text);
        d.WidthEdited(row);
    }
    std::unique_ptr<FlexGrid> caller;
};

TEST_F(ColumnOrderTest, WidthsAreWholePositivePixelsAndOnlyTheyAreEditable) {
    dOrderChg d;
    d.Load(caller.get());
    d.FillGrid();
    EXPECT_EQ(d.grid()->Rows(), 7);
    // isRowHidden counts model rows from 0, so 3 is grid row 4, the row for column 4.
    EXPECT_TRUE(d.grid()->isRowHidden(3));  // the hidden column's row
    for (int col : {1, 2}) {
        bool cancel = false;
        // The handler answers through the cancel reference, so the verdict can be read as soon as
        // emit returns.
        emit d.grid()->BeforeEdit(1, col, cancel);
        EXPECT_EQ(cancel, col == 1) << col;  // 列名 refuses typing, 列幅 takes it
    }
    struct Case { const char* typed; const char* shown; };
    // The refused entries come first, while the row still holds its initial 40, and each must
    // bring that 40 back. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {{"0", "40"}, {"abc", "40"}, {"-5", "40"}, {"2.5", "2"}, {"3.5", "4"}, {"45", "45"}};
    for (const Case& c : cases) {
        edit(d, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.grid()->TextMatrix(1, 2), QString::fromLatin1(c.shown)) << c.typed;
    }
    EXPECT_EQ(d.items().Item(QStringLiteral("1"))->Value().toInt(), 45);
}

TEST_F(ColumnOrderTest, OkAppliesOrderAndWidthsCancelLeavesTheGrid) {
    for (bool ok : {false, true}) {
        // A fresh grid for each pass, since OK reorders the caller's columns.
        caller = makeGrid();
        dOrderChg d;
        d.Load(caller.get());
        d.FillGrid();
        d.grid()->Select(1, 1);
        d.pbDown_Click();          // 列1 below 列2
        d.grid()->Select(3, 1);
        // One press swaps 列3 with the hidden row only, so it lands between 列4 and 列5.
        d.pbDown_Click();          // 列3 past the hidden 列4
        edit(d, 2, QStringLiteral("45"));
        if (ok)
            d.pbOk_Click();
        else
            d.pbCancel_Click();
        EXPECT_EQ(d.result(), !ok);
        if (ok) {
            EXPECT_EQ(keys(*caller), (QStringList{"c2", "c1", "c4", "c3", "c5", "c6"}));
            // Row 2 holds 列1 by the time it is edited, so 45 pixels become 675 twips on c1 in its
            // new place. The other widths travel with their columns, as does the hidden state, now
            // at position 3.
            EXPECT_EQ(widths(*caller), (QList<int>{750, 675, 1050, 900, 1200, 1350}));
            EXPECT_TRUE(caller->ColHidden(3));
        } else {
            EXPECT_EQ(keys(*caller), (QStringList{"c1", "c2", "c3", "c4", "c5", "c6"}));
            EXPECT_EQ(widths(*caller), (QList<int>{600, 750, 900, 1050, 1200, 1350}));
        }
    }
}

TEST_F(ColumnOrderTest, AutoSizeSizesToContentsAndStillAppliesTheOrder) {
    dOrderChg d;
    d.Load(caller.get());
    d.FillGrid();
    d.grid()->Select(1, 1);
    d.pbDown_Click();
    edit(d, 2, QStringLiteral("300"));
    d.autoSize()->setChecked(true);
    d.pbOk_Click();
    // Content widths depend on the font, so the expected values come from a twin grid given the
    // same move and then sized, not from constants.
    const auto reference = makeGrid();
    reference->setColPosition(1, 2);
    reference->AutoSize(1, 6);
    EXPECT_EQ(keys(*caller), keys(*reference));
    EXPECT_EQ(widths(*caller), widths(*reference));
    // Column 2 is now c1, whose typed 300 pixels would be 4500 twips; automatic sizing must win
    // over the typed width.
    EXPECT_NE(caller->ColWidth(2), 300 * 15);
}

TEST_F(ColumnOrderTest, AGridOfOnlyTheFixedColumnGivesAnEmptyList) {
    FlexGrid bare(QStringLiteral("lstBare"));
    bare.setCols(1);
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("列位置並び替え"));
        // One row is the heading alone, as there is no column besides the fixed one to list. OK
        // must still be accepted on such a list.
        EXPECT_EQ(d->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"))->Rows(), 1);
        d->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    EXPECT_FALSE(dOrderChg::ShowDlg(&bare));
    // Closing the window without OK counts as a cancel: ShowDlg returns true and the widths stay
    // as they were.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(dOrderChg::ShowDlg(caller.get()));
    EXPECT_EQ(widths(*caller), (QList<int>{600, 750, 900, 1050, 1200, 1350}));
}
