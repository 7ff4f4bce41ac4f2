// The grid manager's members on a list grid: layout from a group, the user's changes
// back into it, masks per kind, and the cursor across a reload.
#include <QSignalSpy>

#include "GridFixture.h"
#include "GridWindow.h"

namespace {

const QString kBase = QStringLiteral("Bukken");

struct GridView : GridFixture {
    GridWindow w;
    FlexGrid& g = *w.grid;
    QString key;

    void SetUp() override {
        GridFixture::SetUp();
        key = grid.BuildKey(QStringLiteral("B"), 0);
        grid.Readfile(key, kBase, 0, false, false);
    }
    cGridGroup& group() { return *grid.Groups().Item(key); }
    std::shared_ptr<cGridColumn> col(const QString& name) { return group().Columns().Item(name); }
    // A free grid with these column keys (captions = keys) and rows data rows.
    void columns(const QStringList& keys, int rows = 3) {
        g.setCols(1);
        g.setCols(int(keys.size()) + 1);
        g.setRows(rows + 1);
        for (int c = 1; c <= keys.size(); ++c) {
            g.setColKey(c, keys[c - 1]);
            g.setTextMatrix(0, c, keys[c - 1]);
            for (int r = 1; r <= rows; ++r)
                g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(keys[c - 1]).arg(r));
        }
    }
    QStringList gridKeys() const {
        QStringList out;
        for (int c = 1; c < g.Cols(); ++c)
            out << g.ColKey(c);
        return out;
    }
    // The group's keys among these, in group order.
    QStringList groupOrder(const QStringList& among) {
        QStringList out;
        for (const auto& c : group().Columns())
            if (among.contains(c->Key()))
                out << c->Key();
        return out;
    }
};

const QStringList kKeys{"独自列", "賃料", "物件名", "物件番号", "住所1"};

} // namespace

