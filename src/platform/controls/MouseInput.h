#pragma once
// The user's mouse on our controls, for the event filters and handlers that act on raw
// mouse events (the list grid keeps the same rules itself):
// - A disabled control, or a control of a disabled window, takes no mouse input. Qt drops
//   such input only in QWidget::event, after every event filter has seen it: a filter asks
//   `refused` first and, when it is, leaves the event alone (returns false) for Qt to drop.
// - A Click is a left press and a left release inside the same control (`ClickWatch`): a
//   release outside it, of another button, or one whose press was refused is none; a
//   press alone is a MouseDown only. A container also sees the presses and releases its
//   children leave to it: there a press on one child released over another is none.
// - A double click arrives as a press, a release, a double-click press and a release: it
//   is one Click (the first release), then one DblClick (the double-click press).

#include <QObject>
#include <QPointer>

#include <functional>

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
// to the same control, wherever the pointer is).
class ClickWatch {
public:
    // True when e ends a Click on watched: a left release inside it after a left press on
    // it, both taken while it took input and both over the same child of it, or over none.
    // A double-click press starts none.
    bool isClick(const QObject* watched, const QEvent* e);
    // True when e is the double-click press of a left double click on watched while it
    // takes input (its Click came with the first release).
    static bool isDblClick(const QObject* watched, const QEvent* e);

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
