#pragma once
// The user's mouse on our controls, for the event filters and handlers that act on raw
// mouse events (the list grid keeps the same rules itself):
// - A disabled control, or a control of a disabled window, takes no mouse input. Qt drops
//   such input only in QWidget::event, after every event filter has seen it: a filter asks
//   `refused` first and, when it is, leaves the event alone (returns false) for Qt to drop.
// - A Click is a left press and a left release inside the same control (`ClickWatch`): a
//   release outside it, of another button, or one whose press was refused is none; a
//   press alone is a MouseDown only.
// - A container also sees the presses and releases its children leave to it (Qt hands an
//   ignored press on to the parent). Such a press is the container's own, but where the
//   pointer is over an enabled label or frame inside it (a QLabel, a plain QFrame other
//   than a line, a QGroupBox): those have a Click of their own, so the container hears no
//   Click nor DblClick. The plain layout widgets that stand for no control (row and page
//   containers, a scroll area's viewport, a stack of pages, a splitter) and a disabled
//   control (its input is its container's) leave the press the container's.
//   A press on one child released over another is none.
// - A double click arrives as a press, a release, a double-click press and a release: it
//   is one Click (the first release), then one DblClick (the double-click press).

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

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
// to the same control, wherever the pointer is).
class ClickWatch {
public:
    // True when e ends a Click on watched: a left release inside it after a left press on
    // it, both taken while it took input, the press its own (`ownPress`) and both over the
    // same child of it, or over none. A double-click press starts none.
    bool isClick(const QObject* watched, const QEvent* e);
    // True when e is the double-click press of a left double click on watched while it
    // takes input, over no control of its own (its Click came with the first release).
    static bool isDblClick(const QObject* watched, const QEvent* e);
    // True when a press at `at` (w's coordinates) is w's own: no enabled label or frame lies
    // under the pointer between the widget there and w (see the header's rules).
    static bool ownPress(const QWidget* w, QPoint at);

private:
    QPointer<const QObject> m_pressed;
    QPointer<const QObject> m_pressedChild;  // the child of m_pressed under the press
};

// An event filter owned by `owner` that runs `onClick` on every Click of the controls it
// is installed on; the events themselves go on as usual.
class ClickHook : public QObject {
public:
    ClickHook(QObject* owner, std::function<void(QObject* clicked)> onClick);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void(QObject*)> m_onClick;
    ClickWatch m_clicks;
};
