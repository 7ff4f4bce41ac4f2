// A property list window as the lists use the grid: a query of 1,000 properties bound
// to VSFlexGrid1, laid out from its layout group, the user's changes reaching the
// group and its file, and the find dialog on the list.
#include <QPushButton>
#include <QTest>

#include "GridFixture.h"
#include "GridWindow.h"
#include "core/dialogs/dTextFind.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

// The same base goes to Readfile and SaveFile and names the sections of the saved file: Bukken
// itself, Bukken-Width and Bukken-Order.
const QString kBase = QStringLiteral("Bukken");

// The list window: the grid's after-events go to the layout manager as the lists wire them.
struct PropertyList : GridFixture {
    // The members depend on this order: g refers to the grid that w owns, so w must be built
    // first. The source is declared later and thus destroyed earlier than the grid, which is why
    // TearDown unbinds it.
    GridWindow w{900, 400};
    FlexGrid& g = *w.grid;
    ldb::DataSource source;
    QString key;
    QStringList messages;

    void SetUp() override {
        GridFixture::SetUp();
        // Message boxes are answered with OK and their prompts kept, so no test waits for a user
        // and a test can check what was said or that nothing was.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return int(MsgBox::vbOK);
        });
        mShellKt::PrepareDatabases();
        {
            // The block ends the connection before the list is queried. One transaction holds all
            // thousand inserts, and they count once it is committed.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db);
            // Each value follows from the property number, so a test can work out a row's content
            // from its number alone. Number 777 gets kind 0, the name テスト荘777, rent 57770 and room
            // 103号.
            for (int no = 1; no <= 1000; ++no)
                db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,賃料,号室,総戸数,住所1,公開オプション) "
                                          "VALUES (?,0,?,?,?,?,12,?,?)"),
                           {no, no % 3, QStringLiteral("テスト荘%1").arg(no), 50000 + 10 * no, QStringLiteral("%1号").arg(100 + no % 9),
                            QStringLiteral("東京都港区%1").arg(no % 7), no % 4});
            tx.commit();
            db.close();
        }
        key = grid.BuildKey(QStringLiteral("B"), 2);
        // The group exists under this key once the file has been read, so the changes to its
        // columns come after this call.
        grid.Readfile(key, kBase, 2, false, false);
        auto group = grid.Groups().Item(key);
        group->Columns().Item(QStringLiteral("種別"))->setValid(1);  // the user shows the kind
        group->Columns().Item(QStringLiteral("物件名"))->setWidth(2400);
        group->Columns().Item(QStringLiteral("賃料"))->setWidth(1300);
        group->Columns().Item(QStringLiteral("賃料"))->setAlign(7);
        // Moves 物件名 directly in front of 物件番号. The layout test checks that the grid shows them
        // side by side in that order.
        group->Columns().ChangeOrder(QStringLiteral("物件名"), QStringLiteral("物件番号"), true);
        group->setFrozenCol(3);
        group->setRowHeight(270);

        // The last argument tells the manager which side of the target the column lands on. A drag
        // from column 1 to 2 passes false and goes behind it; a drag from 2 to 1 passes true and
        // goes in front.
        QObject::connect(&g, &FlexGrid::AfterMoveColumn, [this](int col, int& position) {
            grid.GridMoveCol(key, g, position, position < col);
        });
        QObject::connect(&g, &FlexGrid::AfterUserResize, [this](int row, int col) { grid.GridResize(key, g, row, col); });
        QObject::connect(&g, &FlexGrid::AfterUserFreeze, [this] { grid.GridFrozenCol(key, g, 0); });
        g.setExplorerBar(FlexGrid::ExSortMove);
        g.setAllowUserResizing(FlexGrid::ResizeBoth);
        g.setAllowUserFreezing(true);
        g.setSelectionMode(FlexGrid::SelByRow);
    }
    // The grid lets go of the source before it is closed. The message handler captures this
    // fixture and must be removed before the fixture is gone; the base class is torn down last, in
    // reverse of SetUp.
    void TearDown() override {
        g.setDataSource(nullptr);
        source.close();
        MsgBox::setHandler({});
        GridFixture::TearDown();
    }

    // Queries the list (its columns in an order of their own) and lays it out.
    void load() {
        // The query gets the columns reversed, so a grid that shows them in the group's order can
        // have that order from GridRefresh and not from the query.
        QStringList columns = grid.GetColumns(key, false, true).split(u',');
        std::reverse(columns.begin(), columns.end());
        cSQLEstBuilder b;
        b.setSelectParts(columns.join(u','));
        b.setSyubetu(3);
        b.setClassPattern(0);
        // The order matters: the source is connected, bound and given its query before refresh
        // fetches the rows, and the layout follows once the columns are there. A test may call
        // load again to start over with a new query.
        mShellKt::ConnectDataControl(source);
        g.setDataSource(&source);
        source.setRecordSource(b.Build(true, false, QString()));
        source.refresh();
        grid.GridRefresh(key, g, false, true, false);
        grid.GridMaskCol(key, g, 2, false, true);
    }
    // Gives -1 when no column has the key, so a result used as a column number relies on the field
    // being shown.
    int at(const char* k) const { return g.ColIndex(QString::fromUtf8(k)); }
};

} // namespace

