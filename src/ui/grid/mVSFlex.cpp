/*
 * Keeps grid layouts in ini files, restores the list cursor and exchanges rows of ordering lists.
 * Saving collects key and value pairs from the columns and passes them to writeSection; reading
 * first gathers the stored places as slots and then lets applySlots move the columns. Columns are
 * mostly found by key through ColIndex, and column 0, the fixed one, is left out of the layouts.
 * StoreCursorPos and RestoreCursorPos belong together and must be called with the same mode. The
 * functions in detail do the grid's part of the row moves whose templates are in the header.
 */
#include "ui/grid/mVSFlex.h"

#include <QList>
#include <optional>
#include <utility>

#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace mVSFlex {

namespace {

using Keys = QList<std::pair<QString, std::optional<QString>>>;

bool writeSection(const QString& file, const QString& section, const Keys& keys) {
    // Nothing to store counts as success and leaves the file untouched.
    if (keys.isEmpty())
        return true;
    return IniFile::writeKeys(AppEnv::nativePath(file), section, keys);
}

// One placed column of a stored layout.
struct Slot {
    QString key;
    int width = 1000;
    int align = 9;
};

// The slot of a key: its stored width (a stored 0 reads as 1000) and alignment.
Slot slotOf(const SettingsReader& file, const QString& section, const QString& key) {
    Slot s;
    s.key = key;
    // Two sections are read for one column: the width from [section]Width under the plain key, the
    // alignment from [section] under the key with "Align" added.
    s.width = file.readLong(section + QStringLiteral("Width"), key, 1000);
    if (s.width == 0)
        s.width = 1000;
    s.align = file.readLong(section, key + QStringLiteral("Align"), 9);
    return s;
}

// Moves each slot's column to its position in ascending order, then sizes and (with
// data rows) aligns the column now at that position.
void applySlots(FlexGrid& grid, const QList<std::optional<Slot>>& placed) {
    // The index is the target position, so entry 0 stays unused. Each column is looked up afresh
    // because every move shifts others. With A, B, C and the stored places C=1, A=2, B=3, the
    // first step gives C, A, B, and the other two find their columns already in place.
    for (int p = 1; p < placed.size(); ++p) {
        if (!placed[p])
            continue;
        const int at = grid.ColIndex(placed[p]->key);
        if (at < 1 || p >= grid.Cols())
            continue;
        grid.setColPosition(at, p);
        grid.setColWidth(p, placed[p]->width);
        if (grid.Rows() > 1) {
            grid.setFixedAlignment(p, placed[p]->align);
            grid.setColAlignment(p, placed[p]->align);
        }
    }
}

bool saveLayout(const QString& section, const FlexGrid& grid, const QString& listCode, bool extraColumn, bool byKey) {
    const QString file = ColumnLayoutFile(listCode);
    Keys positions, widths;
    for (int c = 1; c < grid.Cols(); ++c) {
        // With byKey false the header text is itself looked up as a key, so only columns whose
        // header equals a key are saved. Position and width come from the column found, not from
        // c.
        const QString name = byKey ? grid.ColKey(c) : grid.TextMatrix(0, c);
        const int at = grid.ColIndex(name);
        if (name.isEmpty() || at < 1)
            continue;
        positions.append({name, QString::number(at)});
        widths.append({name, QString::number(grid.ColWidth(at))});
    }
    if (grid.Rows() > 1)
        positions.append({QStringLiteral("RowHeight"), QString::number(grid.RowHeight(1))});
    // The extra column is not counted in the file: three frozen columns with the flag set are
    // stored as 2.
    positions.append({QStringLiteral("FrozenCol"), QString::number(grid.FrozenCols() - (extraColumn ? 1 : 0))});
    // Both writes run before the results are joined, so a failure in the first section does not
    // keep the widths from being written.
    const bool first = writeSection(file, section, positions);
    const bool second = writeSection(file, section + QStringLiteral("Width"), widths);
    return first && second;
}

// Text that does not start with a number gives 0, and halves go to the even neighbour, 2.5 to 2.
// The value is bounded before the cast because converting a double outside the range of the
// integer is undefined.
std::int32_t leadingNumber(const QString& text) {
    const double v = VbConvert::roundHalfEven(VbConvert::Val(text));
    return std::int32_t(qBound(double(INT32_MIN), v, double(INT32_MAX)));
}

void selectWholeRow(FlexGrid& grid, int row) { grid.Select(row, 0, row, grid.Cols() - 1); }

} // namespace

