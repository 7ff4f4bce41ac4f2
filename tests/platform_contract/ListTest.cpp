// The keys and the mouse on the program's lists and grids in a shown window: a typed
// letter moves no row of a grid or of Qt's own table (a list box and a tree keep Qt's
// find-as-you-type, as the system's list boxes do), no cell of a grid opens an editor the
// window did not ask for, Ctrl+C copies nothing and a table's headers resize nothing.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/ListRules.h"
#include "platform/controls/VbTextBox.h"
#include "ui/ChoiceView.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"

namespace {

// The rows every view holds: the second and third start with the letter typed.
const QStringList& rows() {
    static const QStringList all = {QStringLiteral("abc"), QStringLiteral("https://a"), QStringLiteral("https://b"),
                                    QStringLiteral("zzz")};
    return all;
}

struct Kind {
    const char* name;
    std::function<QAbstractItemView*(QWidget*)> make;
    bool typeAhead;  // Qt's find-as-you-type is the meaning
    bool own;        // one of the program's views (Qt's own: as a window makes it)
};

template <class Table>
QAbstractItemView* table(QWidget* p) {
    auto* t = new Table(p);
    t->setColumnCount(2);
    t->setRowCount(int(rows().size()));
    for (int r = 0; r < rows().size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(rows()[r]));
        t->setItem(r, 1, new QTableWidgetItem(QStringLiteral("2026/06/14")));
    }
    t->setCurrentCell(0, 0);
    return t;
}

// Qt's own table as the windows make it: read-only cells.
QAbstractItemView* plainTable(QWidget* p) {
    QAbstractItemView* t = table<QTableWidget>(p);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

QAbstractItemView* plainTableView(QWidget* p) {
    auto* t = new QTableView(p);
    auto* model = new QStandardItemModel(int(rows().size()), 2, t);
    for (int r = 0; r < rows().size(); ++r)
        model->setItem(r, 0, new QStandardItem(rows()[r]));
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setCurrentIndex(model->index(0, 0));
    return t;
}

template <class Tree>
QAbstractItemView* tree(QWidget* p) {
    auto* t = new Tree(p);
    t->setColumnCount(2);
    for (const QString& r : rows())
        t->addTopLevelItem(new QTreeWidgetItem({r, QStringLiteral("2026/06/14")}));
    t->setCurrentItem(t->topLevelItem(0));
    return t;
}

template <class List>
QAbstractItemView* list(QWidget* p) {
    auto* l = new List(p);
    l->addItems(rows());
    l->setCurrentRow(0);
    return l;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"FlexGrid",
         [](QWidget* p) -> QAbstractItemView* {
             auto* g = new FlexGrid(QStringLiteral("VsList"), p);
             g->setCols(3);
             g->setRows(int(rows().size()) + 1);
             for (int r = 0; r < rows().size(); ++r)
                 g->setTextMatrix(r + 1, 1, rows()[r]);
             g->setRow(1);
             g->setCol(1);
             return g;
         },
         false, true},
        {"GridTable", table<GridTable>, false, true},
        {"GridList", list<GridList>, false, true},
        {"GridTree", tree<GridTree>, false, true},
        {"QListWidget", list<QListWidget>, true, false},
        {"QTreeWidget", tree<QTreeWidget>, true, false},
        {"QTableWidget", plainTable, false, false},
        {"QTableView", plainTableView, false, false},
    };
    return all;
}

struct Window {
    QWidget window;
    QAbstractItemView* view = nullptr;

    explicit Window(const Kind& kind) {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(new VbTextBox(&window));
        view = kind.make(&window);
        v->addWidget(view);
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QApplication::processEvents();
    }
    int currentRow() const { return view->currentIndex().row(); }
    // An editor shown over a cell (Qt's editors are children of the view's cells).
    bool editorOpen() const {
        for (const QWidget* child : view->viewport()->findChildren<QWidget*>())
            if (child->isVisible())
                return true;
        return false;
    }
};

} // namespace

