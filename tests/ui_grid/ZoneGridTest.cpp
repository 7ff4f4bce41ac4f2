/*
 * Drives the grid for choosing railway lines and stations as a user would, with the space key and
 * mouse clicks, and reads the choice back as zone text, as an SQL condition and as check states.
 * The fixture fills the tree of lines and stations and then calls Refresh to lay it out. Cells
 * travel as a QPoint whose x is the grid row and y the grid column. The Qt model behind the grid
 * counts both from one lower, hence the "- 1" wherever a visual rectangle is needed.
 */
#include <QTest>

#include <functional>

#include "GridWindow.h"
#include "support/ClickGestures.h"
#include "ui/grid/cVFCheckPluralZone.h"

namespace {

// Lines 12 (stations 1, 2), 15 (stations 3, 5, 7, 9) and 20 (no stations).
struct ZoneGridTest : ::testing::Test {
    GridWindow w;
    cVFCheckPluralZone zone;

    // Refresh comes after the lines are added, because it lays out the tree as it stands at that
    // moment.
    ZoneGridTest() {
        zone.setParentForm(&w);
        zone.setSourceVSFlexGridL(w.grid);
        addLine(12, QStringLiteral("山手線"), {{1, QStringLiteral("品川")}, {2, QStringLiteral("大崎")}});
        addLine(15, QStringLiteral("中央線"),
                {{3, QStringLiteral("中野")}, {5, QStringLiteral("高円寺")}, {7, QStringLiteral("阿佐ヶ谷*")},
                 {9, QStringLiteral("荻窪")}});
        addLine(20, QStringLiteral("支線"), {});
        zone.Refresh(false);
    }
    void addLine(int number, const QString& name, const QList<std::pair<int, QString>>& stations) {
        auto line = zone.items()->Add(QString::number(zone.items()->Count() + 1), name);
        line->setNumber(number);
        for (const auto& [n, s] : stations)
            line->SubItems().Add(QString::number(line->SubItems().Count() + 1), s)->setNumber(n);
    }
    // The key goes to the grid widget, so the cell must be selected first; the zone object sees
    // nothing but the grid's own events.
    void space(QPoint cell) {
        w.grid->Select(cell.x(), cell.y());
        QTest::keyClick(w.grid, Qt::Key_Space);
    }
    int state(QPoint cell) const { return w.grid->CellChecked(cell.x(), cell.y()); }
};

// A line chosen whole is compared with the three line columns. A partly chosen line repeats its
// station list once per column pair, with the same suffix on both, so that 駅番号2 is never matched
// against the line in 沿線番号3.
const char* const kQuery =
    "((沿線番号=12 OR 沿線番号2=12 OR 沿線番号3=12) OR ((沿線番号=15 AND (駅番号=3 OR 駅番号=5)) OR "
    "(沿線番号2=15 AND (駅番号2=3 OR 駅番号2=5)) OR (沿線番号3=15 AND (駅番号3=3 OR 駅番号3=5))))";

} // namespace

TEST_F(ZoneGridTest, QueryAndZoneTextOfAChoice) {
    space(zone.lineCell(12));
    space(zone.stationCell(15, 3));
    space(zone.stationCell(15, 5));
    EXPECT_EQ(zone.GetQuery(), QString::fromUtf8(kQuery));
    // A whole line is stored as its bare number, a single station as line-station.
    EXPECT_EQ(zone.Store(), "12,15-3,15-5");
    EXPECT_EQ(state(zone.lineCell(15)), FlexGrid::TSGrayed);

    // An empty text clears the choice made above.
    zone.Restore(QString());
    EXPECT_EQ(zone.Store(), "");
    EXPECT_EQ(zone.GetQuery(), "");
    zone.Restore(QStringLiteral("12,15-3,,15-5,99,15-77"));
    EXPECT_EQ(zone.Store(), "12,15-3,15-5");
    EXPECT_EQ(zone.GetQuery(), QString::fromUtf8(kQuery));
    EXPECT_EQ(state(zone.lineCell(12)), FlexGrid::TSChecked);
    // Restoring the bare "12" ticks the stations of that line as well.
    EXPECT_EQ(state(zone.stationCell(12, 2)), FlexGrid::TSChecked);
    EXPECT_EQ(state(zone.stationCell(15, 5)), FlexGrid::TSChecked);
    EXPECT_EQ(state(zone.stationCell(15, 7)), FlexGrid::TSUnchecked);
    EXPECT_EQ(state(zone.lineCell(15)), FlexGrid::TSGrayed);
}

