/*
 * Applies a stored column layout to a grid bound to a recordset, and paints coloured status
 * squares into the cells of two columns. The layout pass first gathers the fields' settings by
 * target position, then moves the columns in ascending order of position. The drawing pass turns a
 * cell's value into a colour, chooses the side of the cell and hands the square to FillMarkRect.
 * The passes meet in the column alignment: the one sets it, the other reads it to choose the side.
 */
#include "ui/grid/phHtml_grid.h"

#include <QList>
#include <QPainter>
#include <optional>

#include "platform/ini/SettingsReader.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"
#include "ui/grid/mVSFlex.h"

namespace phHtml {

namespace {

struct Slot {
    QString key;
    int width = 1000;
    int align = 9;
};

// Colour values (&HBBGGRR) of the status squares.
constexpr int kGreen = 0x00FF00, kYellow = 0x00FFFF, kCyan = 0xFFFF00, kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;

// The comparison is exact, so 4, -1 or 0.5 gives black.
int publicationColor(double code) {
    if (code == 0) return kGreen;
    if (code == 1) return kYellow;
    if (code == 2) return kCyan;
    if (code == 3) return kRed;
    return kBlack;
}

// Differs from publicationColor only at code 2, which is blue here and cyan there.
int classColor(double code) {
    if (code == 0) return kGreen;
    if (code == 1) return kYellow;
    if (code == 2) return kBlue;
    if (code == 3) return kRed;
    return kBlack;
}

// The names give the same colours as codes 0 to 3 in this order. Only an exact match counts; other
// text gives black.
int classColor(const QString& text) {
    if (text == u"通常") return kGreen;
    if (text == u"商談中") return kYellow;
    if (text == u"成約済") return kBlue;
    if (text == u"部屋止") return kRed;
    return kBlack;
}

} // namespace

void ReadRecordsetLayout(const QString& section, FlexGrid& grid, const ldb::Recordset& rs, const QString& listCode,
                         bool sharedFile) {
    const SettingsReader file(mVSFlex::LayoutFileFor(listCode, sharedFile));
    grid.setFrozenCols(file.readLong(section, QStringLiteral("FrozenCol"), 0));
    const int fields = rs.fieldCount();
    // Sized for the larger count, because p may reach the number of fields even when the grid has
    // fewer columns. With 5 fields and 4 grid columns there are 6 slots; slot 5 can be filled, and
    // the loop below skips it.
    QList<std::optional<Slot>> placed(qMax(fields, grid.Cols()) + 1);
    for (int i = 0; i < fields; ++i) {
        const QString key = rs.field(i).name();
        const int p = file.readLong(section, key, 0);
        if (p <= 0 || p > fields || grid.ColIndex(key) < 1)
            continue;
        Slot s;
        s.key = key;
        s.width = file.readLong(section + QStringLiteral("Width"), key, 1000);
        if (s.width == 0)
            s.width = 1000;
        s.align = file.readLong(section, key + QStringLiteral("Align"), 9);
        // When two fields share a position, the later field replaces the earlier one.
        placed[p] = s;
    }
    const int minimum = section == u"Schedul" ? 300 : 225;
    grid.setRowHeightMin(minimum);
    grid.setRowHeight(-1, file.readLong(section, QStringLiteral("RowHeight"), minimum));
    // Must follow the call for row -1, which stands for all rows; the header then keeps the
    // minimum while the data rows take the stored height.
    grid.setRowHeight(0, grid.RowHeightMin());
    grid.setColWidth(0, 405);
    for (int p = 1; p < placed.size(); ++p) {
        if (!placed[p] || p >= grid.Cols())
            continue;
        // Looked up again at each step because the moves before it may have shifted the column.
        const int at = grid.ColIndex(placed[p]->key);
        if (at < 1)
            continue;
        grid.setColPosition(at, p);
        grid.setColWidth(p, placed[p]->width);
        if (grid.Rows() > 1) {
            grid.setFixedAlignment(p, placed[p]->align);
            grid.setColAlignment(p, placed[p]->align);
        }
    }
}

void FillMarkRect(QPainter& painter, const QRect& rect, int color) {
    // rect holds (left, top) and (right, bottom) as exclusive edges, as device rectangles do.
    const QRect inner(rect.left(), rect.top(), rect.width(), rect.height());
    painter.save();
    painter.fillRect(inner, GridColor::toQColor(color));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, so 13 pixels wide must
    // be drawn as 12 to stay inside the fill.
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawStatusCell(const FlexGrid& grid, QPainter& painter, int row, int col, const QRect& cell) {
    if (row == 0)
        return;
    static const QString kPublication = QStringLiteral("公開オプション");
    static const QString kClass = QStringLiteral("物件分類");
    const QString key = grid.ColKey(col);
    const bool publication = key == kPublication;
    if (!publication && key != kClass)
        return;
    const QString text = grid.TextMatrix(row, col);       // the stored value
    const QString shown = grid.DisplayText(row, col);     // the text the cell shows
    const int align = grid.ColAlignment(col);
    int color = kBlack;
    bool right = false;
    if (!publication && !VbConvert::IsNumeric(text)) {
        color = classColor(text);
        right = align == 1;
    } else {
        // A publication cell whose text is not numeric counts as code 0 and so gets green.
        const double code = VbConvert::IsNumeric(text) ? VbConvert::CDbl(text) : 0;
        color = publication ? publicationColor(code) : classColor(code);
        // Alignment 9 puts the square on the right only if the shown text is not numeric. The
        // stored value picks the colour, the shown text the side.
        right = align == 1 || (!VbConvert::IsNumeric(shown) && align == 9);
    }
    // The cell's rectangle as the grid gives it: right and bottom are exclusive edges.
    const int left = cell.left(), top = cell.top(), rightEdge = cell.left() + cell.width(),
              bottom = cell.top() + cell.height();
    // QRect's two-point form takes an inclusive bottom right corner, hence the extra -1. A cell at
    // left 100, top 20, 80 wide and 20 high gives x 164 to 176 on the right or 103 to 115 on the
    // left, and y 22 to 36.
    const QRect square = right ? QRect(QPoint(rightEdge - 16, top + 2), QPoint(rightEdge - 3 - 1, bottom - 3 - 1))
                               : QRect(QPoint(left + 3, top + 2), QPoint(left + 16 - 1, bottom - 3 - 1));
    FillMarkRect(painter, square, color);
}

} // namespace phHtml
