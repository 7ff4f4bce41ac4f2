// The column layout files of the non-property lists, row heights, row moves of
// ordering lists and the list cursor (mVSFlex).
#include <QDir>
#include <QFile>

#include "GridWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/TableDef.h"
#include "platform/db/Workspace.h"
#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace {

// Gives a test its own folder, window and grid, with helpers that write layout files and read them
// back. The folder is declared first so that it outlives the window, and w comes before g, which
// is a reference into it.
struct ColumnLayout : ::testing::Test {
    TempAppFolder folder;
    GridWindow w;
    FlexGrid& g = *w.grid;

    // The layout file's name begins with the user name, so the name set here leads savers and
    // readers to staff01SysColC.ini. The system folder has to exist before write() can create a
    // file in it.
    ColumnLayout() {
        AppEnv::setUserName(QStringLiteral("staff01"));
        QDir().mkpath(folder.path(QStringLiteral("system")));
    }
    // User name and ini cache are static and shared by the whole test process; left as they are,
    // the next test would inherit them.
    ~ColumnLayout() override {
        AppEnv::setUserName(QString());
        IniFile::clearCache();
    }
    QString file(const char* name = "staff01SysColC.ini") const { return folder.path(QStringLiteral("system\\") + QString::fromUtf8(name)); }
    // Replaces the whole file, encoded as CP932. ASSERT_TRUE in a helper returns from the helper
    // alone, so after a failed open the test still goes on.
    void write(const QString& text, const char* name = "staff01SysColC.ini") {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp932(text));
        f.close();
        // Drops the cached copy of the earlier content, which lines() and the layout readers could
        // otherwise be given.
        IniFile::forget(file(name));
    }
    QStringList lines(const QString& section, const char* name = "staff01SysColC.ini") const {
        return IniFile::sectionLines(file(name), section);
    }
    // Columns keyed as given, captioned as given (the key when no caption).
    void columns(const QStringList& keys, const QStringList& captions = {}, int rows = 2) {
        // Cutting back to column 0 first drops the old columns with their alignments, so a case
        // starts from the defaults: a column aligned 7 before is at 9 again after this call.
        g.setCols(1);
        g.setCols(int(keys.size()) + 1);
        g.setRows(rows + 1);
        for (int c = 1; c <= keys.size(); ++c) {
            g.setColKey(c, keys[c - 1]);
            g.setTextMatrix(0, c, captions.isEmpty() ? keys[c - 1] : captions[c - 1]);
            g.setColWidth(c, 1000 + 100 * c);
        }
    }
    QStringList keys() const {
        QStringList out;
        for (int c = 1; c < g.Cols(); ++c)
            out << g.ColKey(c);
        return out;
    }
};

} // namespace

