// The plain tables (GridTable) hold the grid's current row: a selection the user extends keeps
// the current row at its anchor and moves only the selection's other end, and a refill of the
// rows keeps the current row, clamped to the new last row, Qt's own tables' too.
#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "ui/grid/GridViews.h"

namespace {

// A window holding one table of `rows` rows and 2 columns, row 3 current.
class TableWindow : public QWidget {
public:
    explicit TableWindow(QAbstractItemView::SelectionMode mode) {
        table = new GridTable(0, 2, this);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(mode);
        (new QVBoxLayout(this))->addWidget(table);
        fill(20);
        resize(320, 420);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        table->setFocus();
        table->setCurrentCell(2, 0);
        QObject::connect(table, &QTableWidget::currentCellChanged, this, [this] { ++rowChanges; });
        QApplication::processEvents();
    }
    void fill(int rows) {
        table->setRowCount(0);
        table->setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c)
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    }
    QPoint cell(int row) const { return table->visualRect(table->model()->index(row, 0)).center(); }
    QList<int> selectedRows() const {
        QList<int> out;
        for (const QModelIndex& i : table->selectionModel()->selectedRows())
            out << i.row();
        std::sort(out.begin(), out.end());
        return out;
    }
    GridTable* table;
    int rowChanges = 0;
};

struct ExtendCase {
    const char* name;
    QAbstractItemView::SelectionMode mode;
    std::function<void(TableWindow&)> input;
    int current;              // the current row after the input
    QList<int> selected;      // the rows lit
};

TEST(TableAnchorTest, ASelectionTheUserExtendsKeepsTheCurrentRowAtItsAnchor) {
    using M = QAbstractItemView::SelectionMode;
    const auto keys = [](std::vector<Qt::Key> ks, Qt::KeyboardModifiers mods) {
        return [ks, mods](TableWindow& w) {
            for (Qt::Key k : ks)
                QTest::keyClick(w.table, k, mods);
        };
    };
    const ExtendCase cases[] = {
        {"shift+down twice", M::ExtendedSelection, keys({Qt::Key_Down, Qt::Key_Down}, Qt::ShiftModifier), 2, {2, 3, 4}},
        {"shift+up", M::ExtendedSelection, keys({Qt::Key_Up}, Qt::ShiftModifier), 2, {1, 2}},
        {"shift+down then shift+up", M::ContiguousSelection,
         [](TableWindow& w) {
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.table, Qt::Key_Up, Qt::ShiftModifier);
         },
         2, {2, 3}},
        {"shift+down then a plain down moves from the anchor", M::ExtendedSelection,
         [](TableWindow& w) {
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
             QTest::mousePress(w.table->viewport(), Qt::LeftButton, {}, w.cell(4));
             for (int r = 5; r <= 7; ++r)
                 QTest::mouseMove(w.table->viewport(), w.cell(r));
             QTest::mouseRelease(w.table->viewport(), Qt::LeftButton, {}, w.cell(7));
         },
         4, {4, 5, 6, 7}},
        {"one row at a time: shift+down moves", M::SingleSelection, keys({Qt::Key_Down}, Qt::ShiftModifier), 3, {3}},
    };
    for (const ExtendCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableWindow w(c.mode);
        c.input(w);
        QApplication::processEvents();
        EXPECT_EQ(w.table->currentRow(), c.current);
        EXPECT_EQ(w.selectedRows(), c.selected);
    }
}

// A table as the windows make one, 20 rows of 2 columns, and its refill: every row taken away,
// then `rows` new ones.
struct RefillKind {
    const char* name;
    std::function<QTableView*(QWidget*)> make;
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
    model->setRowCount(rows);
    model->setColumnCount(2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
}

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
             auto* t = new QTableWidget(0, 2, p);
             t->setSelectionMode(QAbstractItemView::NoSelection);
             return t;
         },
         fillWidget, false},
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
            (new QVBoxLayout(&w))->addWidget(table);
            kind.fill(table, 20);
            w.resize(320, 420);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            table->setFocus();
            // The user's click makes row 3 current.
            const QModelIndex third = table->model()->index(2, 0);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(third).center());
            ASSERT_EQ(table->currentIndex().row(), 2);
            kind.fill(table, c.rows);
            EXPECT_TRUE(QTest::qWaitFor([&] { return table->currentIndex().row() == c.current; }, 2000))
                << table->currentIndex().row();
            if (c.current >= 0) {
                EXPECT_EQ(table->selectionModel()->isSelected(table->model()->index(c.current, 0)), kind.lights);
            }
        }
    }
}

} // namespace
