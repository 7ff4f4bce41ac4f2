// fEstMastEx: the list grid's events. A header click sorts through the list query (the
// view never sorts by itself); moved, resized and frozen columns and alignments are
// written to the user's layout file of the kind at once; a right click on a header
// opens the column menu popAlign.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

#include "core/config/SysFile.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

const QString kSection = QStringLiteral("Bukken");

// Keys are compared whole and case-sensitively with the grid's column key. A hit makes
// ListHeaderSort set the order to 0, which cancels the sort before any query runs.
bool neverSorted(const QString& key) {
    static const QStringList keys = {QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                                     QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    return keys.contains(key);
}

} // namespace

// Reads the kind's layout into the grid manager before handing back its key, so a caller works on
// the layout of the current m_syubetu. There is no null check here: callers test m_gridManager
// first.
QString fEstMastEx::listLayoutKey() {
    const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu);
    m_gridManager->Readfile(key, kSection, m_syubetu, false, false);
    return key;
}

// The three flags go straight to SaveFile. A column move passes only order, an alignment only
// align, a resize only width, and a freeze passes none of them.
void fEstMastEx::saveListLayout(bool order, bool align, bool width) {
    const QString key = listLayoutKey();
    m_gridManager->SaveFile(key, kSection, m_syubetu, QString(), false, order, align, width);
}

// The order is read and written: setting it to 0 tells the BeforeSort handler to cancel. The sort
// itself is a new query, not a rearrangement of the rows in the grid.
void fEstMastEx::ListHeaderSort(int col, int& order) {
    if (order == 0 || m_masterCallType != 0 || !m_gridManager || !m_sqlBuilder)
        return;
    const QString column = m_grid->ColKey(col);
    if (neverSorted(column) || column.isEmpty()) {
        order = 0;
        return;
    }
    // Only a column of the layout reaches ORDER BY.
    const QString key = listLayoutKey();
    const QString sortPart = m_gridManager->CheckFixSortParts(key, m_syubetu, column);
    if (sortPart.isEmpty()) {
        order = 0;
        return;
    }
    m_sqlBuilder->setSortParts(sortPart);
    // The grid's order 1 becomes ASC; every other non-zero value becomes DESC.
    m_sqlBuilder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // One remembered sort per kind, with the index held to 0 to 3, so a kind of 5 would use slot 3
    // and -1 slot 0. BukkenListQuery reads the same slot, which is how the sort outlives a reset
    // or a change of class.
    ListSortSetting& memory = MastSort[std::size_t(std::clamp(m_syubetu, 0, 3))];
    memory.SortItem = m_sqlBuilder->SortParts();
    memory.SortMode = m_sqlBuilder->OrderParts();
    // Must follow setSortParts: it reads the new sort column from the builder, so that a sort on a
    // hidden column still has its column in the select list.
    RebuildSelectList();
    // Read once, so that storing and restoring the position stay a pair around the query.
    const bool keep = ConfigSetting.SortCursorPos;
    if (keep)
        StoreListPosition(1, true);
    DBQuery_SearchForced();
    if (keep)
        RestoreListPosition(1);
}

// x and y are in this window's coordinates; if either is -1 the menu opens at the mouse pointer.
void fEstMastEx::ShowColumnMenu(int alignment, int col, int x, int y) {
    auto* menu = findChild<QMenu*>(QStringLiteral("popAlign"));
    // popup returns at once and the chosen action fires later, so the column has to be kept on the
    // menu for the handlers to find.
    setMenuColumn(col);
    for (int i = 0; i < 4; ++i) {
        QAction* a = findChild<QAction*>(QStringLiteral("popAlign_Item(") + QString::number(i) + u')');
        a->setCheckable(true);
        // Ticks the entry whose alignment equals the column's; if none of the four matches, none
        // is ticked.
        a->setChecked(alignment == GridColumnMenu::kAlignments[std::size_t(i)]);
    }
    QAction* keep = findChild<QAction*>(QStringLiteral("popAlign_Item(9)"));
    keep->setCheckable(true);
    keep->setChecked(ConfigSetting.SortCursorPos);
    menu->popup(x != -1 && y != -1 ? mapToGlobal(QPoint(x, y)) : QCursor::pos());
}

// The column travels as text in the menu's Tag: 5 is kept as "5", and a negative column as an
// empty text, which menuColumn turns back into -1. Column 0 therefore stays distinct from no
// column.
void fEstMastEx::setMenuColumn(int col) {
    findChild<QMenu*>(QStringLiteral("popAlign"))->setProperty("Tag", col < 0 ? QString() : QString::number(col));
}

int fEstMastEx::menuColumn() const {
    const QString tag = findChild<QMenu*>(QStringLiteral("popAlign"))->property("Tag").toString();
    return tag.isEmpty() ? -1 : tag.toInt();
}

