/*
 * Drives the grid through its own calls and through mouse, keyboard and scroll bar input, then
 * compares what it answers with what its Qt model and view hold. Grid rows and columns count the
 * header as 0, while model and view start at the first data cell, so grid row 2 is model row 1.
 * The grid's sizes are in twips, 15 to a pixel: 300 twips make a row of 20 pixels. Tests that use
 * positions on screen show the window first. For most user actions a Before signal carries a
 * cancel flag, which must stop the change and the After signal.
 */
#include <QFont>
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>

#include "GridWindow.h"
#include "ui/grid/GridColor.h"

namespace {

// GoogleTest builds a new window and grid for each test, so no setting carries over. The counts
// given to fill() include the header row and the fixed column; its cells read "row,column", its
// captions C1, C2 and its keys k1, k2.
struct FlexGridTest : ::testing::Test {
    GridWindow w;
    FlexGrid& g = *w.grid;
};

} // namespace

// TextMatrix must hand back the text as stored, while DisplayText and the model's display role
// give the formatted or looked-up one. The general alignment follows the stored value: code 1 is
// shown as 事業用 and still aligned 7 like a number, while 相談 gets 1.
TEST_F(FlexGridTest, CellsShowFormatsCodeListsAndGeneralAlignment) {
    g.setRows(5);
    g.setCols(4);
    const struct {
        int col;
        const char* format;
        const char* list;
        const char* stored;
        const char* shown;
        int alignment;  // effective, for general columns
    } cases[] = {
        {1, "Currency", "", "80000", "¥80,000", 7},
        {1, "Currency", "", "-1234.5", "-¥1,235", 7},  // yen without decimals, halves away from zero
        {1, "Currency", "", "相談", "相談", 1},        // text stays text
        {1, "Currency", "", "-1", "", 7},              // the amount not entered
        {1, "Currency", "", "0", "¥0", 7},
        {2, "", "#0;居住用|#1;事業用|#2;駐車場", "1", "事業用", 7},
        {2, "", "#0;居住用|#1;事業用|#2;駐車場", "9", "9", 7},  // no entry: the value
        {3, "#,##0.0", "", "1234.56", "1,234.6", 7},
        {3, "", "", "東京", "東京", 1},
    };
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Format and list belong to the column, so a case with an empty one clears what an earlier
        // case set.
        g.setColFormat(c.col, QString::fromUtf8(c.format));
        g.setColComboList(c.col, QString::fromUtf8(c.list));
        // The data rows are used in turn as 2, 3, 4, 1, so the cases get by with four of them and
        // a later case may overwrite a cell.
        const int r = 1 + (row++ % 4);
        g.setTextMatrix(r, c.col, QString::fromUtf8(c.stored));
        EXPECT_EQ(g.TextMatrix(r, c.col), QString::fromUtf8(c.stored));
        EXPECT_EQ(g.DisplayText(r, c.col), QString::fromUtf8(c.shown));
        const QModelIndex index = g.gridModel()->index(r - 1, c.col - 1);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(g.gridModel()->effectiveAlignment(r, c.col), c.alignment);
    }
    // A fixed alignment wins over general; the header keeps its own.
    g.setColAlignment(3, 4);
    EXPECT_EQ(g.gridModel()->effectiveAlignment(1, 3), 4);
    // The caption has an alignment of its own, so this 7 must not be replaced by the 4 given to
    // the cells. Header section 2 is grid column 3.
    g.setFixedAlignment(3, 7);
    EXPECT_EQ(g.gridModel()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(FlexGridTest, CellDataChecksAndColoursStayWithTheirCells) {
    g.setRows(4);
    g.setCols(3);
    g.setCellData(2, 1, QVariant(qint64(7001)));
    EXPECT_EQ(g.CellData(2, 1).toLongLong(), 7001);
    EXPECT_FALSE(g.CellData(1, 1).isValid());

    // A click on a grayed box leads to TSChecked, not to Checked: a three-state box keeps to its
    // own set of values.
    const struct { int state; Qt::CheckState shown; int afterClick; } checks[] = {
        {FlexGrid::Checked, Qt::Checked, FlexGrid::Unchecked},
        {FlexGrid::Unchecked, Qt::Unchecked, FlexGrid::Checked},
        {FlexGrid::TSGrayed, Qt::PartiallyChecked, FlexGrid::TSChecked},
    };
    for (const auto& c : checks) {
        g.setCellChecked(1, 2, c.state);
        const QModelIndex index = g.gridModel()->index(0, 1);
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), int(c.shown));
        // Toggled as the item view does it.
        const Qt::CheckState next = c.shown == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        g.gridModel()->setData(index, int(next), Qt::CheckStateRole);
        EXPECT_EQ(g.CellChecked(1, 2), c.afterClick);
    }
    // A cell without a check state gives an invalid value here, which is what keeps Qt from
    // drawing a box in it.
    EXPECT_EQ(g.gridModel()->index(1, 1).data(Qt::CheckStateRole), QVariant());

    g.setCellBackColor(3, 1, 0xFF0000);  // &HBBGGRR: blue
    EXPECT_EQ(g.gridModel()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    // With the top bit set the value is no BGR colour but the number of one that comes from the
    // application's palette.
    EXPECT_EQ(GridColor::toQColor(0x80000005), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(GridColor::toQColor(0x8000000F), QGuiApplication::palette().color(QPalette::Button));

    // Moving a row takes its cells along; the others close up.
    g.setTextMatrix(1, 1, QStringLiteral("a"));
    g.setTextMatrix(2, 1, QStringLiteral("b"));
    g.setTextMatrix(3, 1, QStringLiteral("c"));
    // Row 3 goes to the top, and a and b move down one. The blue set on row 3 is then in row 1,
    // and the 7001 of row 2 in row 3.
    g.setRowPosition(3, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("c"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("a"));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("b"));
    EXPECT_EQ(g.CellBackColor(1, 1), 0xFF0000);
    EXPECT_EQ(g.CellData(3, 1).toLongLong(), 7001);
}

// Size 0 means that a cell has no size of its own. Such a cell gives no font role at all, so the
// view goes on with its own font.
TEST_F(FlexGridTest, ACellsOwnFontSizeReachesTheView) {
    g.setRows(3);
    g.setCols(2);
    g.setCellFontSize(1, 1, 12);
    g.setCellFontBold(1, 1, true);
    const QFont f = g.gridModel()->index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(f.pointSizeF(), 12);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(g.CellFontSize(2, 1), 0);
    EXPECT_EQ(g.gridModel()->index(1, 0).data(Qt::FontRole), QVariant());
}

// Row data, height and hidden state belong to the row and travel with it; they do not stay at the
// position.
TEST_F(FlexGridTest, SortKeepsEqualRowsInOrderAndMovesRowDataAndHeights) {
    w.fill(6, 3);
    // Numbers compare by value, texts without letter case; equal rows keep their order.
    const char* keys[] = {"9", "10", "b", "B", "a"};
    for (int r = 1; r <= 5; ++r) {
        g.setTextMatrix(r, 1, QString::fromLatin1(keys[r - 1]));
        g.setTextMatrix(r, 2, QString::number(r));
        g.setRowData(r, r * 100);
    }
    g.setRowHeight(2, 600);
    g.setRowHidden(1, true);
    // Descending puts the texts b, B, a before the numbers 10 and 9. b and B compare equal and
    // stay in the order 3, 4; simply reversing an ascending result would swap them. Row 2 ends in
    // row 4 with its height, hidden row 1 in row 5.
    g.Sort(1, FlexGrid::SortDescending);
    QStringList order;
    for (int r = 1; r <= 5; ++r)
        order << g.TextMatrix(r, 2) + QLatin1Char('/') + g.RowData(r).toString();
    EXPECT_EQ(order, QStringList({"3/300", "4/400", "5/500", "2/200", "1/100"}));
    EXPECT_EQ(g.RowHeight(4), 600);
    // A hidden row stays hidden with its row.
    EXPECT_TRUE(g.RowHidden(5));
    EXPECT_FALSE(g.RowHidden(1));
    EXPECT_TRUE(g.isRowHidden(4));
    g.Sort(1, FlexGrid::SortAscending);
    EXPECT_EQ(g.TextMatrix(1, 2), "1");
    EXPECT_EQ(g.TextMatrix(5, 2), "4");
}

// Sorting starts below the fixed rows, so the total in row 1 stays. The rest compares by value: as
// texts, 10 would come before 2.
TEST_F(FlexGridTest, SortLeavesASecondFixedRowInPlace) {
    w.fill(5, 2);
    g.setFixedRows(2);
    const char* keys[] = {"合計", "2", "10", "1"};
    for (int r = 1; r <= 4; ++r)
        g.setTextMatrix(r, 1, QString::fromUtf8(keys[r - 1]));
    g.Sort(1, FlexGrid::SortAscending);
    QStringList order;
    for (int r = 1; r <= 4; ++r)
        order << g.TextMatrix(r, 1);
    EXPECT_EQ(order, QStringList({"合計", "1", "2", "10"}));
    EXPECT_EQ(g.FixedRows(), 2);
}

// A second fixed row is taken out of the scrolling body and drawn as a band at the bottom of the
// header widget.
TEST_F(FlexGridTest, ASecondFixedRowStaysBelowTheCaptionsWhileTheRowsScroll) {
    w.fill(60, 3);
    g.setExplorerBar(FlexGrid::ExSort);
    // Measured before the second row is fixed, since afterwards the header's height includes the
    // band.
    const int captions = g.horizontalHeader()->sizeHint().height();
    g.setFixedRows(2);
    g.setTextMatrix(1, 1, QStringLiteral("合計"));
    g.setCellBackColor(1, 1, 0x0000FF);  // red (BGR)
    w.showAndWait();
    auto* header = g.horizontalHeader();
    const int band = header->height() - captions;
    EXPECT_EQ(band, g.RowHeight(1) / TwipsPerPixel);
    EXPECT_GT(band, 1);
    // row 1 is no body row; the first body row is row 2
    EXPECT_TRUE(g.isRowHidden(0));
    EXPECT_FALSE(g.RowHidden(1));
    EXPECT_EQ(g.rowAt(1) + 1, 2);
    // scrolled to the end, the band still shows row 1
    g.setTopRow(40);
    QApplication::processEvents();
    const QImage shot = header->grab().toImage();
    // x = 50 lies within column 1, the one coloured red, and half a band up from the lower edge is
    // the middle of the band.
    EXPECT_EQ(QColor(shot.pixel(50, header->height() - band / 2)), QColor(Qt::red));
    // a click on the band is row 1 and never sorts; a click on a caption sorts
    int sorts = 0;
    QObject::connect(&g, &FlexGrid::BeforeSort, [&sorts](int, int&, bool&) { ++sorts; });
    GridWindow::click(header->viewport(), QPoint(50, header->height() - band / 2));
    EXPECT_EQ(g.MouseRow(), 1);
    EXPECT_EQ(sorts, 0);
    GridWindow::click(header->viewport(), QPoint(50, captions / 2));
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(sorts, 1);
    // back to one fixed row: row 1 is a body row again
    g.setFixedRows(1);
    EXPECT_FALSE(g.isRowHidden(0));
    // The size hint must shrink as well, or the header would keep a strip where the band was.
    EXPECT_EQ(header->sizeHint().height(), captions);
}

// The search runs from the given row to the end without wrapping: サンプル from row 5 gives -1
// although rows 2 and 4 hold it. A start of 0 or -5 still does not reach the caption. The last two
// arguments ask for the same letter case and for the whole text, so サンプル finds サンプル荘 only when the
// second is off.
TEST_F(FlexGridTest, FindRowNeverAnswersTheCaptionRow) {
    w.fill(6, 3);
    g.setTextMatrix(0, 1, QStringLiteral("物件名"));
    g.setTextMatrix(2, 1, QStringLiteral("サンプル荘"));
    g.setTextMatrix(4, 1, QStringLiteral("サンプル館"));
    g.setTextMatrix(5, 1, QStringLiteral("abc"));
    const struct { const char* item; int start; bool caseSensitive; bool full; int row; } cases[] = {
        {"物件名", 0, true, true, -1},
        {"物件名", -5, true, true, -1},
        {"サンプル荘", 1, true, true, 2},
        {"サンプル", 1, true, true, -1},
        {"サンプル", 1, true, false, 2},
        {"サンプル", 3, true, false, 4},
        {"サンプル", 5, true, false, -1},
        {"ABC", 1, true, true, -1},
        {"ABC", 1, false, true, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.FindRow(QString::fromUtf8(c.item), c.start, 1, c.caseSensitive, c.full), c.row) << c.item << " " << c.start;
    // A column beyond the last is answered with -1 as well.
    EXPECT_EQ(g.FindRow(QStringLiteral("x"), 1, 9, true, true), -1);
    // A code list column is found by its stored value and by the text it shows.
    g.setColComboList(2, QStringLiteral("#0;居住用|#1;事業用"));
    g.setTextMatrix(3, 2, QStringLiteral("1"));
    EXPECT_EQ(g.FindRow(QStringLiteral("1"), 1, 2, true, true), 3);
    EXPECT_EQ(g.FindRow(QStringLiteral("事業用"), 1, 2, true, true), 3);
}

// A "..." column edits with a button at the cell's right: pressing it keeps what was
// typed, closes the editor and raises CellButtonClick, so the owner's text stays.
TEST_F(FlexGridTest, AButtonColumnKeepsWhatWasTypedAndRaisesTheButtonClick) {
    w.fill(4, 3);
    w.showAndWait();
    g.setEditable(2);
    g.setColComboList(2, QStringLiteral("..."));
    QStringList seen;
    QObject::connect(&g, &FlexGrid::CellButtonClick, &g, [&](int row, int col) {
        seen << QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(g.TextMatrix(row, col));
        g.setTextMatrix(row, col, QStringLiteral("選んだ"));
    });
    const QModelIndex cell = g.gridModel()->index(1, 1);  // row 2, column 2
    g.edit(cell);
    // indexWidget gives the editor that is open on the cell; after the button it must be null, the
    // sign that the editor was closed.
    auto* box = qobject_cast<QLineEdit*>(g.indexWidget(cell));
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("打った"));
    auto* button = box->findChild<QAbstractButton*>(QStringLiteral("cellButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    button->click();
    QApplication::processEvents();
    // The handler reads the cell and finds the typed text there, so it was stored before the
    // signal went out.
    EXPECT_EQ(seen, QStringList{QStringLiteral("2,2 打った")});
    // A commit that came after the handler would have put the typed text back over the owner's.
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("選んだ"));
    EXPECT_EQ(g.indexWidget(cell), nullptr);
    // Another column keeps its plain editor.
    g.edit(g.gridModel()->index(1, 0));
    ASSERT_NE(g.indexWidget(g.gridModel()->index(1, 0)), nullptr);
    EXPECT_EQ(g.indexWidget(g.gridModel()->index(1, 0))->findChild<QAbstractButton*>(QStringLiteral("cellButton")), nullptr);
}

// The view scrolls by hiding columns: with two frozen, LeftCol 6 hides 3 to 5 and puts column 6 at
// x = 200. The scroll bar counts the columns scrolled out, so its value is LeftCol - 3 here: 3 for
// column 6, and 1 brings column 4 to the left.
TEST_F(FlexGridTest, FrozenColumnsStayWhileLeftColScrollsByColumns) {
    w.fill(30, 11);  // ten columns of 100 pixels
    w.showAndWait();
    g.setFrozenCols(2);
    QSignalSpy scrolled(&g, &FlexGrid::AfterScroll);

    g.setLeftCol(6);
    EXPECT_EQ(g.LeftCol(), 6);
    EXPECT_EQ(g.columnViewportPosition(0), 0);
    EXPECT_EQ(g.columnViewportPosition(1), 100);
    EXPECT_EQ(g.columnViewportPosition(5), 200);  // column 6 right of the frozen two
    EXPECT_TRUE(g.isColumnHidden(2));             // 3 to 5 scrolled out...
    EXPECT_TRUE(g.isColumnHidden(4));
    EXPECT_FALSE(g.ColHidden(3));                 // ...but not hidden by the owner
    EXPECT_EQ(g.frozenLineX(), 200);
    EXPECT_EQ(g.horizontalScrollBar()->value(), 3);
    ASSERT_FALSE(scrolled.isEmpty());
    EXPECT_EQ(scrolled.last().at(3).toInt(), 6);

    // Beyond the end: the last columns fill the view, no gap.
    g.setLeftCol(50);
    // The exact column depends on the window's width, so the test checks the rule instead: the
    // columns from LeftCol on fit beside the 200 frozen pixels, and one more column of 100 would
    // not.
    const int left = g.LeftCol();
    int shown = 0;
    for (int c = left; c < g.Cols(); ++c)
        shown += 100;
    EXPECT_LE(shown, g.viewport()->width() - 200);
    EXPECT_GT(shown + 100, g.viewport()->width() - 200);
    EXPECT_EQ(g.horizontalScrollBar()->value(), g.horizontalScrollBar()->maximum());

    // The scroll bar (the user) moves by columns.
    g.horizontalScrollBar()->setValue(1);
    EXPECT_EQ(g.LeftCol(), 4);
    // A hidden column is skipped, and the current cell is brought into view.
    g.setColHidden(5, true);
    g.setLeftCol(5);
    EXPECT_EQ(g.LeftCol(), 6);
    g.setLeftCol(3);
    g.ShowCell(1, 10);
    EXPECT_GE(g.columnViewportPosition(9) + 100, 0);
    EXPECT_LE(g.columnViewportPosition(9) + 100, g.viewport()->width());
    EXPECT_FALSE(g.isColumnHidden(9));
    // Keyboard left from the first scrollable column scrolls back.
    g.Select(1, g.LeftCol());
    // The cursor stands in the leftmost scrollable column, so the key has to scroll. It must end
    // in the new LeftCol and not jump into the frozen columns.
    const int before = g.LeftCol();
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_LT(g.LeftCol(), before);
    EXPECT_EQ(g.Col(), g.LeftCol());
}

// Heights set in twips must reach the view in pixels, 300 as 20 and 450 as 30. Filling 101 rows
// gives 100 data rows, more than the view shows, so that a top row can be set and clamped.
TEST_F(FlexGridTest, TopRowRowHeightsAndSelection) {
    w.fill(101, 4);
    w.showAndWait();
    g.setRowHeightMin(255);
    g.setRowHeight(-1, 300);
    g.setRowHeight(0, 255);
    EXPECT_EQ(g.RowHeight(0), 255);
    EXPECT_EQ(g.RowHeight(50), 300);
    EXPECT_EQ(g.rowHeight(49), 20);
    g.setRowHeight(3, 450);
    EXPECT_EQ(g.RowHeight(3), 450);
    EXPECT_EQ(g.rowHeight(2), 30);

    g.setTopRow(40);
    EXPECT_EQ(g.TopRow(), 40);
    EXPECT_EQ(g.rowAt(0), 39);
    EXPECT_GE(g.BottomRow(), 45);
    g.setTopRow(1000);  // clamped so the last row stays at the bottom
    EXPECT_LT(g.TopRow(), 100);
    EXPECT_EQ(g.BottomRow(), 100);

    QSignalSpy moved(&g, &FlexGrid::AfterRowColChange);
    g.setSelectionMode(FlexGrid::SelByRow);
    // Selecting from column 0 to the last one must count as a single change of the current cell,
    // with the new row as third argument of the signal.
    g.Select(7, 0, 7, g.Cols() - 1);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.RowSel(), 7);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(6, {}));
    EXPECT_FALSE(g.selectionModel()->isRowSelected(5, {}));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].at(2).toInt(), 7);

    g.setRedraw(0);
    EXPECT_FALSE(g.updatesEnabled());
    g.setRedraw(2);
    EXPECT_TRUE(g.updatesEnabled());
}

