// The plain views standing for a list grid (GridTable, GridList, GridTree, ChoiceTable): a
// Shift press that extends the selection gives its Click and double click on the cell it went
// down on, and a key with Ctrl moves the current row and its highlight together.
#include <QSignalSpy>
#include <set>

#include "GridWindow.h"
#include "ui/ChoiceView.h"
#include "ui/grid/GridViews.h"

namespace {

constexpr int kRows = 8;

struct Kind {
    const char* name;
    std::function<QAbstractItemView*(QWidget*)> make;
};

template <class Table>
QAbstractItemView* table(QWidget* parent, QAbstractItemView::SelectionMode mode) {
    auto* t = new Table(parent);
    t->setColumnCount(2);
    t->setRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 2; ++c)
            t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(mode);
    return t;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"GridTable extended", [](QWidget* p) { return table<GridTable>(p, QAbstractItemView::ExtendedSelection); }},
        {"GridTable contiguous", [](QWidget* p) { return table<GridTable>(p, QAbstractItemView::ContiguousSelection); }},
        {"GridTable single", [](QWidget* p) { return table<GridTable>(p, QAbstractItemView::SingleSelection); }},
        {"ChoiceTable", [](QWidget* p) { return table<ChoiceTable>(p, QAbstractItemView::ExtendedSelection); }},
        {"GridTable by cell, row 4 partly in view", [](QWidget* p) {
             auto* t = static_cast<QTableWidget*>(table<GridTable>(p, QAbstractItemView::ExtendedSelection));
             t->setSelectionBehavior(QAbstractItemView::SelectItems);
             t->verticalHeader()->setDefaultSectionSize(78);  // row 4's lower part below the view
             t->setColumnWidth(1, 900);
             return t; }},
        {"GridList", [](QWidget* p) {
             auto* l = new GridList(p);
             for (int r = 0; r < kRows; ++r)
                 l->addItem(QString::number(r));
             l->setSelectionMode(QAbstractItemView::ExtendedSelection);
             return l; }},
        {"GridTree", [](QWidget* p) {
             auto* t = new GridTree(p);
             t->setColumnCount(2);
             for (int r = 0; r < kRows; ++r)
                 t->addTopLevelItem(new QTreeWidgetItem({QString::number(r), QStringLiteral("x")}));
             t->setSelectionMode(QAbstractItemView::ExtendedSelection);
             return t; }},
    };
    return all;
}

struct Shown {
    QWidget window;
    QAbstractItemView* view;
    QStringList heard;  // "click r", "double r"
    explicit Shown(const Kind& k) : view(k.make(&window)) {
        (new QVBoxLayout(&window))->addWidget(view);
        window.resize(360, 420);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->setFocus();
        QObject::connect(view, &QAbstractItemView::clicked, view,
                         [this](const QModelIndex& i) { heard << QStringLiteral("click %1").arg(i.row()); });
        QObject::connect(view, &QAbstractItemView::doubleClicked, view,
                         [this](const QModelIndex& i) { heard << QStringLiteral("double %1").arg(i.row()); });
        QApplication::processEvents();
    }
    bool extends() const { return view->selectionMode() != QAbstractItemView::SingleSelection; }
    // Near the left edge of the row's last cell (which may stand partly out of view).
    QPoint at(int row) const {
        const QRect cell = view->visualRect(view->model()->index(row, view->model()->columnCount() - 1));
        return {cell.left() + qMin(20, cell.width() / 2), cell.center().y()};
    }
    // The pointer stays where it is: each row's place as it stood when the gesture began.
    void holdPlaces() {
        places.clear();
        for (int r = 0; r < kRows; ++r)
            places << at(r);
    }
    void mouse(QEvent::Type type, int row, Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::LeftButton) {
        const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        GridWindow::mouse(view->viewport(), type, places.isEmpty() ? at(row) : places[row], button,
                          down ? button : Qt::NoButton, modifiers);
    }
    QList<QPoint> places;
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        mouse(QEvent::MouseButtonPress, row, modifiers);
        mouse(QEvent::MouseButtonRelease, row, modifiers);
        QApplication::processEvents();
    }
    int current() const { return view->currentIndex().row(); }
    std::set<int> lit() const {
        std::set<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows.insert(i.row());
        return rows;
    }
};

