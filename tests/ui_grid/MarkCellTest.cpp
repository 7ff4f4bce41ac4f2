// A ticked and an unticked mark stay told apart in the current cell: a mark shown as text
// (■ / □, the lists' selection columns) reads there as in any other cell, and a check box
// shows its state.
#include <QImage>

#include <functional>
#include <optional>

#include "GridWindow.h"

namespace {

// The inside of a cell as the grid draws it, without the edge where the focus frame goes.
QImage drawnCell(GridWindow& w, int row, int col) {
    const QRect cell = w.grid->visualRect(w.grid->gridModel()->index(row - 1, col - 1));
    return w.cells()->grab(cell.adjusted(3, 3, -3, -3)).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(MarkCell, ATickedAndAnUntickedMarkAreDrawnApartInTheCurrentCell) {
    struct Kind {
        const char* what;
        std::optional<FlexGrid::SelectionModeCode> selectionMode;  // none: the grid's own, every other row coloured
        std::function<void(FlexGrid&, int row, bool ticked)> mark;
        bool readsAsElsewhere;  // the current cell's mark looks as the same mark in another row
    };
    const auto text = [](FlexGrid& g, int row, bool ticked) {
        g.setTextMatrix(row, 1, ticked ? QStringLiteral("■") : QStringLiteral("□"));
    };
    const Kind kinds[] = {
        {"text marks, free selection", FlexGrid::SelFree, text, true},
        {"text marks, selection by row", FlexGrid::SelByRow, text, true},
        {"text marks, a list box", FlexGrid::SelListBox, text, true},
        {"text marks, every other row coloured", std::nullopt, text, true},
        {"a Boolean column showing the texts of its format", FlexGrid::SelFree,
         [](FlexGrid& g, int row, bool ticked) {
             g.setColDataType(1, FlexGrid::DTBoolean);
             g.setColFormat(1, QStringLiteral("■;□"));
             g.setTextMatrix(row, 1, ticked ? QStringLiteral("-1") : QStringLiteral("0"));
         },
         true},
        {"check boxes", FlexGrid::SelFree,
         [](FlexGrid& g, int row, bool ticked) {
             g.setTextMatrix(row, 1, QString());
             g.setCellChecked(row, 1, ticked ? FlexGrid::Checked : FlexGrid::Unchecked);
         },
         false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        GridWindow w;
        w.fill(5, 3);
        if (!k.selectionMode)
            w.grid->setBackColorAlternate(0xC0FFC0);
        else
            w.grid->setSelectionMode(*k.selectionMode);
        w.grid->setColAlignment(1, 4);  // centred, as the selection columns
        for (int row = 1; row <= 4; ++row)
            k.mark(*w.grid, row, row % 2 == 1);  // rows 1 and 3 ticked, 2 and 4 not
        w.showAndWait();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (const int current : {1, 2}) {
            SCOPED_TRACE(current);
            const bool ticked = current == 1;
            GridWindow::click(w.cells(), w.cellCenter(current, 1));
            ASSERT_EQ(w.grid->Row(), current);
            ASSERT_EQ(w.grid->Col(), 1);
            ASSERT_TRUE(w.grid->hasFocus());
            const QImage here = drawnCell(w, current, 1);
            // the same mark two rows below, in a row of the same colour
            if (k.readsAsElsewhere)
                EXPECT_EQ(here, drawnCell(w, current + 2, 1)) << "the mark reads as elsewhere";
            // the other mark, in the current cell
            k.mark(*w.grid, current, !ticked);
            QApplication::processEvents();
            EXPECT_NE(here, drawnCell(w, current, 1)) << "ticked and unticked told apart";
            k.mark(*w.grid, current, ticked);
        }
    }
}

} // namespace