// While Redraw is 0 the model holds its notices back, yet values are stored at once. Telling the
// view cell by cell would cost a notice per assignment; a single one over the full range replaces
// them.
TEST_F(FlexGridTest, CellsFilledWithoutDrawingAreToldToTheViewOnceWhenItResumes) {
    w.fill(6, 4);
    w.showAndWait();
    QAbstractItemModel* model = g.model();
    QSignalSpy cells(model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(model, &QAbstractItemModel::headerDataChanged);
    g.setRedraw(0);
    for (int c = 1; c < g.Cols(); ++c) {
        g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
        g.setFixedAlignment(c, 4);
        g.setCellBackColor(2, c, 0xC0FFC0);
        g.setTextMatrix(3, c, QStringLiteral("値%1").arg(c));
    }
    g.setCellPicture(4, 1, QPixmap(8, 8));
    // the grid itself reads the new values at once
    EXPECT_EQ(g.TextMatrix(3, 2), u"値2"_qs);
    EXPECT_EQ(g.CellBackColor(2, 3), 0xC0FFC0);
    EXPECT_EQ(cells.size(), 0);
    EXPECT_EQ(headers.size(), 0);
    g.setRedraw(2);
    ASSERT_EQ(cells.size(), 1);  // one notice over every cell
    EXPECT_EQ(cells[0].at(0).toModelIndex(), model->index(0, 0));
    // Six rows and four columns with the headers make five by three data cells, so the last index
    // is (4, 2).
    EXPECT_EQ(cells[0].at(1).toModelIndex(), model->index(g.Rows() - 2, g.Cols() - 2));
    ASSERT_EQ(headers.size(), 1);  // the captions; no row header changed
    EXPECT_EQ(headers[0].at(0).value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"列2"_qs);
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), u"値2"_qs);

    // drawing again: each change is told as it happens
    g.setTextMatrix(1, 1, u"x"_qs);
    EXPECT_EQ(cells.size(), 2);
    // nothing changed while suspended: nothing to tell
    g.setRedraw(0);
    // Redraw 1 resumes just as 2 does, and without a pending change it sends nothing.
    g.setRedraw(1);
    EXPECT_EQ(cells.size(), 2);
    EXPECT_EQ(headers.size(), 1);
}

