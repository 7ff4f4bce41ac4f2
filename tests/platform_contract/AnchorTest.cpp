// The grid's anchor: Row/Col stay where the selection began, RowSel/ColSel at its moving end, and
// the highlight (SelectedRows) always runs from the one to the other, whatever the input before.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "ui/grid/FlexGrid.h"

namespace {

// A window holding one list grid of 20 rows and 3 data columns, 100 pixels each, with blank
// space below the last row and right of the last column.
class AnchorWindow : public QWidget {
public:
    // Grid row 0 holds the captions and column 0 is fixed, so n data rows need n + 1 rows and
    // three data columns need four. The window is sized for the 20 default rows; the helpers for
    // blank space depend on that.
    explicit AnchorWindow(int rows = 20) {
        setObjectName(QStringLiteral("fAnchorList"));
        grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        resize(520, 640);
        grid->setRows(rows + 1);
        grid->setCols(4);
        for (int c = 1; c < 4; ++c) {
            // Column widths are set in units of 15 to the pixel, so 1500 gives 100 pixels.
            grid->setColWidth(c, 100 * 15);
            for (int r = 1; r <= rows; ++r)
                grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        }
        show();
        // The positions of cells and headers are only settled once the window is exposed. This is
        // an EXPECT because a fatal check cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        QApplication::processEvents();
    }
    QWidget* cells() const { return grid->viewport(); }
    QWidget* rowHeader() const { return grid->verticalHeader()->viewport(); }
    QPoint cell(int row, int col) const {
        // Grid rows and columns count the fixed ones and the model does not, so cell(2, 1) is
        // model index (1, 0). The point lies in the viewport only while the cell is scrolled into
        // view.
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }
    QPoint header(int row) const {
        const QHeaderView* h = grid->verticalHeader();
        return {h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2};
    }
    void click(int row, int col, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(cells(), button, mods, cell(row, col));
        // Lets queued work finish, so that the checks see the grid as it settles after the input.
        QApplication::processEvents();
    }
    // A point of the blank area below the last row, and one right of the last column on a row.
    QPoint belowTheRows() const {
        // Model row 19 is the last of the 20 default rows, so this helper does not suit a window
        // made with another number. The point is 20 pixels below its bottom edge, where rowAt()
        // answers -1.
        const int y = grid->rowViewportPosition(19) + grid->rowHeight(19) + 20;
        EXPECT_LT(grid->rowAt(y), 0) << "no blank space below the rows";
        return {cell(1, 2).x(), y};
    }
    QPoint rightOfTheColumns(int row) const {
        // Model column 2 is the last data column. The point is 30 pixels past its right edge but
        // at the height of the given row, so only the column is missing under it.
        const int x = grid->columnViewportPosition(2) + grid->columnWidth(2) + 30;
        EXPECT_LT(grid->columnAt(x), 0) << "no blank space right of the columns";
        return {x, cell(row, 1).y()};
    }
    void clickAt(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(cells(), button, mods, at);
        QApplication::processEvents();
    }
    void clickHeader(int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(rowHeader(), Qt::LeftButton, mods, header(row));
        QApplication::processEvents();
    }
    // The middle of a column's caption, in the caption strip.
    QPoint caption(int col) const {
        const QHeaderView* h = grid->horizontalHeader();
        return {h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2};
    }
    QWidget* captions() const { return grid->horizontalHeader()->viewport(); }
    // Returns the first button found in the grid, or null if there is none.
    QAbstractButton* corner() const { return grid->findChild<QAbstractButton*>(); }
    void drag(int fromRow, int toRow, int col = 1) {
        QTest::mousePress(cells(), Qt::LeftButton, {}, cell(fromRow, col));
        // Passes over the rows one at a time, as a real drag does. It works downwards only: with
        // toRow above fromRow no move is sent before the release.
        for (int r = fromRow + 1; r <= toRow; ++r)
            QTest::mouseMove(cells(), cell(r, col));
        QTest::mouseRelease(cells(), Qt::LeftButton, {}, cell(toRow, col));
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(grid, k, mods);
        QApplication::processEvents();
    }
    FlexGrid* grid = nullptr;
};

// The rows from one to the other with both ends, so span(2, 5) is 2, 3, 4, 5; empty when from is
// larger than to.
QList<int> span(int from, int to) {
    QList<int> rows;
    for (int r = from; r <= to; ++r)
        rows.append(r);
    return rows;
}

} // namespace

