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
//   become Fixed; a table whose window follows a user's resize is marked kUserResizes.
// The program's own views (FlexGrid, GridTable, GridList, GridTree) hold the first two in
// their own key handling, after the window's filters, and carry kOwnListKeys; FlexGrid keeps
// its AllowUserResizing.
//
//     ListRules::install();   // once, through ControlRules::install()

namespace ListRules {

// Installs the rules on the running application (again: no effect).
void install();

// A view property: the view drops typed letters and Ctrl+C in its own keyPressEvent.
inline constexpr char kOwnListKeys[] = "ownListKeys";
// A table property: its window follows the user's resize of its columns, which stays on.
inline constexpr char kUserResizes[] = "userResizes";

} // namespace ListRules
