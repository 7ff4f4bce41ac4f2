// The plain tables (GridTable) hold the grid's current row: a selection the user extends keeps
// the current row at its anchor and moves only the selection's other end, and a refill of the
// rows keeps the current row, clamped to the new last row, Qt's own tables' too.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "ui/grid/GridViews.h"

namespace {

// A window holding one table of `rows` rows and 2 columns, row 3 current: a GridTable, or a
// GridView of Qt's plain table on a standard model (as the snapshot views are).
class TableWindow : public QWidget {
public:
    // The order matters: the rows are filled in and the window is exposed before any row is made
    // current, so the points the cases click on have real geometry. The check on exposure is an
    // EXPECT because gtest's ASSERT macros return from the function, which a constructor does not
    // allow.
    TableWindow(QAbstractItemView::SelectionMode mode, bool onModel, bool byCell = false) {
        if (onModel) {
            auto* view = new GridView<QTableView>(this);
            // The model is a child of the view and is freed with it. Setting a model gives the
            // view a new selection model, so selectionModel() is read only after this.
            view->setModel(new QStandardItemModel(view));
            table = view;
        } else {
            table = new GridTable(0, 2, this);
        }
        table->setSelectionBehavior(byCell ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
        table->setSelectionMode(mode);
        (new QVBoxLayout(this))->addWidget(table);
        fill(20);
        resize(320, 420);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        table->setFocus();
        // Rows are counted from 0 here and in the expected values, so this is the third row, the
        // starting point of each case.
        setCurrentRow(2);
        QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ++rowChanges; });
        QApplication::processEvents();
    }
    // The cast picks the way to fill: it succeeds for the item-based GridTable and gives null for
    // the view on a model, which is filled through its model instead.
    void fill(int rows) {
        if (auto* widget = qobject_cast<QTableWidget*>(table)) {
            // Going through zero rows first makes a second call a true refill: the old rows are
            // removed, not just given new items.
            widget->setRowCount(0);
            widget->setRowCount(rows);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 2; ++c)
                    widget->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
            return;
        }
        auto* model = static_cast<QStandardItemModel*>(table->model());
        // clear() drops the columns along with the rows, so both counts have to be set again
        // before the items go in.
        model->clear();
        model->setRowCount(rows);
        model->setColumnCount(2);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    }
    // The window's code makes a row current and lights it alone (whatever modifier keys the
    // application last saw).
    void setCurrentRow(int row) {
        // The selection model knows nothing of the view's selection behavior, so a table that
        // selects rows needs the Rows flag or only the cell in column 0 would light. NoUpdate is
        // zero and adds nothing for a table that selects cells.
        const auto rows = table->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                      : QItemSelectionModel::NoUpdate;
        // This goes to the selection model, not to the view's setCurrentIndex, which would work
        // out the selection from its mode and the modifier keys.
        table->selectionModel()->setCurrentIndex(table->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | rows);
    }
    // The rows scrolled so that row is at the top.
    void scrollToRow(int row) {
        table->scrollTo(table->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        // It is enough that row 0 has left the top: the caption cases expect row 0 to become
        // current, and that differs from the first row in view only when the table is scrolled. A
        // failure here returns from this method alone, not from the case.
        ASSERT_GT(table->rowAt(0), 0);
    }
    // The middle of a row's header, of a column's caption.
    QWidget* rowHeader() const { return table->verticalHeader()->viewport(); }
    // The point is in the coordinates of the header's viewport and so follows scrolling: a section
    // at 60 that is 30 high gives y = 75.
    QPoint header(int row) const {
        const QHeaderView* h = table->verticalHeader();
        return {h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2};
    }
    QWidget* captions() const { return table->horizontalHeader()->viewport(); }
    QPoint caption(int col) const {
        const QHeaderView* h = table->horizontalHeader();
        return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
    }
    int currentRow() const { return table->currentIndex().row(); }
    // Viewport coordinates again, in column 0. The row has to be in view for a click at this point
    // to land on it.
    QPoint cell(int row) const { return table->visualRect(table->model()->index(row, 0)).center(); }
    // A point on a row's line right of the last column, where no cell is.
    QPoint besideRow(int row) const {
        // 20 pixels past the right edge of the last column: with column 1 at 100 and 100 wide, x
        // is 220. columnAt gives -1 where there is no column, so the check below fails if the
        // columns ever fill the window.
        const int x = table->columnViewportPosition(1) + table->columnWidth(1) + 20;
        EXPECT_LT(table->columnAt(x), 0) << "no blank space right of the columns";
        return {x, cell(row).y()};
    }
    // Qt offers no accessor for the corner button, so it is looked up among the table's direct
    // children, which leaves out any button deeper inside. The result is null if there is none.
    QAbstractButton* corner() const { return table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly); }
    // The rows with a lit cell.
    QList<int> selectedRows() const {
        // There is one index per lit cell, so a row lit across both columns comes up twice and is
        // added once. The sort is needed because indexes come in the order of the selection's
        // ranges, not from top to bottom.
        QList<int> out;
        for (const QModelIndex& i : table->selectionModel()->selectedIndexes())
            if (!out.contains(i.row()))
                out << i.row();
        std::sort(out.begin(), out.end());
        return out;
    }
    QTableView* table;
    int rowChanges = 0;
};

