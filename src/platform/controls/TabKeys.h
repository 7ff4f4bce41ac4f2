#pragma once
// Tab and Shift+Tab leave a control for the next or previous stop of the window's order at
// once, for every window of the program:
// - a table (QTableView, so FlexGrid, GridTable and any plain table) never walks its cells
//   with Tab: Qt's table moves the current cell, past the window's row-change handling, and
//   the focus never leaves it;
// - a date or time box leaves with one Tab: Qt's date edit walks its year, month and day
//   first (the arrow keys still move between them).
//
//     TabKeys::install();   // once, through ControlRules::install()

namespace TabKeys {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace TabKeys