// Column 3 has the key フリー1 but the caption 趣味. SaveColumnLayout goes by the caption and drops the
// column; SaveGridLayout goes by the key and writes フリー1=3 with the width 1300.
TEST_F(ColumnLayout, SaversKeyByHeaderTextOrByKeyAndWriteEachSectionWhole) {
    columns({"顧客番号", "氏名", "フリー1"}, {"顧客番号", "氏名", "趣味"});
    g.setRowHeight(-1, 300);
    g.setFrozenCols(1);
    ASSERT_TRUE(mVSFlex::SaveColumnLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), false));
    // The header 趣味 is no column's key: nothing for that column.
    EXPECT_EQ(lines(QStringLiteral("Cust")), (QStringList{"顧客番号=1", "氏名=2", "RowHeight=300", "FrozenCol=1"}));
    EXPECT_EQ(lines(QStringLiteral("CustWidth")), (QStringList{"顧客番号=1100", "氏名=1200"}));

    // Both the file and its cached copy must go, or lines of the first saver could pass for those
    // of the second.
    QFile::remove(file());
    IniFile::forget(file());
    ASSERT_TRUE(mVSFlex::SaveGridLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), false));
    EXPECT_EQ(lines(QStringLiteral("Cust")), (QStringList{"顧客番号=1", "氏名=2", "フリー1=3", "RowHeight=300", "FrozenCol=1"}));
    EXPECT_EQ(lines(QStringLiteral("CustWidth")), (QStringList{"顧客番号=1100", "氏名=1200", "フリー1=1300"}));
    EXPECT_TRUE(QFile(file()).open(QIODevice::ReadOnly));

    // No data rows: no RowHeight; the extra-column flag without frozen columns gives -1.
    columns({"顧客番号"}, {}, 0);
    g.setFrozenCols(0);
    mVSFlex::SaveGridLayout(QStringLiteral("Send"), g, QStringLiteral("C"), true);
    EXPECT_EQ(lines(QStringLiteral("Send")), (QStringList{"顧客番号=1", "FrozenCol=-1"}));
    // Other sections' lines stay.
    EXPECT_EQ(lines(QStringLiteral("CustWidth")).size(), 3);

    // A file that cannot be written answers false and keeps the old layout.
    QFile(file()).setPermissions(QFileDevice::ReadOwner);
    // WriteOnly truncates, so where this probe succeeds the file is left empty; the checks
    // therefore run only when it failed.
    const bool writable = QFile(file()).open(QIODevice::WriteOnly);  // root may write anyway
    if (!writable) {
        EXPECT_FALSE(mVSFlex::SaveGridLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), false));
        EXPECT_EQ(lines(QStringLiteral("CustWidth")).size(), 3);
    }
    QFile(file()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ColumnLayout, ReadingPlacesStoredPositionsInAscendingOrder) {
    // In the first case b goes to 1, c to 2 and a to 3, which leaves d at 4. A column that gets
    // its place takes the stored width, or 1000 where that is 0 or missing; the others keep their
    // own, like d with 1400. With a=2 and b=2, b alone counts as placed: it gets 1000, while a
    // ends at 1 with its 1100.
    const struct {
        const char* what;
        const char* stored;
        QStringList keys;
        QList<int> widths;  // by the resulting positions
    } cases[] = {
        {"each column to its place", "a=3\nb=1\nc=2\n[CustWidth]\na=900\nb=0\nc=-50\n", {"b", "c", "a", "d"}, {1000, -50, 900, 1400}},
        {"0, negative and beyond the last keep their place", "a=0\nb=-2\nc=9\nd=1\n", {"d", "a", "b", "c"}, {1000, 1100, 1200, 1300}},
        {"two columns on one position: the later wins", "a=2\nb=2\n", {"a", "b", "c", "d"}, {1100, 1000, 1300, 1400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("[Cust]\n") + QString::fromUtf8(c.stored));
        columns({"a", "b", "c", "d"});
        // The two flags say whether the columns are applied and whether the shared default file is
        // read instead of the user's.
        mVSFlex::ReadColumnLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), true, false);
        EXPECT_EQ(keys(), c.keys);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(g.ColWidth(p), c.widths[p - 1]) << p;
    }
}