// The owner is asked with the column and its target position. Cancelled, neither keys nor header
// order change and AfterMoveColumn stays out; accepted, key, caption and cells move together.
TEST_F(FlexGridTest, UserMovesAColumnByItsHeaderUnlessTheOwnerCancels) {
    w.fill(4, 5);
    g.setExplorerBar(FlexGrid::ExMove);
    w.showAndWait();
    bool cancel = false;
    QList<QPair<int, int>> before, after;
    QObject::connect(&g, &FlexGrid::BeforeMoveColumn, [&](int col, int& position, bool& c) {
        before.append({col, position});
        c = cancel;
    });
    QObject::connect(&g, &FlexGrid::AfterMoveColumn, [&](int col, int& position) { after.append({col, position}); });

    cancel = true;
    // The drop is 20 pixels past the middle of caption 3, far enough to count as position 3.
    GridWindow::drag(w.header(), w.headerCenter(1), w.headerCenter(3) + QPoint(20, 0));
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0], qMakePair(1, 3));
    EXPECT_TRUE(after.isEmpty());
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(g.ColKey(c), QStringLiteral("k%1").arg(c));
    // Qt's header can reorder its sections by itself, so a refused move must leave its visual
    // order as it was.
    EXPECT_EQ(g.horizontalHeader()->visualIndex(0), 0);

    cancel = false;
    GridWindow::drag(w.header(), w.headerCenter(1), w.headerCenter(3) + QPoint(20, 0));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0], qMakePair(1, 3));
    const QStringList keys{"k2", "k3", "k1", "k4"};
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(g.ColKey(c), keys[c - 1]);
        // The move is made in the model; were it left in the header's visual order too, column
        // numbers and places on screen would drift apart.
        EXPECT_EQ(g.horizontalHeader()->visualIndex(c - 1), c - 1);  // the view stays in model order
    }
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("2,1"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("C1"));
}

