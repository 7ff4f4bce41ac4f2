#pragma once
// Grid helpers of the property lists and the recordset lists: the stored column
// layout applied to a grid bound to a recordset, and the status squares of the
// columns 公開オプション and 物件分類.

#include <QRect>
#include <QString>

#include "platform/db/Recordset.h"

class FlexGrid;
class QPainter;

namespace phHtml {

// Applies the layout stored under the section (mVSFlex's column layout files; the
// shared default file with sharedFile) to a grid bound to the recordset, keyed by the
// recordset's field names: FrozenCol, the positions, widths and (with data rows)
// alignments of the fields, RowHeight (minimum 300 for "Schedul", else 225) and the
// fixed column's width 405. Positions of 0 or less, beyond the number of fields or of
// fields the grid lacks are ignored.
void ReadRecordsetLayout(const QString& section, FlexGrid& grid, const ldb::Recordset& rs, const QString& listCode,
                         bool sharedFile);

// Paints the status square into a cell of the column keyed 公開オプション or 物件分類
// (nothing for the header row or another column): 13 pixels wide, 2 pixels below the
// top to 3 above the bottom, 3 pixels in from the left or right edge, framed black.
// Called from the grid's DrawCell with the rectangle it gives.
void DrawStatusCell(const FlexGrid& grid, QPainter& painter, int row, int col, const QRect& cell);
// Fills the rectangle (left, top, right, bottom exclusive) with the colour value
// (&HBBGGRR) and frames it with a one-pixel black border.
void FillMarkRect(QPainter& painter, const QRect& rect, int color);

} // namespace phHtml