// One input and the state it must leave. The last two fields have defaults, so only the cases on
// tables selecting cells spell them out.
struct ExtendCase {
    const char* name;
    QAbstractItemView::SelectionMode mode;
    std::function<void(TableWindow&)> input;
    int current;              // the current row after the input
    QList<int> selected;      // the rows lit
    bool byCell = false;      // the table selects cells, not rows
    // -1 leaves the count unchecked. selectedRows() cannot tell one lit column from two, but the
    // count can: 20 cells against 40 over 20 rows.
    int cells = -1;           // the cells lit, where it counts
};

// Both ends are included: span(2, 5) is 2, 3, 4, 5. With from above to, the list is empty.
QList<int> span(int from, int to) {
    QList<int> rows;
    for (int r = from; r <= to; ++r)
        rows << r;
    return rows;
}

TEST(TableAnchorTest, ASelectionTheUserExtendsKeepsTheCurrentRowAtItsAnchor) {
    using M = QAbstractItemView::SelectionMode;
    const auto keys = [](std::vector<Qt::Key> ks, Qt::KeyboardModifiers mods) {
        // The keys and modifiers are captured by value because the returned function runs after
        // keys() has returned.
        return [ks, mods](TableWindow& w) {
            for (Qt::Key k : ks)
                QTest::keyClick(w.table, k, mods);
        };
    };
    const auto click = [](TableWindow& w, QPoint at, Qt::KeyboardModifiers mods = {},
                          Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w.table->viewport(), button, mods, at);
    };
    const auto shiftDown = [](TableWindow& w, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
    };
    // Each case starts with row 2 current and lit alone. In the first, two Shift+Down presses take
    // the far end to 3 and then 4, so rows 2 to 4 are lit while the current row is still 2. Some
    // case names count rows from 1, the values from 0.
    const ExtendCase cases[] = {
        {"shift+down twice", M::ExtendedSelection, keys({Qt::Key_Down, Qt::Key_Down}, Qt::ShiftModifier), 2, {2, 3, 4}},
        {"shift+up", M::ExtendedSelection, keys({Qt::Key_Up}, Qt::ShiftModifier), 2, {1, 2}},
        {"shift+down then shift+up", M::ContiguousSelection,
         [](TableWindow& w) {
             // The far end goes to 3, to 4 and back to 3. Each step has to start from the far end,
             // as the current row stays at 2 throughout.
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Up, Qt::ShiftModifier);
         },
         2, {2, 3}},
        {"shift+down then a plain down moves from the anchor", M::ExtendedSelection,
         [](TableWindow& w) {
             // The far end reaches 4, yet the plain Down counts from the current row 2 and lands
             // on 3, not 5.
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Down);
         },
         3, {3}},
        {"shift+press", M::ExtendedSelection,
         [](TableWindow& w) { QTest::mouseClick(w.table->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.cell(5)); }, 2,
         {2, 3, 4, 5}},
        {"a drag", M::ExtendedSelection,
         [](TableWindow& w) {
             // The press itself sets the anchor at row 4, and the moves then pass over one row at
             // a time.
             QTest::mousePress(w.table->viewport(), Qt::LeftButton, {}, w.cell(4));
             for (int r = 5; r <= 7; ++r)
                 QTest::mouseMove(w.table->viewport(), w.cell(r));
             QTest::mouseRelease(w.table->viewport(), Qt::LeftButton, {}, w.cell(7));
         },
         4, {4, 5, 6, 7}},
        {"one row at a time: shift+down moves", M::SingleSelection, keys({Qt::Key_Down}, Qt::ShiftModifier), 3, {3}},
        {"ctrl+a", M::ExtendedSelection, keys({Qt::Key_A}, Qt::ControlModifier), 2, {2}},
        {"shift+down, then ctrl+a", M::ContiguousSelection,
         [&](TableWindow& w) {
             // Ctrl+A must leave the two lit rows as they are and not spread to all 20.
             shiftDown(w, 1);
             QTest::keyClick(w.table, Qt::Key_A, Qt::ControlModifier);
         },
         2, {2, 3}},
        {"a ctrl press on another row", M::ExtendedSelection,
         [&](TableWindow& w) { click(w, w.cell(5), Qt::ControlModifier); }, 5, {5}},
        {"a click on row 2, then a ctrl press on row 5", M::ContiguousSelection,
         [&](TableWindow& w) {
             // The Ctrl press moves to row 4 and lights it alone: row 1 is not kept, and no range
             // from 1 to 4 is made.
             click(w, w.cell(1));
             click(w, w.cell(4), Qt::ControlModifier);
         },
         4, {4}},
        {"a ctrl press on the current row", M::ExtendedSelection,
         [&](TableWindow& w) { click(w, w.cell(2), Qt::ControlModifier); }, 2, {2}},
        {"one row at a time: a ctrl press on the current row", M::SingleSelection,
         [&](TableWindow& w) { click(w, w.cell(2), Qt::ControlModifier); }, 2, {2}},
        {"ctrl+shift press", M::ExtendedSelection,
         [&](TableWindow& w) { click(w, w.cell(5), Qt::ControlModifier | Qt::ShiftModifier); }, 2, span(2, 5)},
        {"shift+down, then a click beside the rows", M::ExtendedSelection,
         [&](TableWindow& w) {
             shiftDown(w, 2);
             click(w, w.besideRow(6));
         },
         2, span(2, 4)},
        {"shift+down, then a right click beside the rows", M::ContiguousSelection,
         [&](TableWindow& w) {
             shiftDown(w, 1);
             click(w, w.besideRow(6), {}, Qt::RightButton);
         },
         2, {2, 3}},
        {"shift+down, a click beside the rows, then shift+down", M::ExtendedSelection,
         [&](TableWindow& w) {
             // The click in the blank space must not lose the far end at row 3. If it did, the
             // last Shift+Down would start from row 2 again and light only rows 2 and 3.
             shiftDown(w, 1);
             click(w, w.besideRow(6), Qt::ShiftModifier);
             shiftDown(w, 1);
         },
         2, span(2, 4)},
        {"a drag from beside the rows onto row 6", M::ExtendedSelection,
         [](TableWindow& w) {
             // The drag starts where no cell is, so reaching a row later must neither select it
             // nor make it current.
             const QPoint from = w.besideRow(4);
             QTest::mousePress(w.table->viewport(), Qt::LeftButton, {}, from);
             QTest::mouseMove(w.table->viewport(), from + QPoint(5, 0));
             QTest::mouseMove(w.table->viewport(), w.cell(6));
             QTest::mouseRelease(w.table->viewport(), Qt::LeftButton, {}, w.cell(6));
         },
         2, {2}},
        {"shift+down twice, the current row set by code, then shift+down", M::ExtendedSelection,
         [&](TableWindow& w) {
             // Making row 7 current by code drops the old far end at 4, so the next Shift+Down
             // starts a new range at 7.
             shiftDown(w, 2);
             w.setCurrentRow(7);
             shiftDown(w, 1);
         },
         7, {7, 8}},
        {"shift+down twice, the current row lit alone by code, then shift+down", M::ContiguousSelection,
         [&](TableWindow& w) {
             // Row 2 is already current here, so setting it again brings no change of the current
             // row, only of the selection. The far end must still come back from 4 to 2; a stale
             // one would make the last step light rows 2 to 5.
             shiftDown(w, 2);
             w.setCurrentRow(2);
             shiftDown(w, 1);
         },
         2, {2, 3}},
        {"a click on the corner button", M::ExtendedSelection,
         [](TableWindow& w) {
             ASSERT_NE(w.corner(), nullptr);
             QTest::mouseClick(w.corner(), Qt::LeftButton);
         },
         0, span(0, 19)},
        {"a click on the corner button, then shift+up", M::ContiguousSelection,
         [&](TableWindow& w) {
             // The corner button lights rows 0 to 19 with the anchor at 0, so Shift+Up pulls the
             // far end from 19 to 18.
             QTest::mouseClick(w.corner(), Qt::LeftButton);
             QTest::keyClick(w.table, Qt::Key_Up, Qt::ShiftModifier);
         },
         0, span(0, 18)},
        {"one row at a time: a click on the corner button", M::SingleSelection,
         [](TableWindow& w) { QTest::mouseClick(w.corner(), Qt::LeftButton); }, 2, {2}},
        {"a press on the row header of row 6", M::ContiguousSelection,
         [](TableWindow& w) { QTest::mouseClick(w.rowHeader(), Qt::LeftButton, {}, w.header(5)); }, 5, {5}},
        {"a shift press on the row header of row 6", M::ExtendedSelection,
         [](TableWindow& w) { QTest::mouseClick(w.rowHeader(), Qt::LeftButton, Qt::ShiftModifier, w.header(5)); }, 2,
         span(2, 5)},
        {"a drag along the row headers from row 5 to row 8", M::ContiguousSelection,
         [](TableWindow& w) {
             QTest::mousePress(w.rowHeader(), Qt::LeftButton, {}, w.header(4));
             for (int r = 5; r <= 7; ++r)
                 QTest::mouseMove(w.rowHeader(), w.header(r));
             QTest::mouseRelease(w.rowHeader(), Qt::LeftButton, {}, w.header(7));
         },
         4, span(4, 7)},
        {"a press on a caption of a table selecting rows", M::ExtendedSelection,
         [](TableWindow& w) { QTest::mouseClick(w.captions(), Qt::LeftButton, {}, w.caption(1)); }, 2, {2}},
        {"scrolled down, a press on the caption of column 2 of a table selecting cells", M::ExtendedSelection,
         [](TableWindow& w) {
             // Scrolling first tells row 0 apart from the first row in view: the whole column is
             // lit and the current row has to be 0.
             w.scrollToRow(8);
             QTest::mouseClick(w.captions(), Qt::LeftButton, {}, w.caption(1));
         },
         0, span(0, 19), true, 20},
        {"scrolled down, a drag along the captions of a table selecting cells", M::ExtendedSelection,
         [](TableWindow& w) {
             w.scrollToRow(8);
             QTest::mousePress(w.captions(), Qt::LeftButton, {}, w.caption(0));
             QTest::mouseMove(w.captions(), w.caption(1));
             QTest::mouseRelease(w.captions(), Qt::LeftButton, {}, w.caption(1));
         },
         0, span(0, 19), true, 40},
    };
    for (const bool onModel : {false, true}) {
        for (const ExtendCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onModel ? " (a view on a model)" : " (GridTable)"));
            // A new window for each case and kind of table, so no anchor, scroll position or
            // selection carries over.
            TableWindow w(c.mode, onModel, c.byCell);
            c.input(w);
            QApplication::processEvents();
            EXPECT_EQ(w.currentRow(), c.current);
            EXPECT_EQ(w.selectedRows(), c.selected);
            if (c.cells >= 0) {
                EXPECT_EQ(w.table->selectionModel()->selectedIndexes().size(), c.cells);
            }
        }
    }
}