// Columns and rows share the two resize signals. The part that does not apply is given as -1: (-1,
// 2) for column 2, (2, -1) for row 2.
TEST_F(FlexGridTest, UserResizesAColumnAndARowUnlessTheOwnerCancels) {
    w.fill(4, 4);
    g.setAllowUserResizing(FlexGrid::ResizeBoth);
    g.setRowHeight(-1, 300);
    w.showAndWait();
    bool cancel = true;
    QList<QPair<int, int>> after;
    QObject::connect(&g, &FlexGrid::BeforeUserResize, [&](int, int, bool& c) { c = cancel; });
    QObject::connect(&g, &FlexGrid::AfterUserResize, [&](int row, int col) { after.append({row, col}); });

    GridWindow::drag(w.header(), w.headerEdge(2), w.headerEdge(2) + QPoint(40, 0));
    EXPECT_EQ(g.ColWidth(2), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);
    EXPECT_TRUE(after.isEmpty());

    cancel = false;
    GridWindow::drag(w.header(), w.headerEdge(2), w.headerEdge(2) + QPoint(40, 0));
    EXPECT_EQ(g.ColWidth(2), 140 * TwipsPerPixel);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0], qMakePair(-1, 2));

    // The last pixel line of grid row 2, where the row header takes a press as the start of a
    // resize.
    const QPoint rowEdge(w.rowHeader()->width() / 2, g.rowViewportPosition(1) + g.rowHeight(1) - 1);
    GridWindow::drag(w.rowHeader(), rowEdge, rowEdge + QPoint(0, 10));
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[1], qMakePair(2, -1));
    // The 20 pixels from the 300 twips set above plus the 10 dragged.
    EXPECT_EQ(g.RowHeight(2), 30 * TwipsPerPixel);
}

// x = 190 is past the middle of column 2, which spans 100 to 200, so the signal proposes 2 columns
// in both drags and the line ends at 200.
TEST_F(FlexGridTest, UserDragsTheFrozenLineUnlessTheOwnerCancels) {
    w.fill(6, 8);
    g.setAllowUserFreezing(true);
    w.showAndWait();
    bool cancel = true;
    int afterCount = 0;
    QObject::connect(&g, &FlexGrid::BeforeUserFreeze, [&](int& cols, bool& c) {
        EXPECT_EQ(cols, 2);
        c = cancel;
    });
    QObject::connect(&g, &FlexGrid::AfterUserFreeze, [&] { ++afterCount; });

    // Computed once: the cancelled drag leaves the line in place, so the second one can start from
    // the same point.
    const QPoint line(g.frozenLineX() + 1, 30);
    GridWindow::drag(w.cells(), line, QPoint(190, 30));  // past the middle of column 2
    EXPECT_EQ(g.FrozenCols(), 0);
    EXPECT_EQ(afterCount, 0);

    cancel = false;
    GridWindow::drag(w.cells(), line, QPoint(190, 30));
    EXPECT_EQ(g.FrozenCols(), 2);
    EXPECT_EQ(afterCount, 1);
    EXPECT_EQ(g.frozenLineX(), 200);
}