TEST_F(PropertyList, ThousandPropertiesLaidOutFromTheGroup) {
    load();
    // The thousand properties and the caption row 0.
    EXPECT_EQ(g.Rows(), 1001);
    QStringList expected;
    // The expected order is the group's own, limited to columns whose Valid is 1. Reading the grid
    // starts at column 1, as column 0 belongs to no field.
    for (const auto& c : grid.Groups().Item(key)->Columns())
        if (c->Valid() == 1)
            expected << c->Key();
    QStringList shown;
    for (int c = 1; c < g.Cols(); ++c)
        shown << g.ColKey(c);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(at("物件名") + 1, at("物件番号"));  // moved in the group
    EXPECT_EQ(g.ColWidth(at("物件名")), 2400);
    EXPECT_EQ(g.ColWidth(at("賃料")), 1300);
    EXPECT_EQ(g.ColAlignment(at("賃料")), 7);
    EXPECT_EQ(g.FrozenCols(), 3);
    EXPECT_EQ(g.RowHeight(500), 270);
    // The captions are those of kind 2, the kind the group was read with; other kinds show 号室 and
    // 総戸数 under their own names.
    EXPECT_EQ(g.TextMatrix(0, at("号室")), QStringLiteral("区画番号"));
    EXPECT_EQ(g.TextMatrix(0, at("総戸数")), QStringLiteral("総区画数"));
    const int no = at("物件番号");
    // The number is read from the row itself, so the check does not depend on how the query sorts.
    // Number 1 must show ¥50,010 and 事業用.
    for (int r : {1, 2, 3, 1000}) {
        const int n = g.TextMatrix(r, no).toInt();
        EXPECT_EQ(g.DisplayText(r, at("賃料")), QStringLiteral("¥") + QLocale(QLocale::English).toString(50000 + 10 * n));
        const char* kinds[] = {"居住用", "事業用", "駐車場"};
        EXPECT_EQ(g.DisplayText(r, at("種別")), QString::fromUtf8(kinds[n % 3])) << r;
    }
    EXPECT_EQ(g.BackColorAlternate(), 0xFFC0C0);
    // A frozen count at or beyond the columns is not applied.
    grid.Groups().Item(key)->setFrozenCol(g.Cols());
    grid.GridRefresh(key, g, false, true, false);
    EXPECT_EQ(g.FrozenCols(), 3);
}