TEST_F(ZoneGridTest, StationsDecideTheLineState) {
    for (int s : {3, 5, 7, 9})
        space(zone.stationCell(15, s));
    EXPECT_EQ(state(zone.lineCell(15)), FlexGrid::TSChecked);
    // With its four stations ticked one by one, the line collapses to "15", just as if it had been
    // chosen whole.
    EXPECT_EQ(zone.Store(), "15");
    EXPECT_EQ(zone.GetQuery(), "((沿線番号=15 OR 沿線番号2=15 OR 沿線番号3=15))");
    space(zone.stationCell(15, 7));
    EXPECT_EQ(state(zone.lineCell(15)), FlexGrid::TSGrayed);
    EXPECT_EQ(zone.Store(), "15-3,15-5,15-9");
    // A line without stations can be chosen whole.
    space(zone.lineCell(20));
    EXPECT_EQ(zone.Store(), "15-3,15-5,15-9,20");
    // Un-choosing a grey line clears its stations.
    space(zone.lineCell(15));
    EXPECT_EQ(zone.Store(), "20");
}

TEST_F(ZoneGridTest, EmptyTreeGivesEmptyTexts) {
    zone.Reset();
    zone.Refresh(false);
    // The header row is what remains, so Rows is 1 and not 0.
    EXPECT_EQ(w.grid->Rows(), 1);
    EXPECT_EQ(w.grid->Cols(), 6);
    EXPECT_EQ(zone.GetQuery(), "");
    EXPECT_EQ(zone.Store(), "");
    EXPECT_FALSE(zone.FindText(QStringLiteral("線")));
    EXPECT_EQ(zone.FindIndex(), 0);
}

TEST_F(ZoneGridTest, LayoutPutsThreeStationsToARow) {
    // 山手線, its row, 中央線, two station rows, 支線 and its empty row.
    EXPECT_EQ(w.grid->Rows() - 1, 7);
    // Station 9 is the fourth of its line. Stations 3, 5 and 7 fill the first row below the line,
    // so it falls on the second.
    EXPECT_EQ(zone.stationCell(15, 9).x(), zone.lineCell(15).x() + 2);
    // Rows: 山手線 1, its stations 2, 中央線 3, its stations 4 and 5, 支線 6.
    EXPECT_EQ(zone.lineCell(20).x(), 6);
    EXPECT_EQ(w.grid->TextMatrix(zone.stationCell(12, 1).x(), zone.stationCell(12, 1).y()), " 品川");
}

// FindIndex counts lines and stations together in tree order: 山手線 1, its stations 2 and 3, 中央線 4,
// its stations 5 to 8, 支線 9.
TEST_F(ZoneGridTest, FindTextIsAPlainSubstringSearchThatWraps) {
    ASSERT_TRUE(zone.FindText(QStringLiteral("線")));
    EXPECT_EQ(zone.FindIndex(), 1);
    // The search begins at the index that is set, that entry included: from 2 it passes 品川 and 大崎
    // and stops at 4, while from 9 it finds 9 itself.
    zone.setFindIndex(2);
    ASSERT_TRUE(zone.FindText(QStringLiteral("線")));
    EXPECT_EQ(zone.FindIndex(), 4);  // 中央線
    zone.setFindIndex(9);
    ASSERT_TRUE(zone.FindText(QStringLiteral("線")));
    EXPECT_EQ(zone.FindIndex(), 9);  // 支線
    zone.setFindIndex(10);
    ASSERT_TRUE(zone.FindText(QStringLiteral("線")));
    EXPECT_EQ(zone.FindIndex(), 1);  // wrapped
    zone.FindReset();
    // The asterisk is found as a character of 阿佐ヶ谷*, and the question mark below finds nothing, so
    // neither acts as a wildcard.
    ASSERT_TRUE(zone.FindText(QStringLiteral("*")));
    EXPECT_EQ(zone.FindIndex(), 7);
    const QPoint cell = zone.stationCell(15, 7);
    EXPECT_EQ(w.grid->CellBackColor(cell.x(), cell.y()), cVFCheckPluralZone::FoundColor);
    zone.FindReset();
    EXPECT_FALSE(zone.FindText(QStringLiteral("?")));
}

