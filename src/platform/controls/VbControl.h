#pragma once
// The properties every control of a window had in the old form model, for any
// QWidget: Tag (the value last loaded, or a change mark), background colour as a
// BGR integer (0x00BBGGRR), tab index (the control's position in its window's tab
// order; unique and contiguous per window), tab stop flag, and a focus request
// that reports failure.
//
// "Controls" of a window are its descendant widgets that can take the focus and
// carry a name of their own (objectName not empty and not one of Qt's internal
// "qt_" parts); labels, frames and images are not controls in this sense and have
// no tab index.

#include <QList>
#include <QString>

class QWidget;

namespace VbControl {

// Tag text, kept as a dynamic property "Tag" of the widget.
QString tag(const QWidget* w);
void setTag(QWidget* w, const QString& tag);

// Background colour. Text boxes, combos and lists paint it as their base colour,
// other controls as their window colour; a plain style sheet's back colour follows.
unsigned int backColor(const QWidget* w);
void setBackColor(QWidget* w, unsigned int bgr);

// 0x00BBGGRR <-> QColor-style red, green, blue.
unsigned int bgr(int red, int green, int blue);
// The system colour of button faces (the application palette's button colour), as 0x00BBGGRR.
unsigned int buttonFace();
// The system colour of a text entry's background (the application palette's base colour).
unsigned int windowBackground();
// Enables or disables an input, its back colour following: the window background while
// enabled, the button face while disabled.
void setEnabledWithBack(QWidget* w, bool on);

// True when w is a control that has a tab index.
bool hasTabIndex(const QWidget* w);
// The control's tab index, -1 when it has none.
int tabIndex(QWidget* w);
// The tab index an order gave the control, -1 while none did (the window is not numbered).
int givenTabIndex(const QWidget* w);
// Moves the control to position index (clamped to the window's range); the other
// controls shift so that positions stay unique and contiguous. False when the
// control has no tab index.
bool setTabIndex(QWidget* w, int index);
// Moves several controls of one window to the positions from firstIndex on, in list
// order, as setTabIndex one after the other would, renumbering the window once.
// Controls without a tab index are passed over; returns those placed.
QList<QWidget*> setTabIndexes(const QList<QWidget*>& widgets, int firstIndex);

// Tab stop: whether the Tab key stops at the control. False for controls without a
// tab index. setTabStop returns false when the control has no tab index.
bool tabStop(const QWidget* w);
bool setTabStop(QWidget* w, bool stop);

// The window's controls in the window's own control order (creation order).
QList<QWidget*> controls(QWidget* window);

// Gives the control the keyboard focus, its window made the active one first (unless a
// modal window holds the input). Fails (false) when it is disabled, hidden or inside a
// hidden container, or cannot take the focus at all.
bool setFocus(QWidget* w);

// A window's own SetFocus: the window is made the active one (as setFocus) and the keyboard
// focus goes to the control the window had active: its focus control, else the control that
// last had the focus in it, else its first stop by Tab. The window itself takes the focus
// only when no control of it can (Qt's QWidget::setFocus on a window makes the window the
// focus widget and takes the focus off its control).
void setWindowFocus(QWidget* window);

// Qt's own dialogs (file, colour, font, input, print, progress, message, wizard): their
// inner keys and default button are Qt's, not a form's.
bool isQtDialog(const QWidget* window);

} // namespace VbControl