// Every case starts from the first cell, the grid focused, in each selection mode but the list box's
// Ctrl cases (a list box adds a range with Ctrl, which the last case checks).
TEST(AnchorTest, TheHighlightAndRowSelRunFromTheAnchorAfterEveryInput) {
    AnchorWindow w;
    FlexGrid& g = *w.grid;
    struct Case {
        const char* what;
        std::function<void()> act;
        int row, rowSel;
        QList<int> selected;
    };
    // The numbers after each action are the expected Row and RowSel, then the highlighted rows. In
    // these modes a ctrl click picks its row alone, dropping the one before, and ctrl+a changes
    // nothing.
    const Case cases[] = {
        {"a drag from row 2 to 5, then a plain click on row 2", [&] { w.drag(2, 5); w.click(2, 1); }, 2, 2, {2}},
        {"a shift click on row 5, then a plain click on the anchor", [&] {
             // The last click falls on row 2, which Row already names. Nothing moves, and still
             // the highlight has to shrink from 2-5 to 2.
             w.click(2, 1);
             w.click(5, 1, Qt::ShiftModifier);
             w.click(2, 1);
         }, 2, 2, {2}},
        {"rows 2-5 selected by code, then a click on row 2", [&] { g.Select(2, 1, 5, 1); w.click(2, 1); }, 2, 2, {2}},
        {"a drag, then a click inside the selection", [&] { w.drag(2, 5); w.click(4, 1); }, 4, 4, {4}},
        {"a click on row 2, then a ctrl click on row 6", [&] { w.click(2, 1); w.click(6, 1, Qt::ControlModifier); },
         6, 6, {6}},
        {"ctrl shift and the down arrow three times", [&] {
             // Each press moves the far end one row, 3, 4, 5, while Row stays at 2; Ctrl held as
             // well does not change that.
             w.click(2, 1);
             for (int i = 0; i < 3; ++i)
                 w.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
         }, 2, 5, span(2, 5)},
        {"ctrl shift end", [&] { w.click(3, 1); w.key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); },
         3, 20, span(3, 20)},
        {"a row moved by code, then a ctrl shift click", [&] {
             // Setting Row from code moves the anchor too: the range is 6-9, not the 2-9 that the
             // last mouse press would give.
             w.click(2, 1);
             g.setRow(6);
             w.click(9, 1, Qt::ControlModifier | Qt::ShiftModifier);
         }, 6, 9, span(6, 9)},
        {"a click on row 3, then a shift click on the row header of row 6", [&] {
             // Leaves an earlier press on the row header at row 12. The shift click has to measure
             // from the cell chosen after it, row 3; measured from the last header press the range
             // would be 6-12.
             w.clickHeader(12);
             w.click(3, 2);
             w.clickHeader(6, Qt::ShiftModifier);
         }, 3, 6, span(3, 6)},
        {"a shift click on the row header above the anchor", [&] { w.click(8, 1); w.clickHeader(5, Qt::ShiftModifier); },
         8, 5, span(5, 8)},
        {"rows 2-5, a right click on row 3, then shift and the down arrow", [&] {
             // The right click inside the selection neither collapses it nor moves its ends, so
             // the arrow carries on from RowSel 5 to 6.
             w.drag(2, 5);
             w.click(3, 1, {}, Qt::RightButton);
             w.key(Qt::Key_Down, Qt::ShiftModifier);
         }, 2, 6, span(2, 6)},
        {"rows 2-5 selected by code, then shift and the down arrow", [&] {
             // A selection made by code has a moving end like a dragged one: RowSel goes from 5 to
             // 6 and Row stays at 2.
             g.Select(2, 1, 5, 1);
             w.key(Qt::Key_Down, Qt::ShiftModifier);
         }, 2, 6, span(2, 6)},
        {"rows 2-5 selected by code, then shift and the up arrow", [&] {
             // The arrow moves RowSel, not Row, so going up shortens the range to 2-4 and does not
             // stretch it to 1-5.
             g.Select(2, 1, 5, 1);
             w.key(Qt::Key_Up, Qt::ShiftModifier);
         }, 2, 4, span(2, 4)},
        {"a click on row 4, then ctrl+a", [&] { w.click(4, 1); w.key(Qt::Key_A, Qt::ControlModifier); }, 4, 4, {4}},
        {"a drag from row 2 to 5, then a click below the last row", [&] { w.drag(2, 5); w.clickAt(w.belowTheRows()); },
         2, 5, span(2, 5)},
        {"a click on row 3, then a click right of the last column on row 7", [&] {
             // The click is at the height of row 7 but on no cell, so row 3 stays chosen.
             w.click(3, 1);
             w.clickAt(w.rightOfTheColumns(7));
         }, 3, 3, {3}},
        {"rows 2-5, a right click below the rows, then a right click on row 3", [&] {
             // Neither right click, the one on blank space nor the one inside the range, may clear
             // the selection.
             w.drag(2, 5);
             w.clickAt(w.belowTheRows(), {}, Qt::RightButton);
             w.click(3, 1, {}, Qt::RightButton);
         }, 2, 5, span(2, 5)},
        {"a shift click on row 5, then a shift click below the rows", [&] {
             w.click(2, 1);
             w.click(5, 1, Qt::ShiftModifier);
             w.clickAt(w.belowTheRows(), Qt::ShiftModifier);
         }, 2, 5, span(2, 5)},
        {"a click on row 2, then a drag from below the rows up onto row 6", [&] {
             // A drag that begins on no row has no anchor of its own. The first move, 10 pixels
             // up, is still below the rows; the next reaches row 6, and even then nothing is
             // selected.
             w.click(2, 1);
             const QPoint from = w.belowTheRows();
             QTest::mousePress(w.cells(), Qt::LeftButton, {}, from);
             QTest::mouseMove(w.cells(), from - QPoint(0, 10));
             QTest::mouseMove(w.cells(), w.cell(6, 2));
             QTest::mouseRelease(w.cells(), Qt::LeftButton, {}, w.cell(6, 2));
             QApplication::processEvents();
         }, 2, 2, {2}},
    };
    // Both modes must give the same rows for every case, so one table of expected values serves
    // them.
    for (const FlexGrid::SelectionModeCode mode : {FlexGrid::SelFree, FlexGrid::SelByRow}) {
        g.setSelectionMode(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == FlexGrid::SelFree ? " (free)" : " (by row)"));
            // The cases share one window, so each begins with the selection back on the first
            // cell, the first row on top and the focus in the grid for the keys.
            g.Select(1, 1);
            g.setTopRow(1);
            g.setFocus();
            c.act();
            EXPECT_EQ(g.Row(), c.row);
            EXPECT_EQ(g.RowSel(), c.rowSel);
            EXPECT_EQ(g.SelectedRows(), c.selected);
        }
    }
}

