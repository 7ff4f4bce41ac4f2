// The keys of a list grid where Qt's item views differ: a typed letter or digit, or text
// the input method commits, moves no row; Ctrl+A and Shift select a range only where the
// grid allows one; no plain view standing for a grid opens an editor by itself.
#include <QInputMethodEvent>
#include <QSignalSpy>

#include "GridWindow.h"
#include "ui/ChoiceView.h"
#include "ui/grid/GridViews.h"

namespace {

const QStringList kNames{QStringLiteral("青葉"), QStringLiteral("banana"), QStringLiteral("cherry"), QStringLiteral("7番"),
                         QStringLiteral("かえで")};

// An editor shows over a cell (a view keeps its editors in its viewport).
bool editorOpen(const QAbstractItemView* v) {
    for (const QWidget* e : v->viewport()->findChildren<QWidget*>())
        if (e->isVisible())
            return true;
    return false;
}

void commitText(QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

// One view standing for a grid, filled with kNames in its first column, its first row current.
struct View {
    const char* name;
    std::function<QAbstractItemView*(QWidget*)> make;
};

QTableWidget* namesTable(QTableWidget* t) {
    t->setColumnCount(2);
    t->setRowCount(int(kNames.size()));
    for (int r = 0; r < kNames.size(); ++r)
        t->setItem(r, 0, new QTableWidgetItem(kNames[r]));
    t->setCurrentCell(0, 0);
    return t;
}

FlexGrid* namesGrid(QWidget* parent, FlexGrid::SelectionModeCode selectionMode) {
    auto* g = new FlexGrid(QStringLiteral("VSFlexGrid1"), parent);
    g->setCols(3);
    g->setRows(int(kNames.size()) + 1);
    for (int r = 0; r < kNames.size(); ++r)
        g->setTextMatrix(r + 1, 1, kNames[r]);
    g->setSelectionMode(selectionMode);
    g->setRow(1);
    g->setCol(1);
    return g;
}

const std::vector<View>& views() {
    static const std::vector<View> all = {
        {"FlexGrid free", [](QWidget* p) { return namesGrid(p, FlexGrid::SelFree); }},
        {"FlexGrid rows", [](QWidget* p) { return namesGrid(p, FlexGrid::SelByRow); }},
        {"FlexGrid list box", [](QWidget* p) { return namesGrid(p, FlexGrid::SelListBox); }},
        {"GridTable", [](QWidget* p) { return namesTable(new GridTable(p)); }},
        {"ChoiceTable", [](QWidget* p) { return namesTable(new ChoiceTable(p)); }},
        {"GridList", [](QWidget* p) {
             auto* l = new GridList(p);
             l->addItems(kNames);
             l->setCurrentRow(0);
             return l; }},
    };
    return all;
}

struct Shown {
    QWidget window;
    QAbstractItemView* view;
    explicit Shown(const View& v) : view(v.make(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->setFocus();
        QApplication::processEvents();
    }
    int row() const { return view->currentIndex().row(); }
};

TEST(GridKeysTest, TypedTextMovesNoRow) {
    const struct {
        const char* what;
        std::function<void(QWidget*)> type;
    } typings[] = {
        {"letter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_C); }},
        {"letters", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("ban")); }},
        {"digit", [](QWidget* w) { QTest::keyClick(w, Qt::Key_7); }},
        {"committed kana", [](QWidget* w) { commitText(w, QStringLiteral("か")); }},
    };
    for (const View& v : views()) {
        for (const auto& t : typings) {
            SCOPED_TRACE(std::string(v.name) + " / " + t.what);
            Shown s(v);
            ASSERT_EQ(s.row(), 0);
            t.type(s.view);
            EXPECT_EQ(s.row(), 0);
            EXPECT_FALSE(editorOpen(s.view));
        }
    }
}

// A typed letter is no choice of the grid: no CellChosen, no RowChosen.
TEST(GridKeysTest, ATypedLetterChoosesNothing) {
    Shown s(views()[1]);
    auto* g = static_cast<FlexGrid*>(s.view);
    QSignalSpy rows(g, &FlexGrid::RowChosen), cells(g, &FlexGrid::CellChosen);
    QTest::keyClick(g, Qt::Key_C);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(cells.count(), 0);
    QTest::keyClick(g, Qt::Key_Down);  // the keys still move and choose
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(rows.count(), 1);
}

// Shift+Down and a Shift click select a range only while the grid allows one; Ctrl+A selects
// nothing either way (the grid has no select-all key).
TEST(GridKeysTest, RangesOnlyWhereTheGridAllowsThem) {
    const struct {
        const char* what;
        std::function<void(GridWindow&)> act;
    } ways[] = {
        {"ctrl+a", [](GridWindow& w) { QTest::keyClick(w.grid, Qt::Key_A, Qt::ControlModifier); }},
        {"shift+down", [](GridWindow& w) {
             QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier); }},
        {"shift click", [](GridWindow& w) {
             GridWindow::mouse(w.cells(), QEvent::MouseButtonPress, w.cellCenter(4, 1), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
             GridWindow::mouse(w.cells(), QEvent::MouseButtonRelease, w.cellCenter(4, 1), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
             QApplication::processEvents(); }},
    };
    for (const bool allow : {true, false}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (allow ? " allowed" : " one at a time"));
            GridWindow w;
            w.fill(6, 3);
            w.grid->setSelectionMode(FlexGrid::SelByRow);
            w.grid->setAllowSelection(allow);
            w.showAndWait();
            w.grid->setFocus();
            w.grid->Select(1, 1);
            way.act(w);
            if (allow && std::string(way.what) != "ctrl+a")
                EXPECT_GT(w.grid->SelectedRows().size(), 1);
            else
                EXPECT_EQ(w.grid->SelectedRows().size(), 1);
        }
    }
    // Code still selects a range.
    GridWindow w;
    w.fill(6, 3);
    w.grid->setSelectionMode(FlexGrid::SelByRow);
    w.grid->setAllowSelection(false);
    w.grid->Select(1, 1, 3, 2);
    EXPECT_EQ(w.grid->SelectedRows(), (QList<int>{1, 2, 3}));
}

// A plain table standing for a grid opens no editor: a double click, F2 and a typed key
// leave its cells as they are.
TEST(GridKeysTest, AGridTableOpensNoEditor) {
    for (const View& v : views()) {
        SCOPED_TRACE(v.name);
        Shown s(v);
        auto* t = qobject_cast<QTableWidget*>(s.view);
        if (t == nullptr)
            continue;
        const QPoint at = t->visualItemRect(t->item(1, 0)).center();
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(editorOpen(t));
        QTest::keyClick(t, Qt::Key_F2);
        QTest::keyClicks(t, QStringLiteral("xy"));
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_EQ(t->item(1, 0)->text(), kNames[1]);
        EXPECT_EQ(t->item(0, 0)->text(), kNames[0]);
    }
}

} // namespace
