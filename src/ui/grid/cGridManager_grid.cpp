// cGridManager: a layout group carried onto the list's grid and back, and the list
// cursor across a reload.
#include <QElapsedTimer>

#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridLog.h"
#include "ui/grid/cGridManager.h"

namespace {

// The whole number a cell holds (its leading number, rounded), within 32 bits.
qint32 cellNumber(const QString& text) {
    const double v = VbConvert::roundHalfEven(VbConvert::Val(text));
    // Bounded before the cast, because converting a double outside the 32-bit range is undefined
    // in C++.
    return qint32(qBound(double(INT32_MIN), v, double(INT32_MAX)));
}

void selectWholeRow(FlexGrid& grid, int row) { grid.Select(row, 0, row, grid.Cols() - 1); }

} // namespace

void cGridManager::GridRefresh(const QString& key, FlexGrid& grid, bool allClasses, bool full, bool keepHeaderWidth) {
    Q_UNUSED(allClasses);
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group)
        return;
    // Positions are handed out in the sequence of the loop below, so the columns must be sorted by
    // Order first.
    group->Columns().RebuildOrder();
    grid.setRowHeightMin(255);
    grid.setRowHeight(-1, group->RowHeight());
    // Comes after the call for all rows, so the header row ends at the minimum whatever height the
    // group holds.
    grid.setRowHeight(0, grid.RowHeightMin());
    if (!full)
        return;
    // Drawing is off while the columns move. The earlier state is remembered so that a caller who
    // had already switched it off gets the grid back still off.
    const int redraw = grid.Redraw();
    grid.setRedraw(0);
    if (!keepHeaderWidth)
        grid.setColWidth(0, 300);
    // A frozen count that doesn't fit is skipped, and the grid keeps the one it had.
    if (group->FrozenCol() < grid.Cols())
        grid.setFrozenCols(group->FrozenCol());
    // Starts at 1 because column 0 is the header column.
    int position = 1;
    for (const auto& c : group->Columns()) {
        int at = grid.ColIndex(c->Key());
        if (at == -1)
            continue;
        // Columns are placed from left to right, so those already placed don't shift. If the group
        // has A, B and C and the grid lacks B, A goes to 1 and C to 2; grid columns unknown to the
        // group end up behind them.
        grid.setColPosition(at, position);
        // The move changed the column's index, so it is looked up again before alignment and width
        // are set.
        at = grid.ColIndex(c->Key());
        if (grid.Rows() >= 1) {
            grid.setFixedAlignment(at, c->Align());
            grid.setColAlignment(at, c->Align());
        }
        grid.setColWidth(at, c->Width());
        ++position;
    }
    grid.setRedraw(redraw == 0 ? 0 : 1);
}

void cGridManager::GridResize(const QString& key, FlexGrid& grid, int row, int col) {
    Q_UNUSED(col);
    QElapsedTimer watch;
    watch.start();
    // A column resize arrives with row -1, which GridResizeRow ignores. The widths are read back
    // in either case, so col is not needed.
    GridResizeRow(key, grid, row);
    GridResizeCols(key, grid);
    GridLog::DebugOut(QStringLiteral("cGridManager.GridResize:") + QString::number(watch.elapsed()) + QStringLiteral("ms"));
}

void cGridManager::GridResizeRow(const QString& key, FlexGrid& grid, int row) {
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group || row < 0)
        return;
    // The group takes the height from the grid first, and the next call spreads that value to the
    // other rows.
    group->setRowHeight(grid.RowHeight(row));
    // Every data row, and the rows a later fill adds.
    grid.setRowHeight(-1, group->RowHeight());
}

void cGridManager::GridResizeCols(const QString& key, FlexGrid& grid) {
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group)
        return;
    for (int c = 1; c < grid.Cols(); ++c)
        if (const auto column = group->Columns().Find(grid.ColKey(c), 1))
            column->setWidth(grid.ColWidth(c));
}

void cGridManager::GridResizeCol(const QString& key, FlexGrid& grid, int col) {
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group || col < 0)
        return;
    if (const auto column = group->Columns().Find(grid.ColKey(col), 1))
        column->setWidth(grid.ColWidth(col));
}

void cGridManager::GridFrozenCol(const QString& key, FlexGrid& grid, int offset) {
    // With 3 frozen columns in the grid and an offset of 1, the group stores 2. GridRefresh
    // applies the stored number without adding an offset.
    if (const auto group = m_groups ? m_groups->Find(key, 1) : nullptr)
        group->setFrozenCol(grid.FrozenCols() - offset);
}

void cGridManager::GridColAlign(const QString& key, FlexGrid& grid, int col, int alignment) {
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group)
        return;
    grid.setFixedAlignment(col, alignment);
    grid.setColAlignment(col, alignment);
    // The grid column is aligned even if the group doesn't know it; in that case there is just
    // nothing to remember.
    if (const auto column = group->Columns().Find(grid.ColKey(col), 1))
        column->setAlign(alignment);
}

void cGridManager::GridMoveCol(const QString& key, FlexGrid& grid, int position, bool before) {
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group)
        return;
    // The grid has already moved the column, so its key is read at the new position and its
    // neighbours are the ones it now stands between.
    const QString moved = grid.ColKey(position);
    const bool hasNext = position + 1 < grid.Cols();
    // Column 0 is the header column and doesn't count as a neighbour.
    const bool hasPrevious = position - 1 >= 1;
    bool goesBefore = position == 1 || before;
    // A neighbour the rule picks but the grid lacks: the other side, when there is one.
    if (goesBefore && !hasNext)
        goesBefore = false;
    else if (!goesBefore && !hasPrevious)
        goesBefore = true;
    if ((goesBefore && !hasNext) || (!goesBefore && !hasPrevious))
        return;
    const QString target = grid.ColKey(goesBefore ? position + 1 : position - 1);
    // Keys are passed instead of positions because the group may hold columns the grid lacks,
    // which makes the two numberings differ.
    group->Columns().ChangeOrder(moved, target, goesBefore);
}