// Rows taken away by code: Row and RowSel never name a row that is gone or unlit, and the grid
// lights no row of a refill on its own; a row the window sets after the fill stands.
TEST(AnchorTest, RowsTakenAwayLeaveRowOnNoRowThatIsGoneOrUnlit) {
    AnchorWindow w;
    FlexGrid& g = *w.grid;
    const auto refill = [&](int rows) {
        // One row is the caption row alone, so all data rows go before the new ones come. Row then
        // has no data row left to fall back to, which is why the refills below expect 0.
        g.setRows(1);
        g.setRows(rows + 1);
        for (int r = 1; r <= rows; ++r)
            g.setTextMatrix(r, 1, QString::number(r));
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int row, rowSel;
        QList<int> selected;
    };
    // Row 0 stands for no row chosen. Cutting the grid with setRows(5) leaves data rows 1 to 4: a
    // Row of 8 falls back to the last one, 4, while after the drag from 2 to 9 Row stays at 2 and
    // only RowSel is drawn in to 4.
    const Case cases[] = {
        {"a refill of 11 rows after a click on row 6", [&] { w.click(6, 1); refill(11); }, 0, 0, {}},
        {"a refill of 4 rows after a click on row 8", [&] { w.click(8, 1); refill(4); }, 0, 0, {}},
        {"a refill while drawing is held", [&] {
             w.click(6, 1);
             // The rows go and come back while drawing is held, so the old selection has to be
             // given up without waiting for a repaint.
             g.setRedraw(0);
             refill(11);
             g.setRedraw(2);
         }, 0, 0, {}},
        {"a refill after a drag from row 2 to 5", [&] { w.drag(2, 5); refill(11); }, 0, 0, {}},
        {"a refill, then the window sets row 3", [&] { w.click(6, 1); refill(11); g.setRow(3); }, 3, 3, {3}},
        {"a refill, then the window sets row 0", [&] { w.click(6, 1); refill(11); g.setRow(0); }, 0, 0, {}},
        {"a refill, then the down arrow", [&] { w.click(6, 1); refill(11); w.key(Qt::Key_Down); }, 1, 1, {1}},
        {"the rows from 5 on taken away after a click on row 8", [&] { w.click(8, 1); g.setRows(5); }, 4, 4, {4}},
        {"the rows from 5 on taken away after a drag from row 2 to 9", [&] { w.drag(2, 9); g.setRows(5); }, 2, 4,
         span(2, 4)},
    };
    for (const FlexGrid::SelectionModeCode mode : {FlexGrid::SelFree, FlexGrid::SelByRow}) {
        g.setSelectionMode(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == FlexGrid::SelFree ? " (free)" : " (by row)"));
            // The case before may have left as few as 4 rows, so all 20 are put back before the
            // selection is reset.
            refill(20);
            g.Select(1, 1);
            g.setTopRow(1);
            g.setFocus();
            c.act();
            EXPECT_EQ(g.Row(), c.row);
            EXPECT_EQ(g.RowSel(), c.rowSel);
            EXPECT_EQ(g.SelectedRows(), c.selected);
        }
    }
}

