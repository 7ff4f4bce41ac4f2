// What the user's mouse raises on the grid: a Click is a left press and release on one
// cell, a double click one Click and then one DblClick; a disabled grid, or a grid of a
// disabled window, raises nothing.
#include <QAbstractButton>

#include "GridWindow.h"
#include "support/ClickGestures.h"

namespace {

std::string joined(const QStringList& l) { return l.join(u" / ").toStdString(); }

struct FlexGridClickTest : ::testing::Test {
    GridWindow w;
    FlexGrid& g = *w.grid;
    QStringList raised;  // "down", "up<button>", "click r,c", "double"
    bool cancelDown = false;

    void SetUp() override {
        w.fill(6, 5);
        g.setExplorerBar(FlexGrid::ExMove);
        g.setAllowUserResizing(FlexGrid::ResizeColumns);
        QObject::connect(&g, &FlexGrid::BeforeMouseDown, [this](int, int, int, int, bool& cancel) {
            raised << QStringLiteral("down");
            cancel = cancelDown;
        });
        QObject::connect(&g, &FlexGrid::MouseUp, [this](int button, int, int, int) {
            raised << QStringLiteral("up%1").arg(button);
        });
        QObject::connect(&g, &FlexGrid::Click, [this] {
            raised << QStringLiteral("click %1,%2").arg(g.MouseRow()).arg(g.MouseCol());
        });
        QObject::connect(&g, &FlexGrid::DblClick, [this] { raised << QStringLiteral("double"); });
        w.showAndWait();
    }
};

TEST_F(FlexGridClickTest, AClickIsALeftPressAndReleaseOnOneCell) {
    enum Place { Cell23, Cell34, Header2, Header3, OutsideBelow };
    const auto at = [&](Place p) -> std::pair<QWidget*, QPoint> {
        switch (p) {
        case Cell23: return {w.cells(), w.cellCenter(2, 3)};
        case Cell34: return {w.cells(), w.cellCenter(3, 4)};
        case Header2: return {w.header(), w.headerCenter(2)};
        case Header3: return {w.header(), w.headerCenter(3)};
        case OutsideBelow: return {w.cells(), QPoint(w.cellCenter(2, 3).x(), w.cells()->height() + 30)};
        }
        return {};
    };
    const struct {
        const char* gesture;
        Place press, release;
        Qt::MouseButton button;
        bool cancelDown;
        QStringList raised;
        bool twice = false;  // a double click
    } cases[] = {
        {"left on one cell", Cell23, Cell23, Qt::LeftButton, false, {"down", "up1", "click 2,3"}},
        {"left on one header cell", Header2, Header2, Qt::LeftButton, false, {"down", "up1", "click 0,2"}},
        {"released on another cell", Cell23, Cell34, Qt::LeftButton, false, {"down", "up1"}},
        {"released below the grid", Cell23, OutsideBelow, Qt::LeftButton, false, {"down", "up1"}},
        {"right on one cell", Cell23, Cell23, Qt::RightButton, false, {"down", "up2"}},
        {"a press the owner cancelled", Cell23, Cell23, Qt::LeftButton, true, {"down", "up1"}},
        {"a column dragged to another place", Header2, Header3, Qt::LeftButton, false, {"down", "up1"}},
        {"a double click on one cell", Cell23, Cell23, Qt::LeftButton, false,
         {"down", "up1", "click 2,3", "double", "up1"}, true},
        {"a double click on one header cell", Header2, Header2, Qt::LeftButton, false,
         {"down", "up1", "click 0,2", "double", "up1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        raised.clear();
        cancelDown = c.cancelDown;
        const auto [pressOn, from] = at(c.press);
        const auto [releaseOn, to] = at(c.release);
        ASSERT_EQ(pressOn, releaseOn);  // the press grabs the mouse: its widget gets the release
        if (c.twice) {
            doubleClick(pressOn, c.button, from);
        } else if (c.press == c.release) {
            QTest::mousePress(pressOn, c.button, {}, from);
            QTest::mouseRelease(pressOn, c.button, {}, to);
        } else {
            GridWindow::drag(pressOn, from, to);
        }
        EXPECT_EQ(joined(raised), joined(c.raised));
    }
    // The end of a column resize is no Click either.
    raised.clear();
    cancelDown = false;
    GridWindow::drag(w.header(), w.headerEdge(2) - QPoint(1, 0), w.headerEdge(2) + QPoint(30, 0));
    EXPECT_EQ(joined(raised), "down / up1");
}

// MouseUp and Click tell where the press went down: a caption is row 0, a row's header column 0,
// and the fixed corner (0, 0), no cell; the corner then selects every row from the first.
TEST_F(FlexGridClickTest, MouseUpAndClickTellTheFixedCellPressed) {
    g.setExplorerBar(FlexGrid::ExNone);
    QStringList heard;
    QObject::connect(&g, &FlexGrid::MouseUp, [&](int, int, int, int) {
        heard << QStringLiteral("up %1,%2").arg(g.MouseRow()).arg(g.MouseCol());
    });
    QObject::connect(&g, &FlexGrid::Click, [&] { heard << QStringLiteral("click %1,%2").arg(g.MouseRow()).arg(g.MouseCol()); });
    auto* corner = g.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    const QPoint rowHeader(g.verticalHeader()->width() / 2, w.cellCenter(3, 1).y());
    const struct {
        const char* place;
        QWidget* widget;
        QPoint at;
        const char* heard;
    } cases[] = {
        {"a cell", w.cells(), w.cellCenter(2, 3), "up 2,3 / click 2,3"},
        {"a caption", w.header(), w.headerCenter(2), "up 0,2 / click 0,2"},
        {"a row's header", w.rowHeader(), rowHeader, "up 3,0 / click 3,0"},
        {"the corner", corner, corner->rect().center(), "up 0,0 / click 0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        g.Select(4, 2);
        heard.clear();
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(joined(heard), c.heard);
    }
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.RowSel(), g.Rows() - 1);
}

TEST_F(FlexGridClickTest, ADisabledGridOrAGridOfADisabledWindowRaisesNothing) {
    g.setRows(1);
    g.setCols(3);
    for (int i = 0; i < 3; ++i) {
        const int row = g.AddItem(QStringLiteral("x"));
        g.setIsSubtotal(row, i == 0);
        g.setRowOutlineLevel(row, i == 0 ? 0 : 1);
    }
    g.setOutlineBar(1);
    QApplication::processEvents();
    QStringList chosen;
    QObject::connect(&g, &FlexGrid::CellChosen, [&](int r, int c) { chosen << QStringLiteral("cell %1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::RowChosen, [&](int r) { chosen << QStringLiteral("row %1").arg(r); });
    const struct {
        const char* what;
        QWidget* disabled;
    } cases[] = {{"the grid", &g}, {"its window", &w}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        g.Select(2, 1);
        // A press taken while it was enabled ends no Click once it is disabled.
        QTest::mousePress(w.cells(), Qt::LeftButton, {}, w.cellCenter(3, 2));
        c.disabled->setEnabled(false);
        QTest::mouseRelease(w.cells(), Qt::LeftButton, {}, w.cellCenter(3, 2));
        QTest::mouseClick(w.cells(), Qt::LeftButton, {}, w.cellCenter(3, 2));
        QTest::mouseDClick(w.cells(), Qt::LeftButton, {}, w.cellCenter(3, 2));
        QTest::mouseClick(w.header(), Qt::RightButton, {}, w.headerCenter(2));
        QTest::mouseClick(w.rowHeader(), Qt::LeftButton, {}, g.outlineBox(1).center());
        EXPECT_EQ(joined(raised), "down");
        EXPECT_FALSE(g.IsCollapsed(1));
        EXPECT_EQ(g.Row(), 3) << "the press before moved the current cell";
        c.disabled->setEnabled(true);
        raised.clear();
        QTest::mouseClick(w.cells(), Qt::LeftButton, {}, w.cellCenter(2, 2));
        EXPECT_EQ(joined(raised), "down / up1 / click 2,2");
        // A press on the current cell while input was refused chooses nothing on its
        // release after the input came back.
        raised.clear();
        chosen.clear();
        c.disabled->setEnabled(false);
        QTest::mousePress(w.cells(), Qt::LeftButton, {}, w.cellCenter(2, 2));
        c.disabled->setEnabled(true);
        QTest::mouseRelease(w.cells(), Qt::LeftButton, {}, w.cellCenter(2, 2));
        EXPECT_EQ(joined(raised), "up1");
        EXPECT_EQ(joined(chosen), "");
        // Taken again: the click on the current cell chooses it.
        QTest::mouseClick(w.cells(), Qt::LeftButton, {}, w.cellCenter(2, 2));
        EXPECT_EQ(joined(chosen), "cell 2,2 / row 2");
    }
}

} // namespace