void fEstMastEx::ColumnAlignSet(int alignment) {
    if (!m_gridManager)
        return;
    const int col = menuColumn();
    if (col < 0)
        return;
    WaitPointer wait;
    m_gridManager->GridColAlign(listLayoutKey(), *m_grid, col, alignment);
    saveListLayout(false, true, false);
}

// Freezes through the menu's column, then takes the same saving path as a freeze made by the user
// with the mouse.
void fEstMastEx::ColumnFreeze() {
    const int col = menuColumn();
    if (col < 0)
        return;
    GridColumnMenu::freezeTo(*m_grid, col);
    ListFrozenChanged();
}

void fEstMastEx::ListFrozenChanged() {
    if (!m_gridManager)
        return;
    m_gridManager->GridFrozenCol(listLayoutKey(), *m_grid, 0);
    saveListLayout(false, false, false);
}

void fEstMastEx::ListResized(int row, int col) {
    if (!m_gridManager)
        return;
    WaitPointer wait;
    m_gridManager->GridResize(listLayoutKey(), *m_grid, row, col);
    saveListLayout(false, false, true);
}

// The new widths are stored through ListResized, as after a resize by hand; the current cell
// merely fills its row and column arguments.
void fEstMastEx::ColumnAutoSize(bool all) {
    const int col = menuColumn();
    if (col < 0)
        return;
    GridColumnMenu::fitWidths(*m_grid, col, all);
    ListResized(m_grid->Row(), m_grid->Col());
}

void fEstMastEx::SortCursorPosToggle() {
    SysFile::ToggleSortCursorPos(this);
}

// To be run once per grid, with popAlign's actions already created. Lambda connections cannot be
// made unique, so a second call would make each handler run twice.
void fEstMastEx::connectListGrid() {
    m_grid->setExplorerBar(FlexGrid::ExSortMove);
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        ListHeaderSort(col, order);
        if (order == 0)
            cancel = true;
    });
    // The grid's Tag carries the left column across a move. It is noted before the move, and a
    // scroll replaces it with the column that was leftmost before that scroll.
    connect(m_grid, &FlexGrid::BeforeMoveColumn, this,
            [this](int, int&, bool&) { m_grid->setProperty("Tag", QString::number(m_grid->LeftCol())); });
    connect(m_grid, &FlexGrid::AfterScroll, this,
            [this](int, int oldLeft, int, int) { m_grid->setProperty("Tag", QString::number(oldLeft)); });
    connect(m_grid, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) {
        if (!m_gridManager)
            return;
        WaitPointer wait;
        m_gridManager->GridMoveCol(listLayoutKey(), *m_grid, position, true);
        saveListLayout(true, false, false);
        const int left = m_grid->property("Tag").toInt();
        // An empty or zero Tag gives 0, in which case the list goes back to column 1.
        m_grid->setLeftCol(left > 0 ? left : 1);
    });
    m_grid->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(m_grid, &FlexGrid::BeforeUserResize, this, [](int row, int col, bool& cancel) {
        // Row 0 and column 0 keep their size.
        if (row == 0 || col == 0)
            cancel = true;
    });
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) { ListResized(row, col); });
    connect(m_grid, &FlexGrid::AfterUserFreeze, this, [this] { ListFrozenChanged(); });
    // A right press on a data row is refused; on a header it opens the column menu just
    // under the header cell.
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        if (m_grid->MouseRow() != 0 || m_grid->MouseCol() < 0) {
            cancel = true;
            return;
        }
        const int col = m_grid->MouseCol();
        // Turned into window coordinates because ShowColumnMenu maps them back to the screen.
        const QPoint at = mapFromGlobal(GridColumnMenu::underHeader(*m_grid, col, {2, 4}));
        ShowColumnMenu(m_grid->ColAlignment(col), col, at.x(), at.y());
    });

    // Entry i must stand for the same alignment here and in ShowColumnMenu, which ticks it; both
    // index kAlignments. The value is captured when connecting.
    for (int i = 0; i < 4; ++i)
        connect(findChild<QAction*>(QStringLiteral("popAlign_Item(") + QString::number(i) + u')'), &QAction::triggered,
                this, [this, a = GridColumnMenu::kAlignments[std::size_t(i)]] { ColumnAlignSet(a); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_Item(5)")), &QAction::triggered, this, [this] { ColumnFreeze(); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_Item(6)")), &QAction::triggered, this,
            [this] { ColumnAutoSize(false); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_Item(7)")), &QAction::triggered, this,
            [this] { ColumnAutoSize(true); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_Item(9)")), &QAction::triggered, this,
            [this] { SortCursorPosToggle(); });
}