TEST_F(GridView, RefreshPutsTheGroupsColumnsFirstWithWidthsAlignmentsAndFrozenColumns) {
    columns(kKeys);
    col(QStringLiteral("賃料"))->setWidth(1300);
    col(QStringLiteral("賃料"))->setAlign(7);
    col(QStringLiteral("物件名"))->setWidth(2400);
    group().setFrozenCol(2);
    group().setRowHeight(300);

    grid.GridRefresh(key, g, false, false, false);  // row heights only
    EXPECT_EQ(gridKeys(), kKeys);
    EXPECT_EQ(g.RowHeight(1), 300);
    EXPECT_EQ(g.RowHeight(0), 255);
    EXPECT_EQ(g.RowHeightMin(), 255);
    EXPECT_EQ(g.FrozenCols(), 0);

    g.setColWidth(0, 600);
    grid.GridRefresh(key, g, false, true, true);  // keeps the header column's width
    EXPECT_EQ(g.ColWidth(0), 600);
    // 物件分類 (first in the group) is not fetched and takes no position.
    EXPECT_EQ(gridKeys(), (QStringList{"物件番号", "賃料", "物件名", "住所1", "独自列"}));
    EXPECT_EQ(g.ColWidth(2), 1300);
    EXPECT_EQ(g.ColAlignment(2), 7);
    EXPECT_EQ(g.FixedAlignment(2), 7);
    EXPECT_EQ(g.ColWidth(3), 2400);
    EXPECT_EQ(g.ColWidth(1), 1005);
    EXPECT_EQ(g.FrozenCols(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("物件番号-1"));  // cells moved with their columns

    grid.GridRefresh(key, g, false, true, false);
    EXPECT_EQ(g.ColWidth(0), 300);

    // A frozen count at or beyond Cols leaves FrozenCols as it is.
    for (int frozen : {6, 9}) {
        group().setFrozenCol(frozen);
        grid.GridRefresh(key, g, false, true, false);
        EXPECT_EQ(g.FrozenCols(), 2) << frozen;
    }
    // An unknown group changes nothing.
    g.setRowHeight(-1, 500);
    grid.GridRefresh(QStringLiteral("nogroup.ini"), g, false, true, false);
    EXPECT_EQ(g.RowHeight(1), 500);
}

TEST_F(GridView, ResizeCopiesWidthsAndAfterARowResizeEveryRowsHeight) {
    columns(kKeys, 5);
    grid.GridRefresh(key, g, false, true, false);
    lines.clear();
    g.setColWidth(g.ColIndex(QStringLiteral("物件名")), 2100);
    g.setColWidth(g.ColIndex(QStringLiteral("独自列")), 3000);
    grid.GridResize(key, g, -1, g.ColIndex(QStringLiteral("物件名")));
    EXPECT_EQ(col(QStringLiteral("物件名"))->Width(), 2100);
    EXPECT_EQ(group().RowHeight(), 255);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^cGridManager\\.GridResize:\\d+ms$")).match(lines[0]).hasMatch()) << lines[0].toStdString();

    g.setRowHeight(3, 450);
    grid.GridResize(key, g, 3, -1);
    EXPECT_EQ(group().RowHeight(), 450);
    for (int r = 1; r < g.Rows(); ++r)
        EXPECT_EQ(g.RowHeight(r), 450) << r;

    col(QStringLiteral("賃料"))->setWidth(1);
    grid.GridResizeCol(key, g, g.ColIndex(QStringLiteral("賃料")));
    EXPECT_EQ(col(QStringLiteral("賃料"))->Width(), g.ColWidth(g.ColIndex(QStringLiteral("賃料"))));

    g.setFrozenCols(3);
    grid.GridFrozenCol(key, g, 1);
    EXPECT_EQ(group().FrozenCol(), 2);
    grid.GridColAlign(key, g, 2, 4);
    EXPECT_EQ(g.ColAlignment(2), 4);
    EXPECT_EQ(g.FixedAlignment(2), 4);
    EXPECT_EQ(col(g.ColKey(2))->Align(), 4);
}

TEST_F(GridView, MoveColFollowsTheUsersDropInTheGroup) {
    const QStringList four{"物件番号", "賃料", "物件名", "住所1"};
    const struct {
        const char* what;
        QStringList keys;
        int from, to;
        bool before;
        QStringList group;
    } cases[] = {
        {"dropped at position 1: before the column now at 2", four, 3, 1, false, {"物件名", "物件番号", "賃料", "住所1"}},
        {"dropped at 4 without before: after the column now at 3", four, 1, 4, false, {"賃料", "物件名", "住所1", "物件番号"}},
        {"dropped at 2 with before: before the column now at 3", four, 4, 2, true, {"物件番号", "住所1", "賃料", "物件名"}},
        {"dropped last with before: after the previous one", four, 1, 4, true, {"賃料", "物件名", "住所1", "物件番号"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid.ResetFile(key, kBase, 0, false, true);  // the master order again
        columns(c.keys);
        grid.GridRefresh(key, g, false, true, false);
        g.setColPosition(c.from, c.to);  // the user's drag
        grid.GridMoveCol(key, g, c.to, c.before);
        EXPECT_EQ(groupOrder(four), c.group);
        EXPECT_EQ(group().Columns().Count(), 171);
    }
    // A single data column: nothing to place it against, the group stays.
    grid.ResetFile(key, kBase, 0, false, true);
    columns({"物件名"});
    const QStringList before = groupOrder(four);
    grid.GridMoveCol(key, g, 1, true);
    EXPECT_EQ(groupOrder(four), before);
}

TEST_F(GridView, MaskColSetsCaptionsHiddenColumnsFormatsCodeListsAndRowColour) {
    grid.setCaptions(QStringLiteral("路線"), QStringLiteral("最寄駅"), QStringLiteral("自由1"), QString(), QString());
    const QStringList keys{"物件番号", "号室", "総戸数", "沿線", "駅名", "賃料", "種別", "物件分類", "公開オプション", "フリー1", "メモ"};
    columns(keys);
    for (const char* k : {"種別", "物件分類", "公開オプション"})
        g.setTextMatrix(1, g.ColIndex(QString::fromUtf8(k)), QStringLiteral("2"));
    g.setTextMatrix(1, g.ColIndex(QStringLiteral("賃料")), QStringLiteral("123000"));
    col(QStringLiteral("メモ"))->setHidden(true);
    g.setColHidden(g.ColIndex(QStringLiteral("号室")), true);

    const struct { int kind; const char* room; const char* units; const char* cost; int alternate; } cases[] = {
        {2, "区画番号", "総区画数", nullptr, 0xFFC0C0},
        {0, "号室", "総戸数", nullptr, 0xC0FFC0},
        {1, "号室", "総戸数", nullptr, 0xC0E0FF},
        {3, "号室", "総戸数", nullptr, 0xC0FFFF},
        {5, "号室", "総戸数", nullptr, 0xC0FFFF},  // another kind keeps the colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        grid.GridMaskCol(key, g, c.kind, false, true);
        EXPECT_EQ(g.TextMatrix(0, g.ColIndex(QStringLiteral("号室"))), QString::fromUtf8(c.room));
        EXPECT_EQ(g.TextMatrix(0, g.ColIndex(QStringLiteral("総戸数"))), QString::fromUtf8(c.units));
        EXPECT_EQ(g.BackColorAlternate(), c.alternate);
    }
    EXPECT_EQ(g.TextMatrix(0, g.ColIndex(QStringLiteral("沿線"))), QStringLiteral("路線"));
    EXPECT_EQ(g.TextMatrix(0, g.ColIndex(QStringLiteral("駅名"))), QStringLiteral("最寄駅"));
    EXPECT_EQ(g.TextMatrix(0, g.ColIndex(QStringLiteral("フリー1"))), QStringLiteral("自由1"));
    EXPECT_TRUE(g.ColHidden(g.ColIndex(QStringLiteral("メモ"))));
    EXPECT_FALSE(g.ColHidden(g.ColIndex(QStringLiteral("号室"))));  // all unhidden first
    EXPECT_EQ(g.ColFormat(g.ColIndex(QStringLiteral("賃料"))), QStringLiteral("Currency"));
    EXPECT_EQ(g.DisplayText(1, g.ColIndex(QStringLiteral("賃料"))), QStringLiteral("¥123,000"));
    EXPECT_EQ(g.ColComboList(g.ColIndex(QStringLiteral("種別"))), QStringLiteral("#0;居住用|#1;事業用|#2;駐車場"));
    EXPECT_EQ(g.DisplayText(1, g.ColIndex(QStringLiteral("種別"))), QStringLiteral("駐車場"));
    EXPECT_EQ(g.DisplayText(1, g.ColIndex(QStringLiteral("物件分類"))), QStringLiteral("成約済"));
    EXPECT_EQ(g.DisplayText(1, g.ColIndex(QStringLiteral("公開オプション"))), QStringLiteral("会員"));

    // Without coded values the codes stay codes.
    columns(keys);
    g.setTextMatrix(1, g.ColIndex(QStringLiteral("種別")), QStringLiteral("2"));
    grid.GridMaskCol(key, g, 0, false, false);
    EXPECT_EQ(g.DisplayText(1, g.ColIndex(QStringLiteral("種別"))), QStringLiteral("2"));
}

// The property's money columns hold -1 for an amount never entered: every list shows
// an empty cell for it, and 0 stays the amount zero.
TEST_F(GridView, MoneyColumnsShowAnAmountNotEnteredAsAnEmptyCellAndZeroAsYen) {
    const QStringList keys{"物件番号", "賃料", "共益費_管理費", "坪管理費", "駐車場料金", "火災保険料"};
    columns(keys, 2);
    for (int c = 2; c <= keys.size(); ++c) {
        g.setTextMatrix(1, c, QStringLiteral("-1"));
        g.setTextMatrix(2, c, QStringLiteral("0"));
    }
    grid.GridMaskCol(key, g, 0, false, true);
    for (int c = 2; c <= keys.size(); ++c) {
        SCOPED_TRACE(keys[c - 1].toStdString());
        EXPECT_EQ(g.DisplayText(1, c), QString());
        EXPECT_EQ(g.DisplayText(2, c), QStringLiteral("¥0"));
        EXPECT_EQ(g.TextMatrix(1, c), QStringLiteral("-1"));  // the stored value is kept
    }
}

TEST_F(GridView, CursorIsStoredAndRestoredAcrossAReload) {
    w.showAndWait();
    auto fill = [&](int rows) {
        columns({"物件番号", "物件名", "賃料"}, rows);
        for (int r = 1; r <= rows; ++r)
            g.setTextMatrix(r, 1, QString::number(1000 + r));
        g.setRowHeight(-1, 300);
    };
    const QString no = QStringLiteral("物件番号");

    // Mode 0 remembers row 40; the reloaded list has 10 rows: row 10 is selected.
    fill(60);
    g.setTopRow(35);
    g.Select(40, 1);
    grid.StoreCursorPos(g, no, 0, 0);
    EXPECT_EQ(grid.CursorRow(), 40);
    EXPECT_EQ(grid.CursorTopRow(), 35);
    EXPECT_EQ(grid.CursorNumber(), 1040);
    fill(10);
    grid.RestoreCursorPos(g, no, 0);
    EXPECT_EQ(g.Row(), 10);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(9, {}));

    // Mode 1 with the number now in row 7: row 7 selected and scrolled to the top.
    grid.StoreCursorPos(g, no, 1007, 1);
    EXPECT_EQ(grid.CursorRow(), 1);
    EXPECT_EQ(grid.CursorTopRow(), 1);
    fill(60);
    grid.RestoreCursorPos(g, no, 1);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.TopRow(), 7);

    // A number no longer listed leaves the selection as the reload left it.
    g.Select(3, 1);
    grid.StoreCursorPos(g, no, 5555, 2);
    grid.RestoreCursorPos(g, no, 2);
    EXPECT_EQ(g.Row(), 3);
    // No number remembered: row 1.
    grid.StoreCursorPos(g, no, 0, 2);
    grid.RestoreCursorPos(g, no, 2);
    EXPECT_EQ(g.Row(), 1);

    // Mode 0 on an empty list keeps the number remembered before.
    grid.StoreCursorPos(g, no, 1020, 2);
    fill(0);
    grid.StoreCursorPos(g, no, 0, 0);
    EXPECT_EQ(grid.CursorNumber(), 1020);
    // An empty key column name does nothing.
    grid.StoreCursorPos(g, QString(), 77, 1);
    EXPECT_EQ(grid.CursorNumber(), 1020);
}