TEST_F(PropertyList, UsersDragResizeAndFreezeReachTheGroupAndItsFile) {
    load();
    w.showAndWait();
    auto group = grid.Groups().Item(key);

    // A cancelled before-event leaves grid and group as they were.
    const QMetaObject::Connection refuse = QObject::connect(&g, &FlexGrid::BeforeMoveColumn, [](int, int&, bool& c) { c = true; });
    const QString first = g.ColKey(1), second = g.ColKey(2);
    // The drop point lies 30 pixels right of the second header's middle, clearly in its right
    // half, which asks for a place behind that column.
    GridWindow::drag(w.header(), w.headerCenter(1), w.headerCenter(2) + QPoint(30, 0));
    EXPECT_EQ(g.ColKey(1), first);
    EXPECT_EQ(group->Columns().Item(1)->Key(), QStringLiteral("物件分類"));
    QObject::disconnect(refuse);

    // Dragging 物件名 behind the second column.
    GridWindow::drag(w.header(), w.headerCenter(1), w.headerCenter(2) + QPoint(30, 0));
    EXPECT_EQ(g.ColKey(2), first);
    EXPECT_EQ(g.ColKey(1), second);
    QStringList order;
    for (const auto& c : group->Columns())
        order << c->Key();
    // The group also holds columns that are not shown, so the check compares the two neighbours
    // with each other and not with their grid positions.
    EXPECT_EQ(order.indexOf(first), order.indexOf(second) + 1);

    // Resizing 賃料.
    const int rent = at("賃料");
    // The column must lie beyond the three frozen ones, so that scrolling can bring its header
    // edge into view for the drag.
    ASSERT_GT(rent, 3);
    g.setLeftCol(rent);
    GridWindow::drag(w.header(), w.headerEdge(rent), w.headerEdge(rent) + QPoint(25, 0));
    const int width = g.ColWidth(rent);
    // Widths are kept in twips while the mouse moves in pixels: 1300 twips are turned into pixels,
    // the 25 dragged are added and the sum is turned back.
    EXPECT_EQ(width, (1300 / TwipsPerPixel + 25) * TwipsPerPixel);
    EXPECT_EQ(group->Columns().Item(QStringLiteral("賃料"))->Width(), width);

    // Freezing one column less.
    g.setLeftCol(1);
    const QPoint line(g.frozenLineX(), 40);
    GridWindow::drag(w.cells(), line, QPoint(g.columnViewportPosition(1) + 10, 40));
    EXPECT_EQ(g.FrozenCols(), 1);
    EXPECT_EQ(group->FrozenCol(), 1);

    // The file is read below, so a failed save ends the test here.
    ASSERT_TRUE(grid.SaveFile(key, kBase, 2, QString(), false, true, false, true));
    const QString file = path(key);
    EXPECT_EQ(IniFile::readInt(file, kBase, u"FrozenCol"), 1);
    EXPECT_EQ(IniFile::readInt(file, kBase + QStringLiteral("-Width"), u"賃料"), width);
    // The Order section holds a position for each key, and the dragged column must come right
    // after the one it was dropped behind.
    EXPECT_EQ(IniFile::readInt(file, kBase + QStringLiteral("-Order"), second) + 1,
              IniFile::readInt(file, kBase + QStringLiteral("-Order"), first));
}

TEST_F(PropertyList, FindDialogFindsACellAndSelectsItsRow) {
    load();
    w.showAndWait();
    // The dialog is a shared instance that outlives this test's grid and window, so the test ends
    // by pressing its cancel button.
    dTextFind& find = dTextFind::instance();
    find.ShowDlg(&g, &w);
    auto* keyword = find.findChild<VbTextBox*>(QStringLiteral("txtKeyword"));
    auto* fields = find.findChild<VbComboBox*>(QStringLiteral("cmbFields"));
    auto* condition = find.findChild<VbComboBox*>(QStringLiteral("cmbCondition"));
    auto* next = find.findChild<QPushButton*>(QStringLiteral("pbNext"));
    ASSERT_TRUE(keyword && fields && condition && next);
    const int name = fields->findText(QStringLiteral("物件名"));
    ASSERT_GE(name, 0);
    // Setting the index from code is not a user's pick, for which Qt would send activated, so the
    // signal is sent by hand.
    fields->setListIndex(name);
    emit fields->activated(name);
    condition->setListIndex(1);  // 完全一致
    keyword->setText(QStringLiteral("テスト荘777"));
    next->click();
    // FindRow gives the expected row independently of the dialog. Grid rows count from 1 below the
    // caption and model rows from 0, hence row - 1 in the selection check.
    const int row = g.FindRow(QStringLiteral("テスト荘777"), 1, at("物件名"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(g.Row(), row);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(row - 1, {}));
    EXPECT_GE(row, g.TopRow());
    EXPECT_LE(row, g.BottomRow());
    EXPECT_TRUE(messages.isEmpty());
    // The caption row is never a match.
    condition->setListIndex(0);
    // This text stands in the caption row and in no property name, so finding nothing shows that
    // row 0 was skipped, and the recorded message confirms it.
    keyword->setText(QStringLiteral("物件名"));
    next->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("該当データはありません")});
    find.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
}