// A list box keeps the rows picked with Ctrl and adds the range from Row with Ctrl+Shift, also
// where code moved Row since the last press and with the keys.
TEST(AnchorTest, AListBoxAddsTheRangeFromTheAnchorWithCtrlShift) {
    AnchorWindow w;
    FlexGrid& g = *w.grid;
    g.setSelectionMode(FlexGrid::SelListBox);
    g.setFocus();
    w.click(2, 1);
    // In a list box a ctrl click adds its row and moves the anchor there, so the next range starts
    // at 4 and not at 2.
    w.click(4, 1, Qt::ControlModifier);
    w.click(7, 1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.RowSel(), 7);
    // Row 2 was picked on its own and stays; row 3 was in neither the picks nor the range 4-7.
    EXPECT_EQ(g.SelectedRows(), (QList<int>{2, 4, 5, 6, 7}));
    // Select from code drops the rows picked so far and sets the anchor to 10, so the next range
    // stands alone as 10-12.
    g.Select(10, 1);
    w.click(12, 1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 10);
    EXPECT_EQ(g.RowSel(), 12);
    EXPECT_EQ(g.SelectedRows(), span(10, 12));
    w.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.RowSel(), 13);
    EXPECT_EQ(g.SelectedRows(), span(10, 13));
    // A plain click gives up the range and picks its own row only, in a list box as in the other
    // modes.
    w.click(3, 1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.SelectedRows(), QList<int>{3});
}