QString ColumnLayoutFile(const QString& listCode) {
    return AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysCol") + listCode
           + QStringLiteral(".ini");
}

QString SharedColumnLayoutFile() { return AppFolder() + QStringLiteral("system\\SysCol.ini"); }

QString LayoutFileFor(const QString& listCode, bool sharedFile) {
    return sharedFile ? SharedColumnLayoutFile() : ColumnLayoutFile(listCode);
}

bool SaveColumnLayout(const QString& section, const FlexGrid& grid, const QString& listCode, bool extraColumn) {
    return saveLayout(section, grid, listCode, extraColumn, false);
}

bool SaveGridLayout(const QString& section, const FlexGrid& grid, const QString& listCode, bool extraColumn) {
    return saveLayout(section, grid, listCode, extraColumn, true);
}

void ReadColumnLayout(const QString& section, FlexGrid& grid, const QString& listCode, bool applyColumns,
                      bool sharedFile) {
    const SettingsReader file(LayoutFileFor(listCode, sharedFile));
    // The order matters: the minimum is set first, the height for all rows next, and row 0 last,
    // so that the header returns to the minimum whatever height is stored.
    grid.setRowHeightMin(225);
    grid.setRowHeight(-1, file.readLong(section, QStringLiteral("RowHeight"), 225));
    grid.setRowHeight(0, grid.RowHeightMin());
    if (!applyColumns)
        return;
    grid.setFrozenCols(file.readLong(section, QStringLiteral("FrozenCol"), 0));
    const int last = grid.Cols() - 1;
    // Sized so that a stored position serves directly as the index. The columns are moved only
    // after this loop, since moving them inside it would change which column c stands for.
    QList<std::optional<Slot>> placed(last + 1);
    for (int c = 1; c <= last; ++c) {
        const QString key = grid.ColKey(c);
        const int p = file.readLong(section, key, 0);
        // A missing entry reads as 0 and is skipped like a position beyond the last column; such a
        // column gets no slot, and so no stored width or alignment either.
        if (key.isEmpty() || p <= 0 || p > last || grid.ColIndex(key) < 1)
            continue;
        placed[p] = slotOf(file, section, key);  // a later column with the same position wins
    }
    applySlots(grid, placed);
}

bool SaveColumnAlign(const QString& section, const FlexGrid& grid, const QString& listCode) {
    Keys keys;
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        if (!key.isEmpty() && grid.ColIndex(key) > 0)
            keys.append({key + QStringLiteral("Align"), QString::number(grid.ColAlignment(c))});
    }
    return writeSection(ColumnLayoutFile(listCode), section, keys);
}

bool SaveStationColumnAlign(const QString& section, const FlexGrid& grid, const QString& listCode,
                            const QString& trainNm, const QString& stationNm) {
    Keys keys;
    const bool bukken = section == u"Bukken";
    for (int c = 1; c < grid.Cols(); ++c) {
        QString name = grid.TextMatrix(0, c);
        // The store's own captions are turned back into the fixed names before the lookup, so the
        // keys in the file do not depend on how a store labels these columns. If both captions are
        // equal, 沿線 is taken.
        if (bukken && name == trainNm)
            name = QStringLiteral("沿線");
        else if (bukken && name == stationNm)
            name = QStringLiteral("駅名");
        if (!name.isEmpty() && grid.ColIndex(name) > 0)
            keys.append({name + QStringLiteral("Align"), QString::number(grid.ColAlignment(c))});
    }
    return writeSection(ColumnLayoutFile(listCode), section, keys);
}

void SetAllRowHeights(FlexGrid& grid, std::int32_t height) {
    // The height of row 1 is read before the call that overwrites it.
    const int h = height != 0 ? height : grid.RowHeight(1);
    grid.setRedraw(0);
    grid.setRowHeight(-1, h);
    grid.setRedraw(2);
}

void CopyRowHeight(std::int32_t row, FlexGrid& grid) {
    if (row < 0)
        return;
    const int h = grid.RowHeight(row);
    grid.setRedraw(0);
    grid.setRowHeight(-1, h);
    grid.setRedraw(1);
}