// "h" typed into a grid of URLs leaves the current row; a list box or a tree goes to the
// first item starting with it.
TEST(ListTest, ATypedLetterMovesNoRowOfAGrid) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Window w(kind);
        const int before = w.currentRow();
        QTest::keyClick(w.view, Qt::Key_H);
        QApplication::processEvents();
        if (kind.typeAhead)
            EXPECT_EQ(w.currentRow(), 1);
        else
            EXPECT_EQ(w.currentRow(), before);
        EXPECT_FALSE(w.editorOpen());
    }
}

// A double click, F2 or a typed key on a grid's cell opens no editor.
TEST(ListTest, AGridOpensNoEditorOfItsOwn) {
    const struct {
        const char* gesture;
        std::function<void(QAbstractItemView*)> perform;
    } gestures[] = {
        {"double click",
         [](QAbstractItemView* v) {
             const QPoint at = v->visualRect(v->currentIndex()).center();
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
         }},
        {"F2", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_F2); }},
        {"typed key", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_X); }},
    };
    for (const Kind& kind : kinds()) {
        if (!kind.own)
            continue;
        SCOPED_TRACE(kind.name);
        for (const auto& g : gestures) {
            SCOPED_TRACE(g.gesture);
            Window w(kind);
            const QModelIndex cell = w.view->currentIndex();
            const QString text = cell.data().toString();
            g.perform(w.view);
            QApplication::processEvents();
            EXPECT_FALSE(w.editorOpen());
            EXPECT_EQ(cell.data().toString(), text);
            EXPECT_EQ(QApplication::focusWidget(), w.view);
        }
    }
}

// A tree's node label is never edited by the user: a click on the chosen node, a double
// click and F2 open no editor (Qt's nodes are not editable; no tree of the system edits them).
TEST(ListTest, ATreesLabelIsNotEdited) {
    const struct {
        const char* gesture;
        std::function<void(QAbstractItemView*)> perform;
    } gestures[] = {
        {"a second click on the chosen node",
         [](QAbstractItemView* v) {
             const QPoint at = v->visualRect(v->currentIndex()).center();
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
         }},
        {"double click",
         [](QAbstractItemView* v) {
             const QPoint at = v->visualRect(v->currentIndex()).center();
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
         }},
        {"F2", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_F2); }},
    };
    const Kind trees[] = {{"QTreeWidget", tree<QTreeWidget>, true, false},
                          {"ChoiceTree", tree<ChoiceTree>, true, true},
                          {"GridTree", tree<GridTree>, false, true}};
    for (const Kind& kind : trees) {
        SCOPED_TRACE(kind.name);
        for (const auto& g : gestures) {
            SCOPED_TRACE(g.gesture);
            Window w(kind);
            const QModelIndex node = w.view->currentIndex();
            g.perform(w.view);
            QApplication::processEvents();
            EXPECT_FALSE(w.editorOpen());
            EXPECT_EQ(node.data().toString(), rows()[0]);
        }
    }
}

// Ctrl+C on any list, tree, table or grid leaves the user's clipboard as it was.
TEST(ListTest, CtrlCCopiesNothingFromAListOrGrid) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Window w(kind);
        QApplication::clipboard()->setText(QStringLiteral("the user's text"));
        QTest::keyClick(w.view, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's text"));
    }
}