// The row height is applied whether or not the columns are; order, frozen columns and alignments
// depend on the first flag. An alignment is stored under the column's key with Align appended,
// here aAlign=7.
TEST_F(ColumnLayout, ReadingHeightsFrozenColumnsAndAlignments) {
    write(QStringLiteral("[Cust]\na=1\nb=2\naAlign=7\nRowHeight=420\nFrozenCol=1\n"
                         "[Tou0]\na=1\nb=2\nbAlign=4\n"));
    columns({"a", "b"});
    mVSFlex::ReadColumnLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), false, false);
    EXPECT_EQ(g.RowHeight(1), 420);
    EXPECT_EQ(g.RowHeight(0), 225);
    EXPECT_EQ(g.FrozenCols(), 0);  // columns not applied
    EXPECT_EQ(g.ColAlignment(1), 9);

    mVSFlex::ReadColumnLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), true, false);
    EXPECT_EQ(g.FrozenCols(), 1);
    EXPECT_EQ(g.ColAlignment(1), 7);
    EXPECT_EQ(g.FixedAlignment(1), 7);
    // bAlign stands in [Tou0] alone, so under [Cust] column b stays at the general alignment 9.
    EXPECT_EQ(g.ColAlignment(2), 9);

    // No data rows: positions and widths, but no alignments.
    columns({"b", "a"}, {}, 0);
    mVSFlex::ReadColumnLayout(QStringLiteral("Cust"), g, QStringLiteral("C"), true, false);
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(g.ColAlignment(1), 9);
    EXPECT_EQ(g.ColWidth(1), 1000);
    // Missing file, section, or heights: 225.
    columns({"a"});
    mVSFlex::ReadColumnLayout(QStringLiteral("Gyosya"), g, QStringLiteral("G"), true, false);
    EXPECT_EQ(g.RowHeight(1), 225);

    // The shared default file instead of the user's.
    QFile::copy(file(), file("SysCol.ini"));
    columns({"b", "a"});
    // No user file was written for T0, so the order and the alignment 4 can come only from
    // SysCol.ini, the copy made above.
    mVSFlex::ReadColumnLayout(QStringLiteral("Tou0"), g, QStringLiteral("T0"), true, true);
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(g.ColAlignment(2), 4);
}

