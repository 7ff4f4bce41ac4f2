#pragma once
// A scrolling pane that brings the control the user moves to into view.

class QScrollArea;
class QWidget;

namespace PaneFollow {

// Keeps the focused control of the pane's widget in view. A focus reached by keys or by
// code is brought into view at once; one a mouse press brings, once the press is
// released (scrolling under the pointer would carry the release off the control that
// was pressed). The focus the window gives back to the control the user left, when the
// window is active again, moves nothing.
void keepFocusInView(QScrollArea& pane);

// Brings the target into view: at once, or once the mouse press under way is released.
void bringIntoView(QScrollArea& pane, QWidget* target);

} // namespace PaneFollow