// A table as the windows make one, 20 rows of 2 columns, and its refill: every row taken away,
// then `rows` new ones.
struct RefillKind {
    const char* name;
    std::function<QTableView*(QWidget*)> make;
    // Has to suit what make returns, since the fill functions cast without a check: fillWidget
    // needs a QTableWidget, fillModel a view on a QStandardItemModel.
    std::function<void(QTableView*, int rows)> fill;
    bool lights;  // the current row comes back selected
};

void fillWidget(QTableView* view, int rows) {
    auto* table = static_cast<QTableWidget*>(view);
    table->setRowCount(0);
    table->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
}

// A standard model's clear resets it; the rows come by its row count, as a snapshot view fills.
void fillModel(QTableView* view, int rows) {
    auto* model = static_cast<QStandardItemModel*>(view->model());
    model->clear();
    // The model has no columns yet at this point, so index(row, 0) is invalid until the next call.
    // A current row can be put back only once the columns are there too.
    model->setRowCount(rows);
    model->setColumnCount(2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
}

// A cell's editor shows on the table.
bool editorOpen(const QTableView& table) {
    // Cell editors are children of the viewport. A closed one is hidden first and deleted later,
    // so finding it is not enough and its visibility decides.
    for (const QLineEdit* editor : table.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return true;
    return false;
}

// Row 2 is current before each refill, so the result is the smaller of 2 and the new last row: 20
// rows give 2, 2 rows give 1, and no rows give -1, an invalid index.
struct RefillCase {
    const char* name;
    int rows;     // the new row count
    int current;  // the current row after the refill
};

TEST(TableAnchorTest, ARefillKeepsTheCurrentRowClampedToTheLastRow) {
    const auto rowsSelected = [](QTableView* t) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        return t;
    };
    const RefillKind kinds[] = {
        {"GridTable", [&](QWidget* p) { return rowsSelected(new GridTable(0, 2, p)); }, fillWidget, true},
        {"QTableWidget", [&](QWidget* p) { return rowsSelected(new QTableWidget(0, 2, p)); }, fillWidget, true},
        {"QTableWidget without selection",
         [](QWidget* p) {
             // Without selection a click still makes a row current but lights nothing, hence
             // lights is false for this kind.
             auto* t = new QTableWidget(0, 2, p);
             t->setSelectionMode(QAbstractItemView::NoSelection);
             return t;
         },
         fillWidget, false},
        {"QTableWidget whose cells edit on every move",
         [&](QWidget* p) {
             // These triggers include a change of the current cell, so putting the row back by
             // code could open an editor. This kind puts the check for an open editor to its
             // hardest test.
             auto* t = rowsSelected(new QTableWidget(0, 2, p));
             t->setEditTriggers(QAbstractItemView::AllEditTriggers);
             return t;
         },
         fillWidget, true},
        {"QTableView on a standard model",
         [&](QWidget* p) {
             auto* t = new QTableView(p);
             t->setModel(new QStandardItemModel(t));
             return rowsSelected(t);
         },
         fillModel, true},
    };
    const RefillCase cases[] = {{"as many rows", 20, 2}, {"fewer rows", 2, 1}, {"no rows", 0, -1}};
    for (const RefillKind& kind : kinds) {
        for (const RefillCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            QWidget w;
            QTableView* table = kind.make(&w);
            auto* layout = new QVBoxLayout(&w);
            layout->addWidget(table);
            auto* other = new QLineEdit(&w);  // a box the user goes on to before the refill
            layout->addWidget(other);
            kind.fill(table, 20);
            w.resize(320, 420);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            table->setFocus();
            // The user's click makes row 3 current.
            const QModelIndex third = table->model()->index(2, 0);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(third).center());
            ASSERT_EQ(table->currentIndex().row(), 2);
            other->setFocus();
            // In the kind that edits on every move the click may have opened an editor. The refill
            // waits until the loss of focus has closed it, so an editor found afterwards can only
            // come from the refill.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editorOpen(*table); }, 2000));
            kind.fill(table, c.rows);
            // Polls for up to two seconds while events run, so the row may come back either during
            // the refill or from the event loop after it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return table->currentIndex().row() == c.current; }, 2000))
                << table->currentIndex().row();
            // The row put back by code opens no editor and leaves the focus where it is.
            QApplication::processEvents();
            EXPECT_FALSE(editorOpen(*table));
            EXPECT_EQ(QApplication::focusWidget(), other);
            // With no rows left there is no index to ask about.
            if (c.current >= 0) {
                EXPECT_EQ(table->selectionModel()->isSelected(table->model()->index(c.current, 0)), kind.lights);
            }
        }
    }
}

} // namespace