void StoreCursorPos(const FlexGrid& grid, GridCursorPos& pos, const QString& keyColumn, const QString& keyText,
                    std::int16_t mode) {
    pos.LeftCol = grid.LeftCol();
    if (mode != 0) {
        // Mode 1 records row 1 whatever the grid shows; the number then comes from keyText, not
        // from a cell.
        pos.Row = mode == 1 ? 1 : grid.Row();
        pos.TopRow = mode == 1 ? 1 : grid.TopRow();
        pos.KeyValue = leadingNumber(keyText);
        return;
    }
    pos.TopRow = grid.TopRow();
    pos.Row = grid.Row();
    const int keyCol = grid.ColIndex(keyColumn);
    // With no data rows or no such key column, KeyValue keeps what pos held before.
    if (grid.Rows() > 1 && keyCol >= 0)
        pos.KeyValue = leadingNumber(grid.TextMatrix(grid.Row(), keyCol));
}

void RestoreCursorPos(FlexGrid& grid, const GridCursorPos& pos, const QString& keyColumn, std::int16_t mode) {
    grid.setLeftCol(pos.LeftCol);
    grid.setTopRow(pos.TopRow);
    const int keyCol = grid.ColIndex(keyColumn);
    if (mode != 0) {
        bool selected = false;
        // A remembered 0 counts as no number, so it is not searched for and row 1 is selected
        // instead.
        if (pos.KeyValue != 0 && keyCol >= 0) {
            const int row = grid.FindRow(QString::number(pos.KeyValue), 1, keyCol, true, true);
            if (row > 0) {
                selectWholeRow(grid, row);
                if (mode == 1)
                    grid.setTopRow(row);
                selected = true;
            }
        }
        if (!selected && grid.Rows() > 1)
            selectWholeRow(grid, 1);
        return;
    }
    if (grid.Rows() > 1) {
        // If row 8 was remembered and the grid now has 6 rows with the header, row 5 is selected.
        const int row = qMin(pos.Row, grid.Rows() - 1);
        if (row > 0)
            selectWholeRow(grid, row);
    }
    // Set again because selecting a row may scroll the grid.
    grid.setTopRow(pos.TopRow);
}

bool SaveSortCursorPos(bool keepCursorAfterSort) {
    cPrivateProfile ini;
    // The path has no list code, so the switch is one per user and not one per list.
    ini.setFileName(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    ini.setSectionName(QStringLiteral("Option"));
    ini.setKeyName(QStringLiteral("SortCursorPos"));
    return ini.SetString(keepCursorAfterSort ? QStringLiteral("1") : QStringLiteral("0")) != 0;
}

namespace detail {

// First half of a step, completed by moveAndSelect. Say row 3 holds C with order 30 and row 2
// holds B with 20: the cells are exchanged to C 20 and B 30, then row 3 moves to place 2, so the
// orders still read 20, 30 from the top. The grid needs columns keyed Order and Key.
void exchangeOrders(FlexGrid& grid, int r, int other, QString& keyR, QString& keyOther, std::int32_t& orderR,
                    std::int32_t& orderOther) {
    const int orderCol = grid.ColIndex(QStringLiteral("Order"));
    const int keyCol = grid.ColIndex(QStringLiteral("Key"));
    orderR = leadingNumber(grid.TextMatrix(r, orderCol));
    orderOther = leadingNumber(grid.TextMatrix(other, orderCol));
    grid.setTextMatrix(r, orderCol, QString::number(orderOther));
    grid.setTextMatrix(other, orderCol, QString::number(orderR));
    keyR = grid.TextMatrix(r, keyCol);
    keyOther = grid.TextMatrix(other, keyCol);
}

void moveAndSelect(FlexGrid& grid, int r, int other) {
    grid.setRowPosition(r, other);
    // The moved row now stands at other, so the selection goes with it, while r holds the row it
    // changed places with.
    grid.Select(other, 1);
    grid.ShowCell(r, 0);
}

// These wrappers let the move templates work in a header where FlexGrid is only declared. Each
// beginMove needs its endMove, also when a step throws, or the grid stays without redrawing.
void beginMove(FlexGrid& grid) { grid.setRedraw(0); }
void endMove(FlexGrid& grid) { grid.setRedraw(1); }
int lastRow(const FlexGrid& grid) { return grid.Rows() - 1; }

} // namespace detail

} // namespace mVSFlex
