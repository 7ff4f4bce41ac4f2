// The keys and the mouse on the program's lists and grids in a shown window: a typed
// letter moves no row of a grid (a list box and a tree keep Qt's find-as-you-type, as the
// system's list boxes do), and no cell of a grid opens an editor the window did not ask for.
#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/VbTextBox.h"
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
         false},
        {"GridTable", table<GridTable>, false},
        {"GridList", list<GridList>, false},
        {"GridTree", tree<GridTree>, false},
        {"QListWidget", list<QListWidget>, true},
        {"QTreeWidget", tree<QTreeWidget>, true},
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
        if (kind.typeAhead)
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