// A press on a column caption of a grid that does not sort by it, a drag along the captions and
// a click on the fixed corner select every row: Row the first, RowSel the last, Col at the
// pressed column; a grid that selects whole rows selects no column, and neither a grid that
// sorts by its captions nor one taking one cell at a time moves at all.
TEST(AnchorTest, ACaptionOrTheCornerSelectsEveryRowFromTheFirst) {
    // Sixty rows are more than the window shows, so the chosen row can be scrolled away and a
    // selection of every row has to reach past the visible ones.
    AnchorWindow w(60);
    FlexGrid& g = *w.grid;
    // The number of lit cells tells a full column from full rows where the row lists agree: 60
    // rows of one column are 60 cells, of three columns 180.
    struct Expect {
        int row, col, rowSel, colSel;
        QList<int> rows;  // SelectedRows
        int cells;        // the cells lit
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        Expect cellsGrid;  // a free grid
        Expect rowsGrid;   // a grid by row or a list box
    };
    const auto pressCaption = [&](int col, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(w.captions(), Qt::LeftButton, mods, w.caption(col));
        QApplication::processEvents();
    };
    // The state after the click on row 5 that comes before each case. A free grid lights the one
    // cell, the other modes its three cells, with ColSel still at the clicked column.
    const Expect untouched{5, 1, 5, 1, {5}, 1};
    const Expect untouchedRow{5, 1, 5, 1, {5}, 3};
    const Expect everything{1, 1, 60, 3, span(1, 60), 180};
    const Case cases[] = {
        {"a press on the caption of column 2", [&] { pressCaption(2); }, {1, 2, 60, 2, span(1, 60), 60}, untouchedRow},
        {"a drag along the captions from column 1 to 3", [&] {
             // Column 1 stays the start of the range and column 3 becomes its moving end, which
             // lights 60 x 3 = 180 cells.
             QTest::mousePress(w.captions(), Qt::LeftButton, {}, w.caption(1));
             QTest::mouseMove(w.captions(), w.caption(2));
             QTest::mouseMove(w.captions(), w.caption(3));
             QTest::mouseRelease(w.captions(), Qt::LeftButton, {}, w.caption(3));
             QApplication::processEvents();
         }, {1, 1, 60, 3, span(1, 60), 180}, untouchedRow},
        {"a press on caption 3, then a shift press on caption 1", [&] {
             // Col keeps the first pressed column, 3, and ColSel moves to 1: the columns have an
             // anchor just as the rows do, and the range may run backwards.
             pressCaption(3);
             pressCaption(1, Qt::ShiftModifier);
         }, {1, 3, 60, 1, span(1, 60), 180}, untouchedRow},
        {"a press on a caption, then a click on row 12", [&] {
             // An ordinary click afterwards has to end the selection of whole columns and start
             // again from its own cell.
             pressCaption(2);
             w.click(12, 3);
         }, {12, 3, 12, 3, {12}, 1}, {12, 3, 12, 3, {12}, 3}},
        {"a right press on a caption", [&] {
             QTest::mouseClick(w.captions(), Qt::RightButton, {}, w.caption(2));
             QApplication::processEvents();
         }, untouched, untouchedRow},
        {"a press on a caption of a grid that sorts by them", [&] {
             // The option stays set after this case; the loop sets it back before the next one.
             g.setExplorerBar(FlexGrid::ExSort);
             pressCaption(2);
         }, untouched, untouchedRow},
        {"a press on a caption of a grid taking one cell at a time", [&] {
             g.setAllowSelection(false);
             pressCaption(2);
         }, untouched, untouchedRow},
        {"a click on the corner", [&] {
             // A failed ASSERT in here leaves only the lambda, and the loop goes on to its checks.
             ASSERT_NE(w.corner(), nullptr);
             QTest::mouseClick(w.corner(), Qt::LeftButton);
             QApplication::processEvents();
         }, everything, everything},
        {"a click on the corner, then shift and the up arrow", [&] {
             // After the corner the moving end is the last row, so the arrow takes RowSel from 60
             // to 59 and leaves 59 x 3 = 177 cells lit.
             QTest::mouseClick(w.corner(), Qt::LeftButton);
             w.key(Qt::Key_Up, Qt::ShiftModifier);
         }, {1, 1, 59, 3, span(1, 59), 177}, {1, 1, 59, 3, span(1, 59), 177}},
        {"a click on the corner of a grid taking one cell at a time", [&] {
             g.setAllowSelection(false);
             QTest::mouseClick(w.corner(), Qt::LeftButton);
             QApplication::processEvents();
         }, untouched, untouchedRow},
    };
    for (const FlexGrid::SelectionModeCode mode : {FlexGrid::SelFree, FlexGrid::SelByRow, FlexGrid::SelListBox}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " (mode " + std::to_string(mode) + ")");
            // Undoes what an earlier case may have switched, the sorting and the one-cell setting,
            // before the starting click is made.
            g.setExplorerBar(FlexGrid::ExNone);
            g.setAllowSelection(true);
            g.setSelectionMode(mode);
            // Row 5 has to be in view for the click below to reach it, and the case before left
            // the list scrolled.
            g.setTopRow(1);
            g.setFocus();
            w.click(5, 1);
            g.setTopRow(10);  // the chosen row scrolled out of view
            c.act();
            // The list box shares the expected values of the grid by row: a caption changes
            // nothing in either, while the corner selects everything.
            const Expect& e = mode == FlexGrid::SelFree ? c.cellsGrid : c.rowsGrid;
            EXPECT_EQ(g.Row(), e.row);
            EXPECT_EQ(g.Col(), e.col);
            EXPECT_EQ(g.RowSel(), e.rowSel);
            EXPECT_EQ(g.ColSel(), e.colSel);
            EXPECT_EQ(g.SelectedRows(), e.rows);
            EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), e.cells);
        }
    }
}
