#pragma once
// The column menu of a list grid's header cells (mnu_align): the four alignments, freezing
// up to the column, fitting one or every column's width and, on the lists that sort
// through a query, the keep-selected-row switch. The menu's column is kept in the menu's
// "Tag" property as text; the windows add what the change means for their own layout
// (the layout group of a property kind, or the window's layout-changed marker).

#include <QPoint>
#include <QString>
#include <array>

class FlexGrid;
class QAction;
class QMenu;
class QWidget;

namespace GridColumnMenu {

// The alignment codes of the four alignment items, in their order.
inline constexpr std::array<int, 4> kAlignments{1, 4, 7, 9};

// Builds the menu "mnu_align" with the items mnu_LeftAlign, mnu_CenterAlign,
// mnu_RightAlign, mnu_AutoAlign, mnu_Space, mnu_FrozonCol, mnu_ColAutoSize,
// mnu_ColAllAutoSize, mnu_Space1 and mnu_CursorPos (checkable where they show a state).
QMenu* build(QWidget* owner);
// Renames a built menu "popAlign" with the entries popAlign_Left, _Center, _Right, _General,
// _Frozen, _AutoSize, _AllAutoSize and _CursorPos, for the lists whose menu carries those
// names; popup and entry find the entries by the builder's names all the same. The two
// separators take the names given (the lists name them differently); none: unchanged.
void nameAsPopAlign(QMenu* menu, const char* space = nullptr, const char* space1 = nullptr);
// The entry the builder named builderName ("mnu_FrozonCol"), whatever its name now.
QAction* entry(QMenu* menu, const char* builderName);

// True for a right button on a header cell of a data column (column 1 or later) of a grid
// that shows at least one data row.
bool opensAt(const FlexGrid& grid, int button, int row, int col);

// Remembers the column, checks the alignment item whose code equals the column's
// alignment (none for any other code) and the keep-row item by keepRow, shows or hides
// mnu_Space1 and mnu_CursorPos, and pops the menu up just under the column's header cell
// (offset as in underHeader).
void popup(QMenu* menu, FlexGrid& grid, int col, bool keepRowItems, bool keepRow, QPoint offset = {1, 2});

// The column the menu was last opened on; -1 before the first time or when the grid has
// no such column now (a column below firstColumn counts as none: the lists whose menu
// opens on the fixed column too pass 0).
int column(const QMenu* menu, const FlexGrid& grid, int firstColumn = 1);

// Where a column menu opens: the global position just under the header cell of the
// column, offset from the cell's bottom left corner by the given pixels (a menu opened at
// a right press drops from the clicked header cell, wherever the pointer is in it).
QPoint underHeader(const FlexGrid& grid, int col, QPoint offset = {1, 2});
// The global position the given pixels below the pointer (menus of data rows that open
// beside the pointer without covering the pressed row).
QPoint belowPointer(int pixels);

// The data and header alignment of the column.
void setAlignment(FlexGrid& grid, int col, int alignment);

// Columns 1 to col stay in place when the grid scrolls sideways.
void freezeTo(FlexGrid& grid, int col);

// Fits the column's width to its contents, or every column from 1 to the last.
void fitWidths(FlexGrid& grid, int col, bool all);

} // namespace GridColumnMenu
