#pragma once
// The grid helpers of the non-property lists: their column layout files, row heights,
// row moves of ordering lists and the list cursor across a re-query.
//
// Column layout files: the shared default system\SysCol.ini and one per-user file per
// list code, system\<user>SysCol<code>.ini. A list's layout is two sections:
//   [section]       column key = position (1 = first after the fixed column),
//                   RowHeight (twips), FrozenCol, <key>Align = alignment code
//   [section]Width  column key = width in twips
// Keys of columns a grid does not have are ignored on reading and stay in the file.
// A save writes each section in one go (IniFile::writeKeys); a failed write leaves the
// old file and is answered with false.

#include <QString>
#include <cstdint>


class FlexGrid;

namespace mVSFlex {

// The per-user layout file of a list code: AppFolder + system\<user>SysCol<code>.ini.
QString ColumnLayoutFile(const QString& listCode);
// The shared default file: AppFolder + system\SysCol.ini.
QString SharedColumnLayoutFile();
// The file a reader uses: the shared default file or the per-user file.
QString LayoutFileFor(const QString& listCode, bool sharedFile);

// Positions and widths keyed by each column's header text (a header that is no
// column's key is skipped), RowHeight (only with data rows) and FrozenCol (one less
// with the extra-column flag).
bool SaveColumnLayout(const QString& section, const FlexGrid& grid, const QString& listCode, bool extraColumn);
// The same, keyed by each column's key.
bool SaveGridLayout(const QString& section, const FlexGrid& grid, const QString& listCode, bool extraColumn);
// Applies the stored row heights (minimum 225) and, with applyColumns, the frozen
// columns, positions, widths and alignments (alignments only with data rows).
void ReadColumnLayout(const QString& section, FlexGrid& grid, const QString& listCode, bool applyColumns,
                      bool sharedFile);
// <key>Align = the cell alignment of every column whose key is a column of the grid.
bool SaveColumnAlign(const QString& section, const FlexGrid& grid, const QString& listCode);
// The same keyed by header text; in section "Bukken" the store's captions of the line
// and station columns ([Area] TrainNm, StationNm, passed by the caller) stand for
// 沿線 and 駅名.
bool SaveStationColumnAlign(const QString& section, const FlexGrid& grid, const QString& listCode,
                            const QString& trainNm, const QString& stationNm);

// The two lists of the matching windows keep their layouts keyed by column key in
// [section] and [section]Width of the list code's per-user file. The save runs only
// while flag holds the list's change mark (then cleared) and writes every keyed
// column's position and width, RowHeight (row 0) and FrozenCol. The read applies the
// frozen columns, the row heights (default and minimum 300), the stored positions,
// widths (0 and missing: 1000) and, with data rows, alignments (default 9); a stored
// position outside the columns is skipped and of two columns with one position the
// later wins.
void SaveColPositionMatch(const QString& section, const FlexGrid& grid, const QString& listCode, QString& flag);
void ReadColPositionMatch(const QString& section, FlexGrid& grid, const QString& listCode);

// Every data row gets the height (0: the height of row 1), drawing suspended.

void SetAllRowHeights(FlexGrid& grid, std::int32_t height);
// Every data row gets the height of that row; nothing for a negative row.
void CopyRowHeight(std::int32_t row, FlexGrid& grid);

// The list cursor: first scrollable column, first row in view, current row, and the
// number held in the key column of the current row.
struct GridCursorPos {
    std::int32_t LeftCol = 0;
    std::int32_t TopRow = 0;
    std::int32_t Row = 0;
    std::int32_t KeyValue = 0;
};
// Mode 0 reads the number from the key column of the current row (kept when the list
// is empty); mode 1 remembers row 1 at the top and the number of keyText; another
// mode the current row and the number of keyText.
void StoreCursorPos(const FlexGrid& grid, GridCursorPos& pos, const QString& keyColumn, const QString& keyText,
                    std::int16_t mode);
// Scrolls back and selects the remembered row (mode 0, lowered to the last row) or the
// row holding the remembered number (other modes; row 1 when it is gone; in mode 1
// scrolled to the top).
void RestoreCursorPos(FlexGrid& grid, const GridCursorPos& pos, const QString& keyColumn, std::int16_t mode);

// Writes the keep-cursor-after-sort switch: system\<user>SysEnv.ini [Option]
// SortCursorPos = 1 or 0. False when the file refuses it.
bool SaveSortCursorPos(bool keepCursorAfterSort);

// ---- row moves of an ordering list (columns keyed "Order" and "Key")

// The item of the key gets the order and bit 1 of Action. A key that is not in the
// collection throws VbError 5.
template <class Items>
void SetItemOrder(Items& items, const QString& key, std::int32_t order) {
    const auto item = items.Item(key);
    item->setOrder(order);
    item->setAction(item->Action() | 1);
}

namespace detail {
// Reads the Order values of rows r and other (their leading numbers), writes each into
// the other row's Order cell and gives back the two rows' Key texts.
void exchangeOrders(FlexGrid& grid, int r, int other, QString& keyR, QString& keyOther, std::int32_t& orderR,
                    std::int32_t& orderOther);
// Moves row r to the other's position, selects that row at column 1 and shows row r.
void moveAndSelect(FlexGrid& grid, int r, int other);
void beginMove(FlexGrid& grid);
void endMove(FlexGrid& grid);
int lastRow(const FlexGrid& grid);

template <class Items>
void step(Items& items, FlexGrid& grid, int r, int other) {
    QString keyR, keyOther;
    std::int32_t a = 0, b = 0;
    exchangeOrders(grid, r, other, keyR, keyOther, a, b);
    SetItemOrder(items, keyR, b);
    SetItemOrder(items, keyOther, a);
    moveAndSelect(grid, r, other);
}
} // namespace detail

// Moves the row up, step by step while the row is not below stopRow, so that it ends
// before stopRow (to the top with stopRow 2). Nothing for row 1; never past row 1.
// The Order cells keep their values by position; the items carry the new orders.
template <class Items>
void MoveRowUp(Items& items, FlexGrid& grid, std::int32_t row, std::int32_t stopRow) {
    detail::beginMove(grid);
    try {
        if (row > 1)
            for (int r = row; r >= stopRow && r > 1; --r)
                detail::step(items, grid, r, r - 1);
    } catch (...) {
        detail::endMove(grid);
        throw;
    }
    detail::endMove(grid);
}

// The mirror of MoveRowUp: acts only before the last row and leaves the row after
// stopRow (at the bottom with stopRow = the last row - 1).
template <class Items>
void MoveRowDown(Items& items, FlexGrid& grid, std::int32_t row, std::int32_t stopRow) {
    detail::beginMove(grid);
    try {
        const int last = detail::lastRow(grid);
        if (row >= 1 && row < last)
            for (int r = row; r <= stopRow && r < last; ++r)
                detail::step(items, grid, r, r + 1);
    } catch (...) {
        detail::endMove(grid);
        throw;
    }
    detail::endMove(grid);
}

} // namespace mVSFlex
