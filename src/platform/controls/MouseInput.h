#pragma once
// The user's mouse on our controls, for the event filters and handlers that act on raw
// mouse events (the list grid keeps the same two rules itself):
// - A disabled control, or a control of a disabled window, takes no mouse input. Qt drops
//   such input only in QWidget::event, after every event filter has seen it: a filter asks
//   `refused` first and, when it is, leaves the event alone (returns false) for Qt to drop.
// - A Click is a left press and a left release inside the same control (`ClickWatch`): a
//   release outside it, of another button, or one whose press was refused is none.

#include <QPointer>

class QEvent;

namespace MouseInput {

// True for the mouse input a user gives a widget: press, release, double click, move,
// wheel and context menu.
bool isMouseInput(const QEvent* e);
// True when e is mouse input and watched is a widget that takes none now: it is disabled,
// itself or through a container or its window.
bool refused(const QObject* watched, const QEvent* e);

} // namespace MouseInput

// Follows the presses and releases of one or more controls for an event filter: feed it
// every event the filter sees of them (the press grabs the mouse, so its release comes
// to the same control, wherever the pointer is). A double click counts as a press.
class ClickWatch {
public:
    // True when e ends a Click on watched: a left release inside it after a left press on
    // it, both taken while it took input.
    bool isClick(const QObject* watched, const QEvent* e);

private:
    QPointer<const QObject> m_pressed;
};
