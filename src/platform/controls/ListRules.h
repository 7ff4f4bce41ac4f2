#pragma once
// What Qt's item views let a user do that the system's lists and grids do not, taken away from
// every view of the program, Qt's own included:
// - a letter, digit or sign typed into a table (QTableView, QTableWidget) moves no row: the
//   system's grid has no find-as-you-type (list boxes and trees keep Qt's, see OtherKeys). The
//   key still reaches the window's own filters on the table, without its text; a table whose
//   cells the user edits by typing keeps the key for its editor;
// - Ctrl+C on a list, tree, table or grid copies nothing: the user's clipboard keeps what it
//   held (Qt copies the current item's text); a cell's editor keeps its own Ctrl+C;
// - the user resizes no column or row of a table by its headers (Qt's headers are
//   Interactive): a section the window made Stretch or ResizeToContents stays so, the others
//   become Fixed; a table whose window follows a user's resize is marked kUserResizes;
// - a refill of a table keeps its current row (keepCurrentRowOnRefill);
// - in a single-selection view (a list, a tree, a table, FlexGrid with AllowSelection off)
//   Ctrl with a left press or Ctrl+Space on the selected item leaves it selected: the input
//   goes on without Ctrl (Qt deselects the item); the file chooser keeps Qt's.
// The program's own views (FlexGrid, GridTable, GridList, GridTree) hold the first two in
// their own key handling, after the window's filters, and carry kOwnListKeys; FlexGrid keeps
// its AllowUserResizing and its own Row.
//
//     ListRules::install();   // once, through ControlRules::install()

class QAbstractItemView;

namespace ListRules {

// Installs the rules on the running application (again: no effect).
void install();

// Keeps view's current row over a refill: once every row is taken away (setRowCount(0), a
// table's clear, a table model's reset) and new rows come, the current row comes back, clamped
// to the last row and column, selected as the view selects (nothing lit with NoSelection), on
// the next turn of the event loop, after the window's fill. A current item the window set
// meanwhile stands; with no rows there is none. The row put back opens no editor, whatever the
// view's edit triggers. Watches the view's model as it is at the call,
// and again at the next call (again on the same model: no effect). Qt's own tables get it from
// the rules when they are polished or shown; the program's own views call it when made.
void keepCurrentRowOnRefill(QAbstractItemView& view);

// A view property: the view drops typed letters and Ctrl+C in its own keyPressEvent.
inline constexpr char kOwnListKeys[] = "ownListKeys";
// A table property: its window follows the user's resize of its columns, which stays on.
inline constexpr char kUserResizes[] = "userResizes";

} // namespace ListRules
