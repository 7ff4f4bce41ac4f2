#pragma once
// What Qt lets a user do to a window's frame that the system's windows do not, taken away
// from every window of the program:
// - a splitter pane keeps its least size: a drag stops there instead of shutting the pane
//   (setChildrenCollapsible(false) for every splitter); a pane the window's code shuts
//   says so itself, setCollapsible(index, true), which the rule leaves as it is;
// - a main window's bands are shown and hidden only by the window's own menu: a right
//   click on its menu bar, a tool bar or a dock shows no menu of bands, and its tool bars
//   are neither dragged off nor floated;
// - a tool bar narrower than its tools wraps them onto as many rows as it needs and grows
//   to hold them (Qt's bar hides them behind an extension button), in a main window's
//   band area and in a layout alike;
// - the columns of a multi-column list (QTreeView) stay in place: its header's sections
//   are not dragged to another place;
// - a scrolled pane (QScrollArea: the registers' panes, a print preview's page) is a frame:
//   no Tab stop, and a click on its background gives it no focus, so that the arrows and
//   page keys never scroll it (it scrolls by its bars, the wheel and the focus of a control).
// - a text box takes no drop (a file, a link or a text dragged onto it): every line edit,
//   text edit and plain text edit, an editable combo's and a cell editor's too, unless the
//   window marks the box as one that takes dropped files and links (`setTakesDrops`; its
//   own filter then decides what such a drop does; a dropped text it still refuses).
//
//     PanesAndBands::install();   // once, through ControlRules::install()

class QWidget;

namespace PanesAndBands {

// Installs the rule on the running application (again: no effect).
void install();

// Marks a text box (a line edit, a text edit or a plain text edit) as one that takes drops.
void setTakesDrops(QWidget* box);
bool takesDrops(const QWidget* box);

} // namespace PanesAndBands
