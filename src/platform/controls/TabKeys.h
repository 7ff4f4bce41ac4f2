#pragma once
// Tab and Shift+Tab leave a control for the next or previous stop of the window's order at
// once, for every window of the program:
// - a table (QTableView, so FlexGrid, GridTable and any plain table) never walks its cells
//   with Tab: Qt's table moves the current cell, past the window's row-change handling, and
//   the focus never leaves it;
// - Tab in the open cell editor of a plain table or list commits the edit, closes it and
//   leaves the view as Tab on the view does (Qt's delegate opens the next cell's editor;
//   the grid's own editor keeps its delegate's rule);
// - a date or time box leaves with one Tab: Qt's date edit walks its year, month and day
//   first (the arrow keys still move between them);
// - a multi-line box (QTextEdit, QPlainTextEdit, VbTextArea) moves on while the window has
//   another stop; it types the tab, Shift+Tab too, only as the window's only stop or where
//   the window made it keep Tab (a source or body editor). A read-only box moves on as Qt
//   has it, a text browser after its links (backwards too); a box hidden while it has the
//   focus hands it on;
// - a button in a cell of a list or grid (its "..." button) is no stop: the grid is;
// - a tab control takes the focus on a click on a tab (Qt's takes it by Tab only), so the
//   box left hears of its leaving before the page turns.
//
//     TabKeys::install();          // once, through ControlRules::install()
//     TabKeys::setKeepsTab(m_body); // this box types a tab on Tab

class QWidget;

namespace TabKeys {

// Installs the rule on the running application (again: no effect).
void install();

// Marks a multi-line box as one that types a tab on Tab and Shift+Tab wherever it stands.
void setKeepsTab(QWidget* box, bool keeps = true);
bool keepsTab(const QWidget* box);

// Whether Tab types a tab into the editable multi-line box: it keeps Tab, or no other
// control of its window takes the focus by Tab. A read-only box types nothing.
bool typesTab(const QWidget* box);

} // namespace TabKeys