// A drag on the border between two column captions, or two row captions, of a table: the
// width stays, but where the window follows the user's resize (FlexGrid's AllowUserResizing,
// a table marked kUserResizes); a column the window made stretch keeps stretching.
TEST(ListTest, ATablesHeadersResizeOnlyWhereTheWindowFollowsIt) {
    const struct {
        const char* name;
        std::function<QTableView*(QWidget*)> make;
        bool resizes;
    } tables[] = {
        {"QTableWidget", [](QWidget* p) { return static_cast<QTableView*>(plainTable(p)); }, false},
        {"QTableView", [](QWidget* p) { return static_cast<QTableView*>(plainTableView(p)); }, false},
        {"GridTable", [](QWidget* p) { return static_cast<QTableView*>(table<GridTable>(p)); }, false},
        {"QTableWidget marked", [](QWidget* p) {
             QAbstractItemView* t = plainTable(p);
             t->setProperty(ListRules::kUserResizes, true);
             return static_cast<QTableView*>(t);
         }, true},
        {"FlexGrid by default", [](QWidget* p) {
             auto* g = new FlexGrid(QStringLiteral("VsList"), p);
             g->setCols(3);
             g->setRows(5);
             return static_cast<QTableView*>(g);
         }, false},
        {"FlexGrid resizing columns", [](QWidget* p) {
             auto* g = new FlexGrid(QStringLiteral("VsList"), p);
             g->setCols(3);
             g->setRows(5);
             g->setAllowUserResizing(FlexGrid::ResizeColumns);
             return static_cast<QTableView*>(g);
         }, true},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        QTableView* view = t.make(&window);
        v->addWidget(view);
        window.resize(420, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QHeaderView* header = view->horizontalHeader();
        const int before = header->sectionSize(0);
        const int border = header->sectionViewportPosition(0) + before - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
        for (int dx = 5; dx <= 40; dx += 5)
            QTest::mouseMove(header->viewport(), QPoint(border + dx, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
        QApplication::processEvents();
        if (t.resizes)
            EXPECT_GT(header->sectionSize(0), before);
        else
            EXPECT_EQ(header->sectionSize(0), before);
    }
    // A column the window made stretch still fills the table.
    QWidget window;
    auto* v = new QVBoxLayout(&window);
    auto* view = static_cast<QTableView*>(plainTable(&window));
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(view);
    window.resize(420, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// In a view that takes one item at a time, Ctrl with a click or with Space on the selected
// item leaves it selected (Qt's single selection unselects it); Ctrl with a click on
// another item chooses that one.
TEST(ListTest, CtrlOnTheChosenItemOfASingleSelectionViewKeepsItChosen) {
    const struct {
        const char* name;
        std::function<void(QAbstractItemView*, const QModelIndex& chosen, const QModelIndex& other)> input;
        int selected;  // the row lit (and current) after it
    } inputs[] = {
        {"Ctrl+click on the chosen item",
         [](QAbstractItemView* v, const QModelIndex& chosen, const QModelIndex&) {
             QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->visualRect(chosen).center());
         },
         1},
        {"Ctrl+double click on the chosen item",
         [](QAbstractItemView* v, const QModelIndex& chosen, const QModelIndex&) {
             const QPoint at = v->visualRect(chosen).center();
             QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
             QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
         },
         1},
        {"Ctrl+Space on the chosen item",
         [](QAbstractItemView* v, const QModelIndex&, const QModelIndex&) { QTest::keyClick(v, Qt::Key_Space, Qt::ControlModifier); },
         1},
        {"Space on the chosen item",
         [](QAbstractItemView* v, const QModelIndex&, const QModelIndex&) { QTest::keyClick(v, Qt::Key_Space); },
         1},
        {"Ctrl+click on another item",
         [](QAbstractItemView* v, const QModelIndex&, const QModelIndex& other) {
             QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->visualRect(other).center());
         },
         2},
    };
    for (const Kind& kind : kinds()) {
        for (const auto& input : inputs) {
            SCOPED_TRACE(std::string(kind.name) + ": " + input.name);
            Window w(kind);
            if (auto* grid = qobject_cast<FlexGrid*>(w.view)) {
                grid->setSelectionMode(FlexGrid::SelByRow);
                grid->setAllowSelection(false);
            } else {
                w.view->setSelectionMode(QAbstractItemView::SingleSelection);
            }
            QAbstractItemModel* model = w.view->model();
            const QModelIndex chosen = model->index(1, 0), other = model->index(2, 0);
            QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, w.view->visualRect(chosen).center());
            ASSERT_TRUE(w.view->selectionModel()->isSelected(chosen));
            input.input(w.view, chosen, other);
            QApplication::processEvents();
            EXPECT_EQ(w.currentRow(), input.selected);
            for (int r = 0; r < model->rowCount(); ++r)
                EXPECT_EQ(w.view->selectionModel()->isSelected(model->index(r, 0)), r == input.selected) << "row " << r;
        }
    }
}