// The grid works out column and direction and raises the signals; sorting the rows is left to the
// owner, so column 2 still reads 1,2 to 4,2 at the end.
TEST_F(FlexGridTest, HeaderClickAsksToSortButNeverReordersRows) {
    w.fill(5, 4);
    g.setExplorerBar(FlexGrid::ExSortMove);
    w.showAndWait();
    bool cancel = false;
    QList<QPair<int, int>> sorted;
    QObject::connect(&g, &FlexGrid::BeforeSort, [&](int, int&, bool& c) { c = cancel; });
    QObject::connect(&g, &FlexGrid::AfterSort, [&](int col, int order) { sorted.append({col, order}); });

    GridWindow::click(w.header(), w.headerCenter(2));
    GridWindow::click(w.header(), w.headerCenter(2));
    // A refused click raises no AfterSort and does not use up the direction: the next click on
    // column 3 starts with ascending.
    cancel = true;
    GridWindow::click(w.header(), w.headerCenter(3));
    cancel = false;
    GridWindow::click(w.header(), w.headerCenter(3));
    const QList<QPair<int, int>> expected{{2, FlexGrid::SortAscending}, {2, FlexGrid::SortDescending}, {3, FlexGrid::SortAscending}};
    EXPECT_EQ(sorted, expected);
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(g.TextMatrix(r, 2), QStringLiteral("%1,2").arg(r));
}

// Row 1 dropped on row 4 lands there and rows 2 to 4 move up one, so the text 2,1 is then on top.
TEST_F(FlexGridTest, UserMovesARowOfAFreeGrid) {
    w.fill(6, 3);
    g.setAllowUserMoveRows(true);
    w.showAndWait();
    bool cancel = true;
    QList<QPair<int, int>> after;
    QObject::connect(&g, &FlexGrid::BeforeMoveRow, [&](int, int&, bool& c) { c = cancel; });
    QObject::connect(&g, &FlexGrid::AfterMoveRow, [&](int row, int& position) { after.append({row, position}); });
    auto rowCenter = [&](int row) { return QPoint(w.rowHeader()->width() / 2, g.rowViewportPosition(row - 1) + g.rowHeight(row - 1) / 2); };

    GridWindow::drag(w.rowHeader(), rowCenter(1), rowCenter(4) + QPoint(0, 4));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("1,1"));
    EXPECT_TRUE(after.isEmpty());
    cancel = false;
    GridWindow::drag(w.rowHeader(), rowCenter(1), rowCenter(4) + QPoint(0, 4));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0], qMakePair(1, 4));
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("1,1"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("2,1"));
}

// The signals come in the order BeforeEdit, ValidateEdit, AfterEdit, and a refusal ends the
// sequence. Refused by BeforeEdit, no editor opens; refused by ValidateEdit, the cell keeps its
// text 2,2 and AfterEdit is not raised.
TEST_F(FlexGridTest, FreeModeEditingAsksBeforeAndValidates) {
    w.fill(4, 3);
    g.setEditable(2);
    w.showAndWait();
    bool cancelEdit = true, cancelValidate = false;
    QStringList events;
    QObject::connect(&g, &FlexGrid::BeforeEdit, [&](int row, int col, bool& c) {
        events << QStringLiteral("before %1,%2").arg(row).arg(col);
        c = cancelEdit;
    });
    QObject::connect(&g, &FlexGrid::ValidateEdit, [&](int, int, const QString& text, bool& c) {
        events << QStringLiteral("validate ") + text;
        c = cancelValidate;
    });
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int row, int col) { events << QStringLiteral("after %1,%2").arg(row).arg(col); });

    const QModelIndex cell = g.gridModel()->index(1, 1);
    g.setCurrentIndex(cell);
    g.edit(cell);
    EXPECT_EQ(g.findChild<QLineEdit*>(), nullptr);

    cancelEdit = false;
    for (bool refuse : {true, false}) {
        cancelValidate = refuse;
        g.edit(cell);
        auto* editor = g.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("新しい値"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the delegate commits in a queued call
        // Closed editors are removed by a deferred delete, which processEvents does not carry out
        // here. Without this call findChild could return the old editor in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g.TextMatrix(2, 2), refuse ? QStringLiteral("2,2") : QStringLiteral("新しい値"));
    }
    const QStringList expected{"before 2,2", "before 2,2", "validate 新しい値", "before 2,2", "validate 新しい値",
                               "after 2,2"};
    EXPECT_EQ(events, expected);
}

// BeforeMouseDown comes before the grid acts on the press, with MouseRow and MouseCol already
// telling the place: row 0 for a caption, (0, 0) for the corner. The right button has the number
// 2.
TEST_F(FlexGridTest, MousePositionAndCancelledPress) {
    w.fill(6, 4);
    w.showAndWait();
    QList<QList<int>> downs;
    bool cancel = false;
    QObject::connect(&g, &FlexGrid::BeforeMouseDown, [&](int button, int shift, int x, int y, bool& c) {
        downs.append({button, shift, x, y, g.MouseRow(), g.MouseCol()});
        c = cancel;
    });
    GridWindow::click(w.cells(), w.cellCenter(3, 2), Qt::RightButton);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][0], 2);
    EXPECT_EQ(downs[0][4], 3);
    EXPECT_EQ(downs[0][5], 2);
    // Positions count from the grid's own corner, headers included, and in twips, so a point
    // inside the cell area has to be mapped first.
    const QPoint inGrid = w.cells()->mapTo(&g, w.cellCenter(3, 2));
    EXPECT_EQ(downs[0][2], inGrid.x() * TwipsPerPixel);
    EXPECT_EQ(downs[0][3], inGrid.y() * TwipsPerPixel);

    GridWindow::click(w.header(), w.headerCenter(3));
    EXPECT_EQ(downs.last()[4], 0);
    EXPECT_EQ(downs.last()[5], 3);
    auto* corner = g.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    GridWindow::click(corner, corner->rect().center(), Qt::RightButton);
    EXPECT_EQ(downs.last()[4], 0);
    EXPECT_EQ(downs.last()[5], 0);

    cancel = true;
    g.Select(1, 1);
    GridWindow::click(w.cells(), w.cellCenter(4, 3));
    EXPECT_EQ(g.Row(), 1);  // the press never reached the grid
    cancel = false;
    GridWindow::click(w.cells(), w.cellCenter(4, 3));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 3);
}

// The range 2 to 3 is fitted and column 1 keeps its 1500. Cells and caption both count: in column
// 2 the long cell text decides, and column 3 must at least hold its caption 見出し.
TEST_F(FlexGridTest, AutoSizeFitsTheWidestTextAndColumnMinusOneIsEveryColumn) {
    w.fill(4, 4);
    g.setTextMatrix(2, 2, QStringLiteral("とても長い物件名のマンション"));
    g.setTextMatrix(3, 3, QStringLiteral("x"));
    g.setTextMatrix(0, 3, QStringLiteral("見出し"));
    g.AutoSize(2, 3);
    // Header and cells may use different fonts, so the expected widths are measured with the one
    // that draws the text.
    const QFontMetrics cells(g.font()), header(g.horizontalHeader()->font());
    EXPECT_GE(g.ColWidth(2), cells.horizontalAdvance(QStringLiteral("とても長い物件名のマンション")) * TwipsPerPixel);
    EXPECT_LT(g.ColWidth(3), g.ColWidth(2));
    EXPECT_GE(g.ColWidth(3), header.horizontalAdvance(QStringLiteral("見出し")) * TwipsPerPixel);
    EXPECT_EQ(g.ColWidth(1), 1500);  // outside the range
    EXPECT_EQ(g.columnWidth(1), g.ColWidth(2) / TwipsPerPixel);

    g.setColHidden(-1, true);
    for (int c = 0; c < g.Cols(); ++c)
        EXPECT_TRUE(g.ColHidden(c)) << c;
    // Column 0 is drawn by the vertical header, so hiding it means hiding that header.
    EXPECT_TRUE(g.verticalHeader()->isHidden());
    g.setColHidden(-1, false);
    for (int c = 1; c < g.Cols(); ++c)
        EXPECT_FALSE(g.isColumnHidden(c - 1)) << c;
}

