#pragma once
// The mouse buttons other than the left one on the item views and their headers, for every
// view of the program (Qt's own lists, trees, tables and headers too):
// - a double click of another button is no double click: its second press reaches the view
//   as a plain press, so that no doubleClicked, itemDoubleClicked, cellDoubleClicked or
//   sectionDoubleClicked comes and no tree node opens or closes (a grid hears a MouseDown);
// - a right or middle press on a list or a tree (QListView, QTreeView) moves no current item
//   and selects nothing, opens no node and is no click: its release and the context menu
//   still come, so that a window's menu acts on the item the list already has.
// A table keeps Qt's press: the cell under the pointer becomes current, as in the grids; so
// does a list view (the classic ListView, which selects the item under any button's press),
// which its window marks with `setListView`, and so do the lists of Qt's file chooser, whose
// own menu (rename, delete) acts on the file under the pointer.
//
//     ViewButtons::install();   // once, through ControlRules::install()
//     ViewButtons::setListView(m_thumbnails);

class QAbstractItemView;

namespace ViewButtons {

// Installs the rule on the running application (again: no effect).
void install();

// Marks a list or tree standing for a list view: a press of any button makes the item under
// it current, as Qt's view does.
void setListView(QAbstractItemView* view);

} // namespace ViewButtons
