// A whole column's check boxes and values set in one step (FlexGrid::setColChecked)
// leave the grid exactly as setCellChecked and setTextMatrix on every row do: the same
// cells, check states, texts, what the view reads, and one notice for what the rows
// would have told one by one.
#include <QSignalSpy>

#include <functional>

#include "GridWindow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "support/TempAppFolder.h"

namespace {

const QString kSelect = QStringLiteral("選択");

// Two lists side by side on the same rows: one is marked row by row, the other by column.
struct CheckColumn : ::testing::Test {
    TempAppFolder folder;
    QString path;
    GridWindow byRow, byColumn;
    ldb::DataSource rowSource, columnSource;

    void SetUp() override {
        path = folder.path(QStringLiteral("list.mdb"));
        ldb::Database db = ldb::Engine::instance().createDatabase(path);
        db.createTable(ldb::TableDef{QStringLiteral("t"),
                                     {ldb::FieldDef{QStringLiteral("n"), ldb::FieldType::Long},
                                      ldb::FieldDef{QStringLiteral("氏名")}},
                                     {}});
        ldb::Transaction tx(db);
        for (int n = 1; n <= 300; ++n)
            db.execute(QStringLiteral("INSERT INTO t VALUES (%1, '客%1')").arg(n));
        tx.commit();
        db.close();
    }
    void TearDown() override {
        for (GridWindow* w : {&byRow, &byColumn})
            w->grid->setDataSource(nullptr);
        rowSource.close();
        columnSource.close();
    }

    // The list of the first `rows` rows, with the selection column in front as the
    // search window adds it (a Boolean column that shows ■ / □).
    static void list(FlexGrid& g, ldb::DataSource& source, const QString& path, int rows) {
        source.setDatabaseName(path);
        source.setRecordSource(QStringLiteral("SELECT * FROM t WHERE n<=%1 ORDER BY n").arg(rows));
        if (g.dataSource() != &source)
            g.setDataSource(&source);
        source.refresh();
        const int col = g.Cols();
        g.setCols(col + 1);
        g.setColKey(col, kSelect);
        g.setTextMatrix(0, col, kSelect);
        g.setColDataType(col, FlexGrid::DTBoolean);
        g.setColFormat(col, QStringLiteral("■;□"));
        g.setColPosition(col, 1);
    }
};

// Every cell as the owner and the view read it, a few rows past the end included (cells
// kept from a longer list).
void expectSameCells(FlexGrid& a, FlexGrid& b) {
    ASSERT_EQ(a.Rows(), b.Rows());
    ASSERT_EQ(a.Cols(), b.Cols());
    QAbstractItemModel* ma = a.model();
    QAbstractItemModel* mb = b.model();
    for (int r = 0; r < a.Rows() + 3; ++r)
        for (int c = 0; c < a.Cols(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 col %2").arg(r).arg(c).toStdString());
            EXPECT_EQ(a.TextMatrix(r, c), b.TextMatrix(r, c));
            EXPECT_EQ(a.DisplayText(r, c), b.DisplayText(r, c));
            EXPECT_EQ(a.CellChecked(r, c), b.CellChecked(r, c));
            EXPECT_EQ(a.CellBackColor(r, c), b.CellBackColor(r, c));
            EXPECT_EQ(a.CellData(r, c), b.CellData(r, c));
            const FlexGridModel::Cell* ca = a.gridModel()->findCell(r, c);
            const FlexGridModel::Cell* cb = b.gridModel()->findCell(r, c);
            ASSERT_EQ(ca == nullptr, cb == nullptr);
            if (ca) {
                EXPECT_EQ(ca->checked, cb->checked);
                EXPECT_EQ(ca->backColor, cb->backColor);
                EXPECT_EQ(ca->picture.isNull(), cb->picture.isNull());
            }
            if (r >= 1 && r < a.Rows() && c >= 1) {
                const QModelIndex ia = ma->index(r - 1, c - 1), ib = mb->index(r - 1, c - 1);
                for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::CheckStateRole), int(Qt::TextAlignmentRole)})
                    EXPECT_EQ(ma->data(ia, role), mb->data(ib, role)) << "role " << role;
                EXPECT_EQ(ma->flags(ia), mb->flags(ib));
            }
        }
    for (int r = 1; r < a.Rows(); ++r)
        EXPECT_EQ(ma->headerData(r - 1, Qt::Vertical), mb->headerData(r - 1, Qt::Vertical));
}

