// Node rows folding the rows below them, rows added as tabbed text, selected rows.
#include "GridWindow.h"

namespace {

struct FlexGridOutlineTest : ::testing::Test {
    GridWindow w;
    FlexGrid& g = *w.grid;
    // Rows 1..9: node(0) a a node(1) b b node(0) c, plain row at level 0.
    void build() {
        g.setRows(1);
        g.setCols(3);
        const struct {
            int level;
            bool node;
        } rows[] = {{0, true}, {1, false}, {1, false}, {1, true}, {2, false}, {2, false}, {0, true}, {1, false}, {0, false}};
        for (const auto& r : rows) {
            const int row = g.AddItem(QStringLiteral("x"));
            g.setRowOutlineLevel(row, r.level);
            g.setIsSubtotal(row, r.node);
        }
    }
    QList<int> shown() const {
        QList<int> out;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.isRowHidden(r - 1))
                out << r;
        return out;
    }
};

TEST_F(FlexGridOutlineTest, CollapsingFoldsTheGroupAndNestedGroupsStayFolded) {
    build();
    EXPECT_EQ(g.LastRowOfGroup(1), 6);
    EXPECT_EQ(g.LastRowOfGroup(4), 6);
    EXPECT_EQ(g.LastRowOfGroup(7), 8);
    EXPECT_EQ(g.LastRowOfGroup(2), -1);

    g.setIsCollapsed(4, true);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 7, 8, 9}));
    g.setIsCollapsed(1, true);
    EXPECT_EQ(shown(), (QList<int>{1, 7, 8, 9}));
    // Opening the outer group keeps the inner one folded.
    g.setIsCollapsed(1, false);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 7, 8, 9}));
    // A row the owner hid stays hidden when its group opens.
    g.setRowHidden(5, true);
    g.setIsCollapsed(4, false);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_TRUE(g.RowHidden(5));
    EXPECT_FALSE(g.RowHidden(2));
    // Only node rows collapse.
    g.setIsCollapsed(2, true);
    EXPECT_FALSE(g.IsCollapsed(2));
    // Rows cut off take their outline settings with them.
    g.setIsCollapsed(7, true);
    g.setRows(7);
    g.setRows(10);
    EXPECT_FALSE(g.IsSubtotal(8));
    EXPECT_EQ(g.RowOutlineLevel(8), 0);
}

TEST_F(FlexGridOutlineTest, AddItemFillsFromTheFirstDataColumnAndSelectedRowsAreSorted) {
    g.setRows(1);
    g.setCols(4);
    const int row = g.AddItem(QStringLiteral("a\t\tc\td-dropped"));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("c"));
    for (int i = 0; i < 4; ++i)
        g.AddItem(QString::number(i));
    g.setSelectionMode(FlexGrid::SelListBox);
    g.selectionModel()->clearSelection();
    for (int r : {4, 2})
        g.selectionModel()->select(g.model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(g.SelectedRows(), (QList<int>{2, 4}));
}

} // namespace