// Moving row 1 to 4 brings hidden row 2 to row 1, while row 5 lies outside the move. The view
// keeps its hidden flags by position, so they have to agree with the grid's again after the move.
TEST_F(FlexGridTest, HiddenRowsStayHiddenWhereTheyLandAndGoWithTheirRows) {
    w.fill(7, 3);
    g.setRowHidden(2, true);
    g.setRowHidden(5, true);
    EXPECT_TRUE(g.isRowHidden(1));
    g.setRowPosition(1, 4);  // rows 2..4 move up by one
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("1,1"));
    EXPECT_TRUE(g.RowHidden(1));
    EXPECT_FALSE(g.RowHidden(2));
    EXPECT_TRUE(g.RowHidden(5));
    for (int r = 1; r < 7; ++r)
        EXPECT_EQ(g.isRowHidden(r - 1), g.RowHidden(r)) << r;
    // Rows 5 and 6 are cut off; the row 5 that comes back must be a new, visible one.
    g.setRows(5);
    EXPECT_FALSE(g.RowHidden(5));
    g.setRows(7);
    EXPECT_FALSE(g.isRowHidden(4));
}

// The box is a state of the header cell beside its caption. Qt's header draws none of its own, so
// pictures of the header before and after show whether the grid painted it.
TEST_F(FlexGridTest, HeaderCellCarriesACheckBoxOfItsOwn) {
    w.fill(3, 3);
    w.showAndWait();
    const QImage plain = g.horizontalHeader()->grab().toImage();
    g.setCellChecked(0, 1, FlexGrid::Unchecked);
    QApplication::processEvents();
    const QImage boxed = g.horizontalHeader()->grab().toImage();
    EXPECT_NE(boxed, plain);  // the box is drawn
    EXPECT_EQ(g.CellChecked(0, 1), FlexGrid::Unchecked);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("C1"));
    // A header click never toggles it: the owner does.
    GridWindow::click(w.header(), w.headerCenter(1));
    EXPECT_EQ(g.CellChecked(0, 1), FlexGrid::Unchecked);
    g.setCellChecked(0, 1, FlexGrid::Checked);
    EXPECT_EQ(g.CellChecked(0, 1), FlexGrid::Checked);
    EXPECT_EQ(g.CellChecked(1, 1), FlexGrid::NoCheckbox);
}

TEST_F(FlexGridTest, SparseTextsAndCellColoursMoveSortAndGoTogether) {
    // A few texts and colours on a larger grid: a cell may have a colour without a text,
    // and a column's last texts may lie above its last rows.
    g.setRows(7);
    g.setCols(3);
    g.setTextMatrix(2, 1, QStringLiteral("b"));
    g.setTextMatrix(4, 1, QStringLiteral("a"));
    g.setTextMatrix(6, 2, QStringLiteral("x"));
    g.setCellBackColor(4, 1, 0xFF0000);
    g.setCellBackColor(5, 1, 0x0000FF);
    // Writes a row as the text, the colour in hex and the text of column 2; -1 means no colour, so
    // an untouched row reads /-1/.
    const auto rows = [&] {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, 1) + u'/' + QString::number(g.CellBackColor(r, 1), 16) + u'/' + g.TextMatrix(r, 2);
        return out;
    };
    // The steps build on one another, so their order counts. Row 5, coloured but without text,
    // goes to the top and then to the bottom. The sort puts the rows without a text first, then a
    // and b with their colours.
    const struct {
        std::function<void()> step;
        QStringList want;
    } cases[] = {
        {[&] { g.setRowPosition(5, 1); }, {"/ff/", "/-1/", "b/-1/", "/-1/", "a/ff0000/", "/-1/x"}},
        {[&] { g.setRowPosition(1, 6); }, {"/-1/", "b/-1/", "/-1/", "a/ff0000/", "/-1/x", "/ff/"}},
        // Empty texts first, in their order.
        {[&] { g.Sort(1, FlexGrid::SortAscending); }, {"/-1/", "/-1/", "/-1/x", "/ff/", "a/ff0000/", "b/-1/"}},
        {[&] {
             // Leaves rows 1 to 3; the colour ff and the texts a and b go with rows 4 to 6 and
             // must not reappear when rows are added back.
             g.setRows(4);
             g.setRows(7);
         },
         {"/-1/", "/-1/", "/-1/x", "/-1/", "/-1/", "/-1/"}},
        {[&] { g.setTextMatrix(6, 1, QString()); }, {"/-1/", "/-1/", "/-1/x", "/-1/", "/-1/", "/-1/"}},
    };
    for (const auto& c : cases) {
        c.step();
        EXPECT_EQ(rows(), c.want);
    }
}