void cGridManager::GridMaskCol(const QString& key, FlexGrid& grid, int kind, bool allClasses, bool codedValues) {
    Q_UNUSED(allClasses);
    static const char16_t* const kRenamed[] = {u"沿線", u"駅名", u"共益費_管理費", u"敷引_償却", u"敷引_償却単位", u"号室",
                                               u"建物構造", u"総戸数", u"フリー1", u"フリー2", u"フリー3"};
    // These are the fields for which GridRenameCol can return something other than the field name;
    // the two lists have to agree.
    for (const char16_t* name : kRenamed) {
        const QString field = QString::fromUtf16(name);
        const int c = grid.ColIndex(field);
        if (c != -1)
            grid.setTextMatrix(0, c, GridRenameCol(field, kind));
    }
    if (const auto group = m_groups ? m_groups->Find(key, 1) : nullptr) {
        // Everything is made visible first, so a column hidden by an earlier call reappears once
        // its mark is gone. Without a group the hidden state is left alone.
        grid.setColHidden(-1, false);
        for (int c = 1; c < grid.Cols(); ++c) {
            const auto column = group->Columns().Find(grid.ColKey(c), 1);
            if (column && column->Hidden())
                grid.setColHidden(c, true);
        }
    }
    static const char16_t* const kMoney[] = {u"賃料", u"坪賃料", u"共益費_管理費", u"坪管理費", u"駐車場料金", u"火災保険料",
                                             u"入居費用", u"めやす賃料", u"諸費用額1", u"諸費用額2", u"諸費用額3", u"諸費用額4"};
    for (const char16_t* name : kMoney) {
        const int c = grid.ColIndex(QString::fromUtf16(name));
        if (c != -1)
            grid.setColFormat(c, QStringLiteral("Currency"));
    }
    if (codedValues) {
        // Each entry pairs a stored number with the text shown for it: a 種別 of 2 reads 駐車場.
        const struct { const char16_t* field; const char16_t* list; } codes[] = {
            {u"種別", u"#0;居住用|#1;事業用|#2;駐車場"},
            {u"物件分類", u"#0;通常|#1;商談中|#2;成約済|#3;部屋止"},
            {u"公開オプション", u"#0;一般|#1;メール|#2;会員|#3;ラフ"},
        };
        for (const auto& code : codes) {
            const int c = grid.ColIndex(QString::fromUtf16(code.field));
            if (c != -1)
                grid.setColComboList(c, QString::fromUtf16(code.list));
        }
    }
    switch (kind) {
    case 0: grid.setBackColorAlternate(0xC0FFC0); break;
    case 1: grid.setBackColorAlternate(0xC0E0FF); break;
    case 2: grid.setBackColorAlternate(0xFFC0C0); break;
    case 3: grid.setBackColorAlternate(0xC0FFFF); break;
    default: break;
    }
}

void cGridManager::StoreCursorPos(const FlexGrid& grid, const QString& keyColumn, qint32 number, int mode) {
    if (keyColumn.isEmpty())
        return;
    const int row = grid.Row();
    const int keyCol = grid.ColIndex(keyColumn);
    m_cursor[0] = grid.LeftCol();
    if (mode == 0) {
        m_cursor[1] = grid.TopRow();
        m_cursor[2] = row;
        // More than one row means there is a data row below the header. Otherwise the number from
        // the previous call stays.
        if (grid.Rows() > 1 && keyCol != -1)
            m_cursor[3] = cellNumber(grid.TextMatrix(row, keyCol));
    } else if (mode == 1) {
        // Row 1 is remembered on purpose in place of the current position: after the reload the
        // list starts at the top, until RestoreCursorPos finds the number.
        m_cursor[1] = 1;
        m_cursor[2] = 1;
        m_cursor[3] = number;
    } else {
        m_cursor[1] = grid.TopRow();
        m_cursor[2] = row;
        m_cursor[3] = number;
    }
}

// Meant to run after the reload has filled the grid, with the same mode as the StoreCursorPos call
// before it.
void cGridManager::RestoreCursorPos(FlexGrid& grid, const QString& keyColumn, int mode) {
    if (keyColumn.isEmpty())
        return;
    const int keyCol = grid.ColIndex(keyColumn);
    grid.setLeftCol(m_cursor[0]);
    grid.setTopRow(m_cursor[1]);
    if (mode == 0) {
        if (grid.Rows() > 1) {
            const int last = grid.Rows() - 1;
            // The list may have become shorter: a remembered row 12 in a grid of 10 rows becomes
            // row 9, the last one.
            const int row = m_cursor[2] >= last ? last : m_cursor[2];
            if (row > 0)
                selectWholeRow(grid, row);
        }
        // Set a second time because selecting a row can scroll the grid away from the remembered
        // top row.
        grid.setTopRow(m_cursor[1]);
        return;
    }
    if (m_cursor[3] > 0) {
        // The search starts at row 1 to leave out the header. A missing key column gives -1, like
        // a number not found, and both leave the selection alone.
        const int row = keyCol == -1 ? -1 : grid.FindRow(QString::number(m_cursor[3]), 1, keyCol, true, true);
        if (row > 0) {
            selectWholeRow(grid, row);
            if (mode == 1)
                grid.setTopRow(row);
        }
    } else if (grid.Rows() > 1) {
        // Reached when no number above 0 was remembered, not when a remembered one is no longer in
        // the list.
        selectWholeRow(grid, 1);
    }
}