namespace {

struct FlexGridSubtotalTest : FlexGridOutlineTest {
    // Sorted rows grouped on column 1: a a b c c c, each with a cell value that moves with it.
    void fillSorted() {
        w.fill(7, 4);
        const char* groups[] = {"a", "a", "b", "c", "c", "c"};
        for (int r = 1; r <= 6; ++r) {
            g.setTextMatrix(r, 1, QString::fromLatin1(groups[r - 1]));
            g.setCellData(r, 2, r);
        }
    }
    QStringList column(int col) const {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << (g.IsSubtotal(r) ? QStringLiteral("[") + g.TextMatrix(r, col) + u']' : g.TextMatrix(r, col));
        return out;
    }
    QPoint cellCentre(int row, int col) const {
        return g.visualRect(g.model()->index(row - 1, col - 1)).center();
    }
};

TEST_F(FlexGridSubtotalTest, NodeRowsAboveEachRunMergedAndColouredAndClearedAgain) {
    fillSorted();
    g.Subtotal(FlexGrid::STNone, 1, 2, 0xFFFFFF, true);
    EXPECT_EQ(column(1), (QStringList{"[a]", "a", "a", "[b]", "b", "[c]", "c", "c", "c"}));
    EXPECT_EQ(g.CellData(2, 2).toInt(), 1);  // the rows' own values moved with them
    EXPECT_EQ(g.CellData(9, 2).toInt(), 6);
    for (int r : {1, 4, 6}) {
        EXPECT_TRUE(g.IsMergedRow(r)) << r;
        EXPECT_EQ(g.RowOutlineLevel(r), 0);
        EXPECT_EQ(g.CellBackColor(r, 1), 2);
        EXPECT_EQ(g.CellForeColor(r, 3), 0xFFFFFF);
        EXPECT_TRUE(g.CellFontBold(r, 1));
    }
    EXPECT_FALSE(g.IsMergedRow(2));
    EXPECT_EQ(g.RowOutlineLevel(2), 1);
    EXPECT_EQ(g.LastRowOfGroup(6), 9);
    g.setIsCollapsed(1, true);
    EXPECT_EQ(shown(), (QList<int>{1, 4, 5, 6, 7, 8, 9}));

    g.Subtotal(FlexGrid::STClear);
    EXPECT_EQ(column(1), (QStringList{"a", "a", "b", "c", "c", "c"}));
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(g.CellData(6, 2).toInt(), 6);
    EXPECT_FALSE(g.IsMergedRow(1));
}

TEST_F(FlexGridSubtotalTest, OutlineBarBoxTogglesItsGroupAndTheOwnerCanKeepTheCurrentCell) {
    fillSorted();
    g.Subtotal(FlexGrid::STNone, 1, 2, 0xFFFFFF, true);
    g.setOutlineBar(1);
    w.showAndWait();
    EXPECT_TRUE(g.outlineBox(2).isNull());  // data rows have no box
    const QPoint box = g.outlineBox(4).center();
    GridWindow::mouse(g.verticalHeader()->viewport(), QEvent::MouseButtonPress, box, Qt::LeftButton, Qt::LeftButton);
    GridWindow::mouse(g.verticalHeader()->viewport(), QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(g.IsCollapsed(4));
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 6, 7, 8, 9}));

    // The owner refuses node rows as the current cell; clicks and double clicks are raised.
    QList<int> asked;
    int clicks = 0, doubles = 0;
    QObject::connect(&g, &FlexGrid::BeforeRowColChange, [&](int, int, int row, int, bool& cancel) {
        asked << row;
        cancel = g.IsSubtotal(row);
    });
    QObject::connect(&g, &FlexGrid::Click, [&] { ++clicks; });
    QObject::connect(&g, &FlexGrid::DblClick, [&] { ++doubles; });
    g.Select(2, 2);
    const auto click = [&](int row, int col) {
        const QPoint at = cellCentre(row, col);
        GridWindow::mouse(g.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        GridWindow::mouse(g.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    click(6, 2);
    EXPECT_EQ(g.Row(), 2);
    click(7, 3);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(asked, (QList<int>{6, 7}));
    EXPECT_EQ(clicks, 2);
    GridWindow::mouse(g.viewport(), QEvent::MouseButtonDblClick, cellCentre(6, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(g.Row(), 7);
    // Keys: moving up from row 7 onto the node row 6 is refused.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 7);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 8);
}

TEST_F(FlexGridSubtotalTest, AutoSizeMakesRoomForAPictureLeftOfTheText) {
    w.fill(3, 3);
    QPixmap picture(14, 14);
    picture.fill(Qt::red);
    g.setTextMatrix(1, 1, QStringLiteral("配信中"));
    g.setTextMatrix(1, 2, QStringLiteral("配信中"));
    g.setCellPicture(1, 1, picture, 1);  // left, centred: the text moves right
    g.AutoSize(1, 2);
    EXPECT_EQ(g.ColWidth(1) - g.ColWidth(2), (14 + 3) * TwipsPerPixel);
    g.setCellPicture(1, 1, picture, 4);  // centred over the cell
    g.AutoSize(1, 2);
    EXPECT_EQ(g.ColWidth(1), g.ColWidth(2));
}

} // namespace