TEST_F(FlexGridTest, EveryRowsHeightSetOnAFilledListMatchesQtsOwnResizing) {
    // A shown list whose rows all take one height: each row's height, the scroll range
    // and what the window shows (its backing store) against the same list where Qt's
    // header resizes every row itself.
    struct Case {
        int rows, twips;
        bool ownHeight, hiddenRow, suspended;
    };
    // The row count includes the header, so 1 means an empty list. 15 twips make a row of one
    // pixel, the smallest height tried.
    const Case cases[] = {
        {1, 300, false, false, false},    {2, 300, false, false, false},   {40, 300, false, false, false},
        {40, 255, true, false, false},    {40, 600, false, true, false},   {2000, 300, false, false, true},
        {2000, 300, true, true, true},    {2000, 15, false, false, false}, {40, 450, false, false, true},
    };
    // Takes the picture from the screen rather than by rendering the grid again, so stale content
    // left in the window would show up.
    const auto shown = [](GridWindow& win) {
        const QPoint at = win.grid->mapTo(&win, QPoint(0, 0));
        return win.screen()
            ->grabWindow(win.winId(), at.x(), at.y(), win.grid->width(), win.grid->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.twips << " twips, own height " << c.ownHeight
                                        << ", hidden row " << c.hiddenRow << ", suspended " << c.suspended);
        GridWindow fast, qt;
        for (GridWindow* win : {&fast, &qt}) {
            win->fill(c.rows, 4);
            win->grid->setFocusPolicy(Qt::NoFocus);  // only the active window would show its current cell
            if (c.ownHeight && c.rows > 3)
                win->grid->setRowHeight(3, 900);
            if (c.hiddenRow && c.rows > 5)
                win->grid->setRowHidden(5, true);
            win->showAndWait();
            if (c.suspended)
                win->grid->setRedraw(0);
        }
        fast.grid->setRowHeight(-1, c.twips);
        // The reference window has Qt's header resize its sections first; setRowHeight then gives
        // the grid the same height. The division drops part pixels, and qMax keeps at least one.
        qt.grid->verticalHeader()->setDefaultSectionSize(qMax(1, c.twips / TwipsPerPixel));
        qt.grid->setRowHeight(-1, c.twips);
        for (GridWindow* win : {&fast, &qt}) {
            if (c.suspended)
                win->grid->setRedraw(1);
            QApplication::processEvents();
        }
        // Compared at the top and again at the last row, since a wrong total height may show only
        // at the end of the scroll range.
        for (int top : {1, c.rows - 1}) {
            fast.grid->setTopRow(top);
            qt.grid->setTopRow(top);
            QApplication::processEvents();
            EXPECT_EQ(fast.grid->TopRow(), qt.grid->TopRow());
            EXPECT_EQ(fast.grid->verticalScrollBar()->maximum(), qt.grid->verticalScrollBar()->maximum());
            EXPECT_EQ(shown(fast), shown(qt)) << "top row " << top;
        }
        EXPECT_EQ(fast.grid->verticalHeader()->length(), qt.grid->verticalHeader()->length());
        for (int r = 1; r < c.rows; ++r) {
            // ASSERT stops at the first row that differs, where EXPECT could report up to 1999 of
            // them.
            ASSERT_EQ(fast.grid->rowHeight(r - 1), qt.grid->rowHeight(r - 1)) << "row " << r;
            ASSERT_EQ(fast.grid->RowHeight(r), c.twips / TwipsPerPixel * TwipsPerPixel) << "row " << r;
        }
        if (c.hiddenRow && c.rows > 5) {
            EXPECT_TRUE(fast.grid->isRowHidden(4));
            // The height set while row 5 was hidden has to be there once it is shown again.
            fast.grid->setRowHidden(5, false);
            qt.grid->setRowHidden(5, false);
            EXPECT_EQ(fast.grid->rowHeight(4), qt.grid->rowHeight(4));
        }
    }
}

namespace {

// The down arrow stands over the captions that sort (from the given column on, and
// only while the list has rows) and nowhere else of the header.
TEST_F(FlexGridTest, TheSortPointerStandsOverTheCaptionsThatSort) {
    w.fill(1, 4);
    w.showAndWait();
    g.setSortPointer(true, QStringLiteral("k2"), true);
    // cursor() answers even for a widget without a cursor of its own, hence the test of
    // WA_SetCursor beside the shape.
    const auto arrowAt = [this](int col) {
        GridWindow::mouse(w.header(), QEvent::MouseMove, w.headerCenter(col), Qt::NoButton, Qt::NoButton);
        return w.header()->testAttribute(Qt::WA_SetCursor) && w.header()->cursor().shape() == Qt::BitmapCursor;
    };
    EXPECT_FALSE(arrowAt(2)) << "no row to sort yet";
    // The pointer setting survives the refill, so no second call is needed once there are rows.
    w.fill(3, 4);
    const struct {
        int col;
        bool arrow;
    } cases[] = {{1, false}, {2, true}, {3, true}, {1, false}};
    // The last case goes back from column 3 to column 1: the arrow must also be taken away again.
    for (const auto& c : cases)
        EXPECT_EQ(arrowAt(c.col), c.arrow) << c.col;
    g.setSortPointer(false);
    EXPECT_FALSE(arrowAt(3));
}

// Without a first column every caption of the header row sorts, the fixed column's
// (the corner beside the header strip) too; switched off, the corner is plain again.
TEST_F(FlexGridTest, TheSortPointerOfEveryCaptionCoversTheFixedColumnToo) {
    w.fill(3, 4);
    w.showAndWait();
    auto* corner = g.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisible());
    // Takes the widget as an argument, since the fixed column's caption is the corner button and
    // no part of the header strip.
    const auto arrowOn = [](QWidget* strip, QPoint at) {
        GridWindow::mouse(strip, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        return strip->testAttribute(Qt::WA_SetCursor) && strip->cursor().shape() == Qt::BitmapCursor;
    };
    g.setSortPointer(true);
    const struct {
        const char* where;
        QWidget* strip;
        QPoint at;
    } cases[] = {{"fixed column", corner, corner->rect().center()},
                 {"column 1", w.header(), w.headerCenter(1)},
                 {"column 3", w.header(), w.headerCenter(3)}};
    for (const auto& c : cases)
        EXPECT_TRUE(arrowOn(c.strip, c.at)) << c.where;
    // from column 1 by index: the fixed column's caption keeps the normal pointer
    g.setSortPointer(true, 1, true);
    for (const auto& c : cases)
        EXPECT_EQ(arrowOn(c.strip, c.at), c.strip != corner) << c.where;
    g.setSortPointer(false);
    EXPECT_FALSE(corner->testAttribute(Qt::WA_SetCursor));
}

} // namespace