// The cells a list of dataChanged notices covers, and the header sections told.
struct Told {
    QSet<std::pair<int, int>> cells;
    QSet<std::pair<int, int>> headers;  // (orientation, section)
    int notices = 0;
};
Told told(const QSignalSpy& cells, const QSignalSpy& headers) {
    Told t;
    for (const QList<QVariant>& n : cells) {
        const QModelIndex tl = n.at(0).toModelIndex(), br = n.at(1).toModelIndex();
        for (int r = tl.row(); r <= br.row(); ++r)
            for (int c = tl.column(); c <= br.column(); ++c)
                t.cells.insert({r, c});
        ++t.notices;
    }
    for (const QList<QVariant>& n : headers) {
        for (int s = n.at(1).toInt(); s <= n.at(2).toInt(); ++s)
            t.headers.insert({n.at(0).toInt(), s});
        ++t.notices;
    }
    return t;
}

// The notices in order, as (first row, first column, last row, last column) and
// (orientation, first, last).
QList<QList<int>> notices(const QSignalSpy& cells, const QSignalSpy& headers) {
    QList<QList<int>> out;
    for (const QList<QVariant>& n : cells) {
        const QModelIndex tl = n.at(0).toModelIndex(), br = n.at(1).toModelIndex();
        out.append({tl.row(), tl.column(), br.row(), br.column()});
    }
    for (const QList<QVariant>& n : headers)
        out.append({n.at(0).toInt(), n.at(1).toInt(), n.at(2).toInt()});
    return out;
}

} // namespace

TEST_F(CheckColumn, AWholeColumnSetAtOnceEqualsSettingEveryRow) {
    // One step of a case: marks every row of the column (state, text), or another change.
    struct Step {
        enum What { Column, TickRow, Colour, Requery } what;
        int state = FlexGrid::Checked;
        QString text;
        int row = 0;  // TickRow, Colour; Requery: the list's rows
    };
    const auto all = [](int state, const char* text) { return Step{Step::Column, state, QString::fromUtf8(text)}; };
    const Step mark = all(FlexGrid::Checked, "-1"), unmark = all(FlexGrid::Unchecked, "0");
    struct Case {
        const char* what;
        int rows;            // data rows of the list
        bool suspended;      // drawing held around every step (Redraw 0 … 1), as the window marks
        int col;             // 1: the selection column; 0: the fixed column; 2: a bound column
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"mark every row", 300, true, 1, {mark}},
        {"mark, then unmark", 300, true, 1, {mark, unmark}},
        {"told one by one while drawing", 40, false, 1, {mark, unmark}},
        {"one row", 1, false, 1, {mark}},
        {"no rows", 0, false, 1, {mark, unmark}},
        {"cells with their own attributes keep them", 25, true, 1,
         {Step{Step::Colour, 0, {}, 4}, Step{Step::TickRow, FlexGrid::TSGrayed, QStringLiteral("x"), 7}, unmark,
          Step{Step::Colour, 0, {}, 9}, mark}},
        {"a row ticked between", 25, false, 1, {mark, Step{Step::TickRow, FlexGrid::Unchecked, QStringLiteral("0"), 3}, mark}},
        {"an empty text past the end leaves the texts as they are", 30, true, 1, {all(FlexGrid::Checked, ""), mark}},
        {"out-of-range states as setCellChecked takes them", 10, false, 1, {all(9, "1"), all(-4, "")}},
        {"a longer list, then a shorter one", 20, true, 1,
         {mark, Step{Step::Requery, 0, {}, 60}, unmark, Step{Step::Requery, 0, {}, 12}, mark}},
        {"the fixed column", 15, false, 0, {mark, unmark}},
        {"the fixed column, suspended", 15, true, 0, {mark}},
        {"a bound column", 15, false, 2, {mark, unmark}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FlexGrid& a = *byRow.grid;
        FlexGrid& b = *byColumn.grid;
        list(a, rowSource, path, k.rows);
        list(b, columnSource, path, k.rows);
        expectSameCells(a, b);
        for (std::size_t i = 0; i < k.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = k.steps[i];
            QSignalSpy cellsA(a.model(), &QAbstractItemModel::dataChanged), headersA(a.model(), &QAbstractItemModel::headerDataChanged);
            QSignalSpy cellsB(b.model(), &QAbstractItemModel::dataChanged), headersB(b.model(), &QAbstractItemModel::headerDataChanged);
            const auto both = [&](const std::function<void(FlexGrid&)>& f) {
                for (FlexGrid* g : {&a, &b}) {
                    if (k.suspended)
                        g->setRedraw(0);
                    f(*g);
                    if (k.suspended)
                        g->setRedraw(1);
                }
            };
            switch (s.what) {
            case Step::Column:
                if (k.suspended)
                    a.setRedraw(0);
                for (int r = 1; r < a.Rows(); ++r) {
                    a.setCellChecked(r, k.col, s.state);
                    a.setTextMatrix(r, k.col, s.text);
                }
                if (k.suspended)
                    a.setRedraw(1);
                if (k.suspended)
                    b.setRedraw(0);
                b.setColChecked(k.col, s.state, s.text);
                if (k.suspended)
                    b.setRedraw(1);
                break;
            case Step::TickRow:
                both([&](FlexGrid& g) {
                    g.setCellChecked(s.row, k.col, s.state);
                    g.setTextMatrix(s.row, k.col, s.text);
                });
                break;
            case Step::Colour:
                both([&](FlexGrid& g) { g.setCellBackColor(s.row, k.col, 0xC0FFC0); });
                break;
            case Step::Requery:
                list(a, rowSource, path, s.row);
                list(b, columnSource, path, s.row);
                break;
            }
            expectSameCells(a, b);
            if (s.what == Step::Requery)
                continue;
            const Told ta = told(cellsA, headersA), tb = told(cellsB, headersB);
            EXPECT_EQ(ta.cells, tb.cells);
            EXPECT_EQ(ta.headers, tb.headers);
            if (k.suspended || s.what != Step::Column) {
                // the very same notices
                EXPECT_EQ(notices(cellsA, headersA), notices(cellsB, headersB));
            } else {
                EXPECT_EQ(tb.notices, a.Rows() > 1 ? 1 : 0);  // one for the column, not two a row
            }
        }
    }
}