TEST_F(ZoneGridTest, ClickNearTheNameTogglesFarRightDoesNot) {
    w.resize(900, 320);
    w.showAndWait();
    const QPoint cell = zone.stationCell(15, 3);
    const QRect rect = w.grid->visualRect(w.grid->gridModel()->index(cell.x() - 1, cell.y() - 1));
    GridWindow::click(w.cells(), QPoint(rect.left() + 5, rect.center().y()));
    EXPECT_EQ(zone.Store(), "15-3");
    // Well beyond the text width plus 300 twips.
    w.grid->setColWidth(cell.y(), 600 * TwipsPerPixel);
    QApplication::processEvents();
    const QRect wide = w.grid->visualRect(w.grid->gridModel()->index(cell.x() - 1, cell.y() - 1));
    GridWindow::click(w.cells(), QPoint(wide.left() + 500, wide.center().y()));
    // The station is already ticked, so a toggle would show here as an empty text.
    EXPECT_EQ(zone.Store(), "15-3");
}

// Only a left press and release on a station's cell toggles it, once also for a double click.
TEST_F(ZoneGridTest, OnlyAClickOnOneCellTogglesAStation) {
    w.resize(900, 320);
    w.showAndWait();
    const QPoint station = zone.stationCell(15, 3);
    const QRect rect = w.grid->visualRect(w.grid->gridModel()->index(station.x() - 1, station.y() - 1));
    const QPoint at(rect.left() + 5, rect.center().y());
    const QPoint below(at.x(), at.y() + rect.height());
    for (const CellGesture& g : cellGestures()) {
        SCOPED_TRACE(g.name);
        // The choice carries over from one gesture to the next, so the test compares with the
        // state just before. Two toggles by one double click would cancel out and show up as no
        // change.
        const QString before = zone.Store();
        g.perform(w.cells(), at, below);
        EXPECT_EQ(zone.Store() != before, g.isClick) << before.toStdString();
    }
}

// A zone list disabled (or in a disabled window) takes no click on a station or a line.
TEST_F(ZoneGridTest, ADisabledZoneListTakesNoClick) {
    w.resize(900, 320);
    w.showAndWait();
    const QPoint station = zone.stationCell(15, 3);
    const QRect rect = w.grid->visualRect(w.grid->gridModel()->index(station.x() - 1, station.y() - 1));
    const QPoint line(w.grid->columnViewportPosition(1) + 3,
                      w.grid->visualRect(w.grid->gridModel()->index(zone.lineCell(12).x() - 1, 0)).center().y());
    const struct {
        const char* what;
        std::function<void(bool)> enable;
    } cases[] = {{"the zone", [&](bool on) { zone.setEnabled(on); }}, {"its window", [&](bool on) { w.setEnabled(on); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.enable(false);
        GridWindow::click(w.cells(), QPoint(rect.left() + 5, rect.center().y()));
        GridWindow::click(w.cells(), line);
        EXPECT_EQ(zone.Store(), "");
        // Enabled again, so that the next case depends on its own switch alone.
        c.enable(true);
    }
    // The same click works once the grid is enabled, which shows that the clicks above were aimed
    // at the right place.
    GridWindow::click(w.cells(), QPoint(rect.left() + 5, rect.center().y()));
    EXPECT_EQ(zone.Store(), "15-3");
}

// A line row's box stands in the 15-pixel indent column; its name runs on over the
// station columns, where a click chooses nothing.
TEST_F(ZoneGridTest, ALineRowTogglesOnlyFromItsIndentColumn) {
    w.resize(900, 320);
    w.showAndWait();
    const int row = zone.lineCell(12).x() - 1;
    const auto cellRect = [&](int col) { return w.grid->visualRect(w.grid->gridModel()->index(row, col - 1)); };
    const int indentLeft = w.grid->columnViewportPosition(1);
    const int y = cellRect(1).center().y();
    struct Case {
        const char* where;
        int x;
        const char* store;
    };
    const Case cases[] = {
        {"first station column, over the name", w.grid->columnViewportPosition(2) + 3, ""},
        {"second station column", w.grid->columnViewportPosition(3) + 3, ""},
        {"indent column", indentLeft + 3, "12"},
        {"indent column again", indentLeft + 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GridWindow::click(w.cells(), QPoint(c.x, y));
        EXPECT_EQ(zone.Store(), QString::fromUtf8(c.store));
    }
}