TEST_F(PropertyList, CheckColumnAddedToTheBoundListTicksRowsAndGoesWithTheNextQuery) {
    load();
    QStringList before;
    for (int c = 1; c < g.Cols(); ++c)
        before << g.ColKey(c);
    // The column is added at the end, given its key and then moved to position 1. The calls after
    // the move therefore address column 1.
    g.setCols(g.Cols() + 1);
    g.setColKey(g.Cols() - 1, QStringLiteral("選択"));
    g.setColPosition(g.Cols() - 1, 1);
    g.setTextMatrix(0, 1, QStringLiteral("選択"));
    g.setColDataType(1, FlexGrid::DTBoolean);
    g.setColWidth(1, 600);
    g.setColAlignment(1, 4);
    g.setEditable(2);
    w.showAndWait();

    QStringList after;
    // Reading starts at 2, behind the added column, so equal lists mean that the bound columns
    // moved one place and kept their order.
    for (int c = 2; c < g.Cols(); ++c)
        after << g.ColKey(c);
    EXPECT_EQ(after, before);
    EXPECT_EQ(g.Rows(), 1001);
    for (int r : {1, 2, 1000}) {
        EXPECT_EQ(g.CellChecked(r, 1), FlexGrid::Unchecked) << r;
        EXPECT_EQ(g.gridModel()->index(r - 1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }
    // Space ticks the current row's box; a typed letter opens no editor on it, and the
    // bound cells stay read only.
    g.setFocus();
    // The key acts on the current cell, so the box in row 2 is made current first; row 3 is
    // checked to show that no other box follows.
    g.Select(2, 1);
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(g.CellChecked(2, 1), FlexGrid::Checked);
    EXPECT_EQ(g.CellChecked(3, 1), FlexGrid::Unchecked);
    QTest::keyClick(&g, Qt::Key_A);
    // An open editor would be a visible child of the viewport, so it is enough that none of the
    // children is visible.
    for (const QWidget* editor : g.viewport()->findChildren<QWidget*>())
        EXPECT_FALSE(editor->isVisible()) << editor->metaObject()->className();
    EXPECT_FALSE(g.gridModel()->flags(g.gridModel()->index(1, at("物件名") - 1)) & Qt::ItemIsEditable);
    g.setCellChecked(3, 1, FlexGrid::Checked);
    EXPECT_EQ(g.CellChecked(3, 1), FlexGrid::Checked);
    // The box stands in the middle of the centred column, where a click ticks it.
    GridWindow::click(w.cells(), w.cellCenter(4, 1));
    EXPECT_EQ(g.CellChecked(4, 1), FlexGrid::Checked);
    GridWindow::click(w.cells(), w.cellCenter(4, 1));
    EXPECT_EQ(g.CellChecked(4, 1), FlexGrid::Unchecked);

    // The next query brings the layout's columns only.
    load();
    // With the added column gone, column 1 is a bound field again and has no box, not even in row
    // 2, which was ticked before.
    EXPECT_EQ(g.ColIndex(QStringLiteral("選択")), -1);
    EXPECT_EQ(g.CellChecked(2, 1), FlexGrid::NoCheckbox);
}

TEST_F(PropertyList, ANumberIsFoundInTheBoundListAsReadingRowByRowWould) {
    load();
    const int no = at("物件番号");
    // the list's own order (not the numbers') decides the row
    int expected = -1;
    // This plain reading of the cells is the reference that FindRow has to match, whatever way it
    // searches.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, no) == u"777") {
            expected = r;
            break;
        }
    ASSERT_GT(expected, 0);
    const int before = g.Row();
    // Searching must not move the current row, which is compared before and after.
    EXPECT_EQ(g.FindRow(QStringLiteral("777"), 1, no, true, true), expected);
    EXPECT_EQ(g.Row(), before);
    // numbers not listed, texts that only look like numbers, a start row past the first
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名) VALUES (5000,0,2,'後から')"));
    // Number 5000 was inserted after the query, so the list does not hold it. "0777" and "777 "
    // differ from the cell as texts. Starting behind the match finds nothing, as numbers are
    // unique, and starting at 0 passes the caption row and still finds it.
    const struct { const char* item; int start; int row; } cases[] = {
        {"5000", 1, -1}, {"0777", 1, -1}, {"777 ", 1, -1}, {"-1", 1, -1}, {"777", expected + 1, -1}, {"777", 0, expected}};
    for (const auto& c : cases)
        EXPECT_EQ(g.FindRow(QString::fromUtf8(c.item), c.start, no, true, true), c.row) << c.item << " " << c.start;
    // a row deleted meanwhile: as the row-by-row read sees it
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=777"));
    // Whether the deleted row can still be read is left open. The cell is read after the delete,
    // and FindRow must agree with what it shows.
    const bool stillRead = g.TextMatrix(expected, no) == u"777";
    EXPECT_EQ(g.FindRow(QStringLiteral("777"), 1, no, true, true), stillRead ? expected : -1);
    db.close();
}