TEST_F(CheckColumn, AFreeGridsColumnSetAtOnceEqualsSettingEveryRow) {
    // Column 2 by column (bulk) or row by row.
    const auto setColumn = [](FlexGrid& g, bool bulk, int state, const QString& text) {
        if (bulk)
            return g.setColChecked(2, state, text);
        for (int r = 1; r < g.Rows(); ++r) {
            g.setCellChecked(r, 2, state);
            g.setTextMatrix(r, 2, text);
        }
    };
    // What happens to the list after its column was set: the same on both.
    struct Case {
        const char* what;
        int state;
        std::function<void(FlexGrid&, bool bulk)> then;
    };
    const Case cases[] = {
        {"tri-state", FlexGrid::TSChecked, {}},
        {"unchecked", FlexGrid::Unchecked, {}},
        {"no box", FlexGrid::NoCheckbox, {}},
        {"sorted", FlexGrid::Checked, [](FlexGrid& g, bool) { g.Sort(1, FlexGrid::SortDescending); }},
        {"more rows, then sorted: rows without a record move up", FlexGrid::Checked,
         [](FlexGrid& g, bool) {
             g.setRows(12);
             g.Sort(1, FlexGrid::SortAscending);
         }},
        {"a row moved", FlexGrid::Checked, [](FlexGrid& g, bool) { g.setRowPosition(2, 6); }},
        {"more rows, then a new row moved up", FlexGrid::Checked,
         [](FlexGrid& g, bool) {
             g.setRows(12);
             g.setRowPosition(10, 2);
         }},
        {"fewer rows, then more", FlexGrid::Checked,
         [](FlexGrid& g, bool) {
             g.setRows(5);
             g.setRows(12);
         }},
        {"one row changed", FlexGrid::Checked,
         [](FlexGrid& g, bool) {
             g.setCellChecked(3, 2, FlexGrid::Unchecked);
             g.setCellBackColor(4, 2, 0x00FFFF);
             g.setCellData(5, 2, 7);
         }},
        {"fewer rows, the column again, more rows", FlexGrid::Checked,
         [&](FlexGrid& g, bool bulk) {
             g.setRows(4);
             setColumn(g, bulk, FlexGrid::Unchecked, QStringLiteral("未"));
             g.setRows(9);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FlexGrid& a = *byRow.grid;
        FlexGrid& b = *byColumn.grid;
        byRow.fill(9, 4);
        byColumn.fill(9, 4);
        setColumn(a, false, k.state, QStringLiteral("済"));
        setColumn(b, true, k.state, QStringLiteral("済"));
        expectSameCells(a, b);
        if (k.then) {
            k.then(a, false);
            k.then(b, true);
            expectSameCells(a, b);
        }
        for (GridWindow* w : {&byRow, &byColumn})
            w->grid->setRows(1);
    }
    // past the last column: nothing, as row by row
    FlexGrid& a = *byRow.grid;
    FlexGrid& b = *byColumn.grid;
    byRow.fill(9, 4);
    byColumn.fill(9, 4);
    b.setColChecked(4, FlexGrid::Checked, QStringLiteral("x"));
    b.setColChecked(-1, FlexGrid::Checked, QStringLiteral("x"));
    expectSameCells(a, b);
}

// A bound Yes/No field shows a check box ticked by its value and no text; what the
// owner reads stays the field's value, and a click does not change the row. A format
// naming the two texts shows those instead.
// A Boolean column whose format names its true and false texts shows those texts and no
// check box, also where a cell was given a check state; without texts (no format, or ";")
// an unbound Boolean column of a bound list keeps its boxes.
TEST_F(CheckColumn, AFormatNamingTheTextsShowsThemWithoutABox) {
    const struct {
        const char* what;
        QString format;
        bool bound;
        bool texts;  // the marks show as ■ / □, no box
    } cases[] = {
        {"the selection column of a list", QStringLiteral("■;□"), true, true},
        {"other texts", QStringLiteral("○;×"), true, true},
        {"a free grid", QStringLiteral("■;□"), false, true},
        {"no format", QString(), true, false},
        {"a format naming no texts", QStringLiteral(";"), true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        GridWindow w;
        FlexGrid& g = *w.grid;
        ldb::DataSource source;
        if (k.bound) {
            list(g, source, path, 3);
        } else {
            w.fill(4, 3);
            g.setColDataType(1, FlexGrid::DTBoolean);
        }
        g.setColFormat(1, k.format);
        g.setCellChecked(1, 1, FlexGrid::Checked);
        g.setTextMatrix(1, 1, QStringLiteral("-1"));
        g.setTextMatrix(2, 1, QStringLiteral("0"));
        g.setCellChecked(3, 1, FlexGrid::Unchecked);
        g.setTextMatrix(3, 1, QStringLiteral("True"));
        w.showAndWait();
        QAbstractItemModel* m = g.model();
        const QString on = k.format.section(u';', 0, 0), off = k.format.section(u';', 1);
        const QString expected[] = {on, off, on};
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            const QModelIndex cell = m->index(r - 1, 0);
            if (k.texts) {
                EXPECT_EQ(m->data(cell, Qt::DisplayRole).toString(), expected[r - 1]);
                EXPECT_FALSE(m->data(cell, Qt::CheckStateRole).isValid());
                EXPECT_FALSE(g.gridModel()->placesCheckAtAlignment(1));
            } else if (k.bound) {
                EXPECT_TRUE(m->data(cell, Qt::CheckStateRole).isValid());
            }
        }
        g.setDataSource(nullptr);
        source.close();
    }
}

TEST(BoundYesNoColumn, ShowsACheckBoxAndKeepsTheFieldsValue) {
    TempAppFolder folder;
    const QString path = folder.path(QStringLiteral("list.mdb"));
    {
        ldb::Database db = ldb::Engine::instance().createDatabase(path);
        db.createTable(ldb::TableDef{QStringLiteral("顧客"),
                                     {ldb::FieldDef{QStringLiteral("顧客No"), ldb::FieldType::Long},
                                      ldb::FieldDef{QStringLiteral("Email送信"), ldb::FieldType::Boolean},
                                      ldb::FieldDef{QStringLiteral("Email送信2"), ldb::FieldType::Boolean}},
                                     {}});
        db.execute(QStringLiteral("INSERT INTO 顧客 VALUES (1, -1, 0)"));
        db.close();
    }
    struct Case {
        const char* what;
        int editable;
        QString format;    // of Email送信2
    };
    const Case cases[] = {
        {"a list", 0, {}},
        {"an editable list", 2, {}},
        {"texts named by the format", 0, QStringLiteral("■;□")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GridWindow w;
        ldb::DataSource source;
        source.setDatabaseName(path);
        source.setRecordSource(QStringLiteral("SELECT * FROM 顧客"));
        FlexGrid& g = *w.grid;
        g.setEditable(k.editable);
        g.setDataSource(&source);
        source.refresh();
        const int on = g.ColIndex(QStringLiteral("Email送信")), off = g.ColIndex(QStringLiteral("Email送信2"));
        ASSERT_GT(on, 0);
        ASSERT_GT(off, 0);
        if (!k.format.isEmpty())
            g.setColFormat(off, k.format);
        w.showAndWait();
        QAbstractItemModel* m = g.model();
        const QModelIndex onCell = m->index(0, on - 1), offCell = m->index(0, off - 1);
        EXPECT_EQ(g.TextMatrix(1, on), QStringLiteral("True"));
        EXPECT_EQ(g.TextMatrix(1, off), QStringLiteral("False"));
        EXPECT_EQ(m->data(onCell, Qt::DisplayRole).toString(), QString());
        EXPECT_EQ(m->data(onCell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        if (k.format.isEmpty()) {
            EXPECT_EQ(m->data(offCell, Qt::DisplayRole).toString(), QString());
            EXPECT_EQ(m->data(offCell, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        } else {
            EXPECT_EQ(m->data(offCell, Qt::DisplayRole).toString(), QStringLiteral("□"));
        }
        // A click on the box, then Space: the same row, the same ticks.
        GridWindow::click(w.cells(), w.cellCenter(1, on));
        QTest::keyClick(w.cells(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(g.TextMatrix(1, on), QStringLiteral("True"));
        EXPECT_EQ(m->data(onCell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        g.setDataSource(nullptr);
        source.close();
    }
}