// CellChosen reports the cell, RowChosen its row. A press or key that moves the current cell
// raises the first, and so does a left click on the cell that is current already, once it is
// released there; changes made by code raise neither.
TEST_F(FlexGridTest, EveryMoveOfTheCurrentCellByTheUserChoosesItOnceAndCodeChoosesNothing) {
    w.fill(30, 4);
    w.showAndWait();
    g.setFocus();
    QList<QPoint> cells;
    QList<int> rows, buttons;
    QObject::connect(&g, &FlexGrid::CellChosen, [&](int r, int c) {
        EXPECT_EQ(g.Row(), r);  // the grid is on the chosen cell already
        EXPECT_EQ(g.Col(), c);
        cells.append({r, c});
        buttons.append(g.ChosenButton());
    });
    QObject::connect(&g, &FlexGrid::RowChosen, [&](int r) { rows.append(r); });
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The key and modifiers are captured by value, because the returned action runs after this
        // lambda has ended.
        return [&, k, m] { QTest::keyClick(&g, k, m); };
    };
    const auto press = [&](int r, int c, Qt::MouseButton b = Qt::LeftButton) {
        return [&, r, c, b] { GridWindow::click(w.cells(), w.cellCenter(r, c), b); };
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        QList<QPoint> cells;
        QList<int> rows;
        QList<int> buttons;  // the button each chosen cell names, 0 for the keys
    };
    // Moving sideways by key chooses a cell but no row, while a left click within the row raises
    // both signals. A right press on the current cell and the up arrow in row 1 move nothing and
    // so choose nothing.
    const Case cases[] = {
        {"a left press on another row", press(3, 2), {{3, 2}}, {3}, {1}},
        {"a right press on another row", press(4, 3, Qt::RightButton), {{4, 3}}, {4}, {2}},
        {"the down arrow", key(Qt::Key_Down), {{2, 1}}, {2}, {0}},
        {"the up arrow at the top", key(Qt::Key_Up), {}, {}, {}},
        {"ctrl end", key(Qt::Key_End, Qt::ControlModifier), {{29, 3}}, {29}, {0}},
        {"the right arrow stays in the row", key(Qt::Key_Right), {{1, 2}}, {}, {0}},
        {"a left click on the current cell", press(1, 1), {{1, 1}}, {1}, {1}},
        {"a left click on another cell of the current row", press(1, 3), {{1, 3}}, {1}, {1}},
        {"a right press on the current cell", press(1, 1, Qt::RightButton), {}, {}, {}},
        {"a press on a row header", [&] { GridWindow::click(w.rowHeader(), {5, w.cellCenter(5, 1).y()}); },
         {{5, 1}}, {5}, {1}},
        {"setRow by code", [&] { g.setRow(6); }, {}, {}, {}},
        {"Select by code", [&] { g.Select(7, 2); }, {}, {}, {}},
        {"a double click on another row", [&] {
             const QPoint at = w.cellCenter(8, 2);
             GridWindow::click(w.cells(), at);
             // The second press of a double click lands on the cell that is current by now; it
             // must not choose it a second time.
             GridWindow::mouse(w.cells(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
             GridWindow::mouse(w.cells(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
         }, {{8, 2}}, {8}, {1}},
        {"a press and a release on another cell", [&] {
             GridWindow::mouse(w.cells(), QEvent::MouseButtonPress, w.cellCenter(1, 1), Qt::LeftButton, Qt::LeftButton);
             GridWindow::mouse(w.cells(), QEvent::MouseButtonRelease, w.cellCenter(2, 2), Qt::LeftButton, Qt::NoButton);
         }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to cell (1, 1) and the top before the lists are cleared, as the actions and the
        // expected cells assume that start.
        g.Select(1, 1);
        g.setTopRow(1);
        cells.clear();
        rows.clear();
        buttons.clear();
        c.act();
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(buttons, c.buttons);
    }
    g.Select(1, 1);
    cells.clear();
    rows.clear();
    QTest::keyClick(&g, Qt::Key_PageDown);
    // How far a page goes depends on the window's height, so the chosen row is compared with Row
    // instead of a number.
    EXPECT_GT(g.Row(), 2);
    EXPECT_EQ(rows, QList<int>{g.Row()});
    EXPECT_EQ(cells.size(), 1);
}

// A selection the user extends keeps Row and Col at the anchor and moves RowSel and ColSel;
// only the press that set the anchor chose a row.
TEST_F(FlexGridTest, ADragOrAShiftSelectionKeepsRowAtTheAnchorAndMovesRowSel) {
    w.fill(30, 4);
    w.showAndWait();
    g.setFocus();
    QList<int> rows;
    QObject::connect(&g, &FlexGrid::RowChosen, [&](int r) { rows.append(r); });
    const auto shiftClick = [&](int r, int c) {
        const QPoint at = w.cellCenter(r, c);
        GridWindow::mouse(w.cells(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        GridWindow::mouse(w.cells(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        QApplication::processEvents();
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int row, col, rowSel, colSel;
        QList<int> chosen;
        QList<int> selected;  // SelectedRows
    };
    // Row and Col stay where the selection began, even when it goes upward: dragged from 6 to 3,
    // Row is 6 and RowSel 3, while SelectedRows lists 3 to 6 in ascending order. A row set by code
    // serves as the anchor too.
    const Case cases[] = {
        {"a drag down from row 2 to row 5", [&] { GridWindow::drag(w.cells(), w.cellCenter(2, 1), w.cellCenter(5, 2)); },
         2, 1, 5, 2, {2}, {2, 3, 4, 5}},
        {"a drag up from row 6 to row 3", [&] { GridWindow::drag(w.cells(), w.cellCenter(6, 2), w.cellCenter(3, 2)); },
         6, 2, 3, 2, {6}, {3, 4, 5, 6}},
        {"a shift click on row 6", [&] { shiftClick(6, 3); }, 1, 1, 6, 3, {}, {1, 2, 3, 4, 5, 6}},
        {"shift and the down arrow three times", [&] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
         }, 1, 1, 4, 1, {}, {1, 2, 3, 4}},
        {"a row moved by code, then a shift click", [&] {
             g.setRow(4);
             shiftClick(7, 1);
         }, 4, 1, 7, 1, {}, {4, 5, 6, 7}},
        {"a drag, then a right press inside the selection", [&] {
             GridWindow::drag(w.cells(), w.cellCenter(2, 1), w.cellCenter(5, 1));
             GridWindow::click(w.cells(), w.cellCenter(4, 1), Qt::RightButton);
         }, 2, 1, 5, 1, {2}, {2, 3, 4, 5}},
        {"a drag, then a click on its end", [&] {
             GridWindow::drag(w.cells(), w.cellCenter(2, 1), w.cellCenter(5, 1));
             // The end of the drag is not the current cell, which is still (2, 1); a click there
             // is a real move and chooses row 5.
             GridWindow::click(w.cells(), w.cellCenter(5, 1));
         }, 5, 1, 5, 1, {2, 5}, {5}},
        {"a drag, then the down arrow", [&] {
             GridWindow::drag(w.cells(), w.cellCenter(2, 1), w.cellCenter(5, 1));
             // The key moves on from the anchor in row 2, not from the end in row 5, and drops the
             // selection.
             QTest::keyClick(&g, Qt::Key_Down);
         }, 3, 1, 3, 1, {2, 3}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.Select(1, 1);
        g.setTopRow(1);
        rows.clear();
        c.act();
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(g.RowSel(), c.rowSel);
        EXPECT_EQ(g.ColSel(), c.colSel);
        EXPECT_EQ(rows, c.chosen);
        EXPECT_EQ(g.SelectedRows(), c.selected);
    }
}

// First the owner refuses, so press and key leave Row at 1 and choose nothing. Then the owner
// allows the move but undoes it from inside the handler.
TEST_F(FlexGridTest, AMoveTheOwnerRefusesOrAChoiceUndoesChoosesNothingMore) {
    w.fill(6, 4);
    w.showAndWait();
    g.setFocus();
    g.Select(1, 1);
    QList<int> rows;
    bool refuse = true;
    QObject::connect(&g, &FlexGrid::BeforeRowColChange, [&](int, int, int, int, bool& cancel) { cancel = refuse; });
    QObject::connect(&g, &FlexGrid::RowChosen, [&](int r) {
        rows.append(r);
        // A move by code raises no RowChosen, so the handler does not call itself.
        g.setRow(1);  // the owner puts the old row back
    });
    GridWindow::click(w.cells(), w.cellCenter(3, 2));
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(rows.isEmpty());

    refuse = false;
    GridWindow::click(w.cells(), w.cellCenter(3, 1));
    EXPECT_EQ(rows, QList<int>{3});  // the release on the row put back is no click on it
    EXPECT_EQ(g.Row(), 1);
}
