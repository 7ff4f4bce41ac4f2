#pragma once
// The keys besides Enter, Esc and Tab where Qt's controls differ from the system's:
// - Space in a closed drop-down list (a combo that is not editable) opens no list; it is a
//   key like any other (VbComboBox reports it as KeyDown and KeyPress 32). F4 and Alt+Down
//   open the list, as in Qt.
// - A letter typed in a closed VbComboBox drop-down list picks the next entry that starts
//   with it, round from the last entry to the first; the same letter again goes on to the next such entry,
//   letters typed quickly one after the other (QApplication::keyboardInputInterval) find the
//   entry that starts with all of them. A pick raises activated (VbComboBox: Click); no such
//   entry: nothing changes (Qt looks for "aa" when a is typed twice). Qt's own QComboBox keeps
//   Qt's search but for the same letter typed again, which goes on to the next such entry.
// - An arrow on an option button moves to the next (Down, Right) or previous (Up, Left) option
//   button of its group (its QButtonGroup, else the auto-exclusive option buttons of its
//   parent) in the tab order, round from the last to the first, and selects it: Click (Qt goes
//   by the buttons' places and stops at the ends).
// - F4 or Alt+Down on a date or time box with a calendar opens the calendar (Qt: nothing, and
//   Alt+Down steps the date).
// - Alt with a letter, digit or sign that no caption takes as its access key types nothing in
//   a text box, spin box or editable combo and picks nothing in a drop-down list (Qt types or
//   searches the character); the wrappers still report it as KeyDown (shift 4), no KeyPress.
// - A text box, multi-line box and editable combo has one level of undo: Ctrl+Z (and the
//   box menu's Undo) undoes the last change and the next one puts it back; Ctrl+Y and
//   Ctrl+Shift+Z do nothing and the box menu has no Redo (Qt goes back step by step and redoes).
// - Ctrl+V in a single-line box pastes the clipboard's first line; Ctrl+Enter in a
//   multi-line box breaks the line (Qt keeps the breaks, and types nothing).
// - PageUp/PageDown on an up-down do nothing (Qt steps ten); Left/Right in a date box go to
//   the previous/next part in one press, round from the last to the first (Qt moves the
//   caret one character).
// - F10 in a window with a menu bar selects the bar: its first item is lit, no menu opens,
//   and the next access letter opens the menu it names (Qt: nothing).
// - A horizontal slider moves its thumb as a track bar: Right and Down one step to the
//   right, Left and Up one step to the left, PageDown and PageUp a page, Home and End to the
//   left and right ends, a slider shown inverted alike (Qt moves on with Up and PageUp, and
//   steps the value whichever way the thumb then goes).
// - An up-down marked with its text box (setUpDownBox): a click on an arrow gives the box
//   the focus and steps; the up-down takes no typing (Qt's spin box takes the focus on a
//   click and then types into its own hidden text).
// - A label whose caption carries an access key in the form "(&X)" and that names no buddy
//   gives Alt+X to the control after it: the next control of the focus chain that takes
//   the focus with Tab (Qt's label takes its access key only with a buddy). A caption with
//   a lone "&" elsewhere is shown as it is.
// - A letter typed again at once in a list or tree view (Qt's own QListWidget, QTreeWidget,
//   QListView, QTreeView through the rule; ChoiceList and ChoiceTree in their search) goes on
//   to the next item starting with it, round from the last (Qt looks for the letter twice).
// - Up, Down, PageUp and PageDown in a single-line box inside a scrolling pane do not
//   scroll the pane (Qt passes the keys the box leaves on to the pane).
//
//     OtherKeys::install();   // once, through ControlRules::install()

#include <functional>

class QAbstractItemView;
class QAbstractSpinBox;
class QComboBox;
class QMenu;
class QWidget;
class QString;
class QKeyEvent;
class QLabel;

namespace OtherKeys {

// Installs the rules on the running application (again: no effect).
void install();

// Whether a key press is the Space a closed drop-down list takes as a plain key.
bool isListSpace(const QComboBox& combo, int key, int modifiers);

// A letter typed in a closed drop-down list, as above; true when the key was taken (whether
// an entry was found or not).
bool typeAhead(QComboBox& combo, const QKeyEvent& key);
// A letter typed in one of Qt's closed drop-down lists: the same letter typed again at once
// goes on to the next entry starting with it, as in typeAhead (Qt looks for the letter twice
// and stays); true when the key was such a repeat and is done with. Other letters stay Qt's
// search, so that a window's own filter of the typed characters sees them first.
bool repeatedComboLetter(QComboBox& combo, const QKeyEvent& key);

// Ctrl+Z (the platform's undo key) in a text box: undoes the last change, or puts it back
// when the last key undid it; a redo key (Ctrl+Y, Ctrl+Shift+Z): nothing. True when the key
// was one of them (taken).
bool editKey(QWidget& box, const QKeyEvent& key);
// A text box's context menu as the system's: no Redo, its Undo is the one level editKey
// toggles; paste, when given, is what the menu's Paste does.
void editMenu(QMenu& menu, QWidget& box, const std::function<void()>& paste = {});

// Marks a narrow spin box that stands for an up-down beside its text box (the box shows the
// number): a click on it gives the box the focus, it takes no typing and no click focus, and
// stays a Tab stop that steps with the arrows.
void setUpDownBox(QAbstractSpinBox& upDown, QWidget& box);

// Gives a label with an access key "(&X)" and no buddy the control after it as its buddy.
void followLabel(QLabel& label);

// A letter typed into a list or tree view: the same letter typed again at once goes on to
// the next item starting with it, round from the last (Qt looks for the letter twice and
// stays). True when the key was such a repeat and is done with; other typing is left to the
// view's own search. Every typed letter is noted, so call it for each.
bool repeatedLetter(QAbstractItemView& view, const QString& text);
// The property of a view of Qt's classes that searches no typed letter (the program's grids).
inline constexpr char kSearchesNothing[] = "searchesNothing";

} // namespace OtherKeys