// The column keys match the fields of the recordset. Under Schedul z moves to 1 and x to 3, giving
// z, y, x, and with no RowHeight stored both the row and the header come out at 300. Under Rule
// y=4 lies beyond the three columns and is passed over, the stored 510 is used and the header
// stays at 225.
TEST_F(ColumnLayout, RecordsetLayoutUsesTheFieldsAndTheScheduleMinimum) {
    const QString dbPath = folder.path(QStringLiteral("list.mdb"));
    ldb::Database db = ldb::Engine::instance().createDatabase(dbPath);
    db.createTable(ldb::TableDef{QStringLiteral("t"),
                                 {ldb::FieldDef{QStringLiteral("x"), ldb::FieldType::Long}, ldb::FieldDef{QStringLiteral("y")},
                                  ldb::FieldDef{QStringLiteral("z")}},
                                 {}});
    db.execute(QStringLiteral("INSERT INTO t VALUES (1, 'a', 'b')"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM t"), ldb::RecordsetKind::Snapshot);
    write(QStringLiteral("[Schedul]\nz=1\nx=3\nzAlign=7\nFrozenCol=2\n[Rule]\nRowHeight=510\ny=4\n[ScheduleWidth]\n"));
    struct Case { const char* section; int height; int header; QStringList order; };
    const Case cases[] = {{"Schedul", 300, 300, {"z", "y", "x"}}, {"Rule", 510, 225, {"x", "y", "z"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        columns({"x", "y", "z"});
        phHtml::ReadRecordsetLayout(QString::fromUtf8(c.section), g, rs, QStringLiteral("C"), false);
        EXPECT_EQ(keys(), c.order);
        EXPECT_EQ(g.RowHeight(1), c.height);
        EXPECT_EQ(g.RowHeight(0), c.header);
        EXPECT_EQ(g.ColWidth(0), 405);
    }
    rs.close();
    db.close();
}

// SaveStationColumnAlign is also told two captions, 路線 and 最寄駅. The columns under them are written
// for Bukken, as 沿線Align and 駅名Align, and left out for List, where 賃料 alone remains.
TEST_F(ColumnLayout, AlignmentSaversAndTheSortSwitch) {
    columns({"沿線", "駅名", "賃料"}, {"路線", "最寄駅", "賃料"});
    g.setColAlignment(1, 1);
    g.setColAlignment(2, 4);
    g.setColAlignment(3, 7);
    mVSFlex::SaveColumnAlign(QStringLiteral("Cust"), g, QStringLiteral("C"));
    EXPECT_EQ(lines(QStringLiteral("Cust")), (QStringList{"沿線Align=1", "駅名Align=4", "賃料Align=7"}));
    mVSFlex::SaveStationColumnAlign(QStringLiteral("Bukken"), g, QStringLiteral("C"), QStringLiteral("路線"), QStringLiteral("最寄駅"));
    EXPECT_EQ(lines(QStringLiteral("Bukken")), (QStringList{"沿線Align=1", "駅名Align=4", "賃料Align=7"}));
    mVSFlex::SaveStationColumnAlign(QStringLiteral("List"), g, QStringLiteral("C"), QStringLiteral("路線"), QStringLiteral("最寄駅"));
    EXPECT_EQ(lines(QStringLiteral("List")), (QStringList{"賃料Align=7"}));

    // The switch goes to another file, staff01SysEnv.ini, as 1 or 0. Taking true first shows that
    // a stored 1 is overwritten.
    for (bool on : {true, false}) {
        mVSFlex::SaveSortCursorPos(on);
        EXPECT_EQ(IniFile::readString(file("staff01SysEnv.ini"), u"Option", u"SortCursorPos"), on ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Row 2 is made taller than its neighbours and lends its 480 to the other data rows. The header
// keeps its 330 throughout, and the two functions leave Redraw at different values: 1 after
// CopyRowHeight, 2 after SetAllRowHeights.
TEST_F(ColumnLayout, RowHeightsFollowOneRowOrAGivenHeight) {
    columns({"a"}, {}, 4);
    g.setRowHeight(0, 330);
    g.setRowHeight(-1, 240);
    g.setRowHeight(2, 480);
    mVSFlex::CopyRowHeight(2, g);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g.RowHeight(r), 480) << r;
    EXPECT_EQ(g.RowHeight(0), 330);
    EXPECT_EQ(g.Redraw(), 1);
    // Row -1 names no row to copy from, and the heights stay as they were.
    mVSFlex::CopyRowHeight(-1, g);
    EXPECT_EQ(g.RowHeight(3), 480);
    mVSFlex::SetAllRowHeights(g, 300);
    EXPECT_EQ(g.RowHeight(4), 300);
    EXPECT_EQ(g.Redraw(), 2);
    g.setRowHeight(1, 600);
    mVSFlex::SetAllRowHeights(g, 0);  // the height of row 1
    EXPECT_EQ(g.RowHeight(3), 600);
    EXPECT_EQ(g.RowHeight(0), 330);
}

// The stop row is the last one still exchanged with its neighbour, not the row where the move
// ends. Row 3 up with stop 2 exchanges 3 with 2 and then 2 with 1, so k3 ends in row 1; row 2 down
// with stop 4 ends in row 5.
TEST_F(ColumnLayout, RowMovesKeepOrdersByPositionAndMarkTheItems) {
    const struct {
        const char* what;
        bool up;
        int row, stop;
        QStringList keys;       // by row after the move
        QList<int> changed;     // items (by key number) marked changed
    } cases[] = {
        {"third to the top", true, 3, 2, {"k3", "k1", "k2", "k4", "k5"}, {1, 2, 3}},
        {"third one up", true, 3, 3, {"k1", "k3", "k2", "k4", "k5"}, {2, 3}},
        {"row 1 up: nothing", true, 1, 1, {"k1", "k2", "k3", "k4", "k5"}, {}},
        {"second to the bottom", false, 2, 4, {"k1", "k3", "k4", "k5", "k2"}, {2, 3, 4, 5}},
        {"last row down: nothing", false, 5, 5, {"k1", "k2", "k3", "k4", "k5"}, {}},
        {"stop row 1 never passes the top", true, 2, 1, {"k2", "k1", "k3", "k4", "k5"}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cGroupItems items;
        columns({"Name", "Order", "Key"}, {}, 5);
        for (int r = 1; r <= 5; ++r) {
            const QString key = QStringLiteral("k%1").arg(r);
            const auto item = items.Add(key, QStringLiteral("項目%1").arg(r));
            item->setOrder(r * 10);
            g.setTextMatrix(r, 1, item->Name());
            g.setTextMatrix(r, 2, QString::number(r * 10));
            g.setTextMatrix(r, 3, key);
        }
        if (c.up)
            mVSFlex::MoveRowUp(items, g, c.row, c.stop);
        else
            mVSFlex::MoveRowDown(items, g, c.row, c.stop);
        EXPECT_EQ(g.Redraw(), 1);
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(g.TextMatrix(r, 3), c.keys[r - 1]) << r;
            EXPECT_EQ(g.TextMatrix(r, 2), QString::number(r * 10)) << r;  // orders stay by position
            const auto item = items.Item(c.keys[r - 1]);
            // The digits of the key give the row the item started in, k3 to 3, and from that its
            // old order, 30.
            const int number = c.keys[r - 1].mid(1).toInt();
            if (c.changed.contains(number)) {
                EXPECT_EQ(item->Order(), r * 10) << c.keys[r - 1].toStdString();
                // The lowest bit of Action is the change mark; items outside the move must still
                // have 0.
                EXPECT_EQ(item->Action() & 1, 1);
            } else {
                EXPECT_EQ(item->Order(), number * 10);
                EXPECT_EQ(item->Action(), 0);
            }
        }
    }
    // A key missing from the collection reaches the caller; drawing is resumed.
    cGroupItems empty;
    columns({"Order", "Key"}, {}, 2);
    g.setTextMatrix(1, 2, QStringLiteral("x"));
    g.setTextMatrix(2, 2, QStringLiteral("y"));
    EXPECT_THROW(mVSFlex::MoveRowUp(empty, g, 2, 2), VbError);
    EXPECT_EQ(g.Redraw(), 1);
}

// Row r shows the number 500 + r. Mode 0 stores where the cursor stands, modes 1 and 2 take a
// number from the text passed in. The position is stored first and restored once the rows are
// rebuilt.
TEST_F(ColumnLayout, ListCursorAcrossARequery) {
    w.showAndWait();
    auto fill = [&](int rows) {
        columns({"顧客番号", "氏名"}, {}, rows);
        g.setRowHeight(-1, 300);
        for (int r = 1; r <= rows; ++r)
            g.setTextMatrix(r, 1, QString::number(500 + r));
    };
    const QString key = QStringLiteral("顧客番号");
    mVSFlex::GridCursorPos pos;

    fill(50);
    g.setTopRow(20);
    g.Select(25, 1);
    mVSFlex::StoreCursorPos(g, pos, key, QString(), 0);
    EXPECT_EQ(pos.Row, 25);
    EXPECT_EQ(pos.TopRow, 20);
    EXPECT_EQ(pos.KeyValue, 525);
    fill(10);
    mVSFlex::RestoreCursorPos(g, pos, key, 0);
    EXPECT_EQ(g.Row(), 10);

    // Mode 1: the record's number from the key text; its row at the top.
    mVSFlex::StoreCursorPos(g, pos, key, QStringLiteral("530号"), 1);
    EXPECT_EQ(pos.KeyValue, 530);
    EXPECT_EQ(pos.Row, 1);
    fill(50);
    mVSFlex::RestoreCursorPos(g, pos, key, 1);
    // 530 is found in row 530 - 500 = 30, although the stored Row is 1.
    EXPECT_EQ(g.Row(), 30);
    EXPECT_EQ(g.TopRow(), 30);
    // A number no longer listed: row 1.
    mVSFlex::StoreCursorPos(g, pos, key, QStringLiteral("9999"), 2);
    mVSFlex::RestoreCursorPos(g, pos, key, 2);
    EXPECT_EQ(g.Row(), 1);

    // Mode 0 on an empty list keeps KeyValue; restoring selects nothing and keeps TopRow.
    pos.KeyValue = 77;
    fill(0);
    mVSFlex::StoreCursorPos(g, pos, key, QString(), 0);
    EXPECT_EQ(pos.KeyValue, 77);
    mVSFlex::RestoreCursorPos(g, pos, key, 0);
    EXPECT_TRUE(g.selectionModel()->selectedIndexes().isEmpty());
}
