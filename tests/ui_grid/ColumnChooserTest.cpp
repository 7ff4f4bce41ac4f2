/*
 * Drives a small column chooser panel that opens on a right press at the top-left cell of a grid
 * and shows or hides columns as soon as a row is ticked. The fixture ties the grid, panel, list
 * and close button to one cVFColumnChooser and registers five entries. Opening fills the list from
 * the entries, ticking updates both the entry and the grid column, and the next opening shows the
 * remembered state. The helpers send real mouse events, so the window must be on screen first.
 */
#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>

#include "GridWindow.h"
#include "ui/grid/cVFColumnChooser.h"

namespace {

// The schedule list's window as it lays the chooser out: a hidden panel with the list
// and a close button.
struct ColumnChooserTest : ::testing::Test {
    // Must stay the first member: the grid reference and the panel below are initialised from it,
    // and C++ initialises members in the order of declaration.
    GridWindow w;
    FlexGrid& target = *w.grid;
    QFrame* panel = new QFrame(&w);
    FlexGrid* list = new FlexGrid(QStringLiteral("fgColumnChooser"), panel);
    QPushButton* close = new QPushButton(QStringLiteral("閉じる"), panel);
    // Declared last and so destroyed first, while the widgets it was given still exist.
    cVFColumnChooser chooser;

    ColumnChooserTest() {
        panel->setObjectName(QStringLiteral("pnColumnChooser"));
        close->setObjectName(QStringLiteral("pbChooserClose"));
        list->setGeometry(2, 2, 160, 150);
        close->setGeometry(2, 154, 160, 24);
        panel->resize(164, 180);
        panel->hide();
        w.fill(8, 6);
        chooser.setTargetVSFlexGridL(&target);
        chooser.setSourceVSFlexGridL(list);
        chooser.setSourcePanel(panel);
        chooser.setSourceButton(close);
        // Flags of 0 keep 内部番号 out of the list, -1 offers an entry. 予定日 appears twice on purpose,
        // for columns 1 and 5, to test entries with the same name.
        const struct { const char* name; int column; bool visible; qint16 flags; } entries[] = {
            {"予定日", 1, true, -1}, {"顧客名", 2, true, -1}, {"内部番号", 3, true, 0},
            {"件名", 4, false, -1},  {"予定日", 5, true, -1},
        };
        for (const auto& e : entries) {
            const auto item = chooser.ChooseItems().Add(QString(), QString::fromUtf8(e.name));
            item->setNumber(e.column);
            item->setVisible(e.visible);
            item->setFlags(e.flags);
        }
        // Makes the grid agree with the 件名 entry, which is registered as not visible.
        target.setColHidden(4, true);
        w.showAndWait();
    }

    // The table's corner button is a direct child of the grid. Once the panel sits under the grid
    // its close button is a match as well, but findChild prefers the most direct child.
    QWidget* corner() const { return target.findChild<QAbstractButton*>(); }
    void open(QPoint at = {5, 5}) { GridWindow::click(corner(), at, Qt::RightButton); }
    // Joins name and state, so an unticked 件名 reads as 件名- and one comparison covers order, names
    // and ticks.
    QStringList listed() const {
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            out << list->TextMatrix(r, 1) + (list->CellChecked(r, 1) == FlexGrid::Checked ? QStringLiteral("+") : QStringLiteral("-"));
        return out;
    }
    void tick(int row) { GridWindow::click(list->viewport(), list->visualRect(list->gridModel()->index(row - 1, 0)).center()); }
};

} // namespace

TEST_F(ColumnChooserTest, RightPressOnTheTopLeftCellOpensTheFlaggedEntries) {
    open({6, 4});
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &target);
    // The panel's top-left corner goes exactly where the press was, converted from the button's
    // coordinates to the grid's.
    EXPECT_EQ(panel->pos(), corner()->mapTo(&target, QPoint(6, 4)));
    EXPECT_EQ(listed(), (QStringList{"予定日+", "顧客名+", "件名-", "予定日+"}));
    EXPECT_EQ(list->Row(), 1) << "the first entry is the current cell";
    EXPECT_EQ(list->Col(), 1);
}

TEST_F(ColumnChooserTest, UntickingHidesTheColumnAtOnceAndIsRemembered) {
    open();
    tick(2);  // 顧客名
    EXPECT_TRUE(target.ColHidden(2));
    EXPECT_FALSE(chooser.ChooseItems().Item(2)->Visible());
    EXPECT_TRUE(panel->isVisible());
    // List rows and entries differ once an entry is withheld: 内部番号 is missing, so row 3 is entry
    // 4, grid column 4.
    tick(3);  // 件名 shown again
    EXPECT_FALSE(target.ColHidden(4));
    EXPECT_TRUE(chooser.ChooseItems().Item(4)->Visible());

    // Two entries named alike: either row acts on the first.
    tick(4);
    // Row 4 stands for column 5, but the entry is looked up by name and the first 予定日 is found, so
    // column 1 is hidden.
    EXPECT_TRUE(target.ColHidden(1));
    EXPECT_FALSE(target.ColHidden(5));
    EXPECT_FALSE(chooser.ChooseItems().Item(1)->Visible());

    GridWindow::click(close, close->rect().center());
    EXPECT_FALSE(panel->isVisible());
    open();
    // The list is built again from the entries, so the click made on row 4 now shows as an
    // unticked row 1.
    EXPECT_EQ(listed(), (QStringList{"予定日-", "顧客名-", "件名+", "予定日+"}));
}

TEST_F(ColumnChooserTest, OtherPressesMovesAndScrollsCloseThePanel) {
    const struct { const char* what; std::function<void(ColumnChooserTest&)> act; } closers[] = {
        {"right press on a cell", [](ColumnChooserTest& t) { GridWindow::click(t.w.cells(), t.w.cellCenter(2, 2), Qt::RightButton); }},
        {"left press on the top-left cell", [](ColumnChooserTest& t) { GridWindow::click(t.corner(), {4, 4}); }},
        {"right press on a header", [](ColumnChooserTest& t) { GridWindow::click(t.w.header(), t.w.headerCenter(3), Qt::RightButton); }},
        {"current cell changed", [](ColumnChooserTest& t) { t.target.Select(3, 2); }},
        {"scrolled", [](ColumnChooserTest& t) { t.target.verticalScrollBar()->setValue(1); }},
    };
    target.setRowHeight(-1, 900);  // rows tall enough to scroll
    for (const auto& c : closers) {
        SCOPED_TRACE(c.what);
        // Each case starts from cell (1, 1) and the top row; otherwise selecting (3, 2) or
        // scrolling to 1 might change nothing and would not close the panel.
        target.Select(1, 1);
        target.setTopRow(1);
        open();
        ASSERT_TRUE(panel->isVisible());
        c.act(*this);
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST_F(ColumnChooserTest, NoEntriesKeepTheListAndASuspendedGridIgnoresThePress) {
    open();
    const QStringList before = listed();
    // Without entries the press still opens the panel, but the rows of the last filling stay in
    // the list.
    chooser.Reset();
    open();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(listed(), before);

    bool cancelled = false;
    // The flag is passed by reference, so this lambda reads whatever value it holds by the time
    // the lambda is called.
    QObject::connect(&target, &FlexGrid::BeforeMouseDown, [&](int, int, int, int, bool& cancel) { cancelled = cancel; });
    // While redraw is off, the press is cancelled; it is switched on again at the end so that the
    // grid is not left suspended.
    target.setRedraw(0);
    open();
    EXPECT_TRUE(cancelled);
    target.setRedraw(1);
}
