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