// A Shift press goes past Qt's view to extend the selection: its release is a Click on the
// cell it went down on, whatever cell a plain press went down on before.
TEST(PlainViewInputTest, AShiftPressClicksTheCellItWentDownOn) {
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct {
        const char* what;
        std::function<void(Shown&)> act;
        QStringList extended;  // heard where the Shift press extends
        QStringList single;    // heard where one row at a time is lit (Qt's own press)
        bool left = true;      // a left press: it extends, the current row stays
    } cases[] = {
        {"a Shift click on another row", [shift](Shown& s) { s.click(4, shift); }, {"click 4"}, {"click 4"}},
        {"a Shift click on the row pressed last", [shift](Shown& s) { s.click(1, shift); }, {"click 1"}, {"click 1"}},
        {"a Shift press on another row dragged back onto the row pressed last", [shift](Shown& s) {
             s.mouse(QEvent::MouseButtonPress, 4, shift);
             s.mouse(QEvent::MouseMove, 1, shift, Qt::NoButton);
             s.mouse(QEvent::MouseButtonRelease, 1, shift);
         }, {}, {}},
        {"a Shift press released on another row", [shift](Shown& s) {
             s.mouse(QEvent::MouseButtonPress, 4, shift);
             s.mouse(QEvent::MouseButtonRelease, 5, shift);
         }, {}, {}},
        {"a Shift double click on another row", [shift](Shown& s) {
             s.mouse(QEvent::MouseButtonPress, 4, shift);
             s.mouse(QEvent::MouseButtonRelease, 4, shift);
             s.mouse(QEvent::MouseButtonDblClick, 4, shift);
             s.mouse(QEvent::MouseButtonRelease, 4, shift);
         }, {"click 4", "double 4"}, {"click 4", "double 4"}},
        {"a Shift press, then a double-click press on another row", [shift](Shown& s) {
             s.mouse(QEvent::MouseButtonPress, 4, shift);
             s.mouse(QEvent::MouseButtonRelease, 4, shift);
             s.mouse(QEvent::MouseButtonDblClick, 1, shift);
             s.mouse(QEvent::MouseButtonRelease, 1, shift);
         }, {"click 4", "click 1"}, {"click 4", "click 1"}},
        {"a Shift right click on another row", [shift](Shown& s) {
             s.mouse(QEvent::MouseButtonPress, 4, shift, Qt::RightButton);
             s.mouse(QEvent::MouseButtonRelease, 4, shift, Qt::RightButton);
         }, {}, {}, false},
        {"a Ctrl+Shift click on another row", [](Shown& s) { s.click(4, Qt::ShiftModifier | Qt::ControlModifier); },
         {"click 4"}, {"click 4"}},
    };
    for (const Kind& k : kinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            Shown s(k);
            s.click(1);
            ASSERT_EQ(s.heard, QStringList{QStringLiteral("click 1")});
            s.heard.clear();
            s.holdPlaces();
            c.act(s);
            QApplication::processEvents();
            EXPECT_EQ(s.heard, s.extends() ? c.extended : c.single) << s.heard.join(u',').toStdString();
            if (s.extends() && c.left)
                EXPECT_EQ(s.current(), 1) << "the current row stays at the anchor";
        }
    }
}

// A key with Ctrl moves the current row and its highlight together, as the key alone does;
// with Shift it extends from the anchor, which stays current.
TEST(PlainViewInputTest, AKeyWithCtrlMovesTheHighlightWithTheCurrentRow) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int current;
        std::set<int> lit;
    } cases[] = {
        {"Ctrl+Down twice", {{Qt::Key_Down, ctrl}, {Qt::Key_Down, ctrl}}, 3, {3}},
        {"Ctrl+Up", {{Qt::Key_Up, ctrl}}, 0, {0}},
        {"Ctrl+End", {{Qt::Key_End, ctrl}}, kRows - 1, {kRows - 1}},
        {"Ctrl+Home", {{Qt::Key_Home, ctrl}}, 0, {0}},
        {"Ctrl+PageDown", {{Qt::Key_PageDown, ctrl}}, -1, {}},
        {"Ctrl+Space", {{Qt::Key_Space, ctrl}}, 1, {1}},
        {"Ctrl+Down, then Ctrl+Space", {{Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}}, 2, {2}},
        {"Ctrl+Down, then Down", {{Qt::Key_Down, ctrl}, {Qt::Key_Down, {}}}, 3, {3}},
    };
    for (const Kind& k : kinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            Shown s(k);
            s.click(1);
            for (const auto& [key, modifiers] : c.keys)
                QTest::keyClick(s.view, key, modifiers);
            const int current = c.current >= 0 ? c.current : s.current();
            EXPECT_EQ(s.current(), current);
            EXPECT_EQ(s.lit(), c.lit.empty() ? std::set<int>{current} : c.lit) << "the highlight is on the current row alone";
        }
    }
    // Ctrl+Shift extends from the anchor, which stays current.
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(std::string(k.name) + ": Ctrl+Shift+Down twice");
        Shown s(k);
        s.click(1);
        QTest::keyClick(s.view, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(s.view, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        if (s.extends()) {
            EXPECT_EQ(s.current(), 1);
            EXPECT_EQ(s.lit(), (std::set<int>{1, 2, 3}));
        }
    }
}

} // namespace
