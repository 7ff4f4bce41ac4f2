#pragma once
// The window manager's frame around a window's contents, and a least window size
// that holds for the outer window (title bar and borders included), as the system's
// windows give their least sizes. setMinimumSize alone holds the client area only.

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

namespace WindowFrame {

// Room for a window manager's title bar and frame while a window has none yet.
constexpr int kUsualWidth = 8;
constexpr int kUsualHeight = 32;

// What the window manager adds around the contents: measured once the window is
// shown and framed, else the usual room of a decorated frame (none on the offscreen
// and minimal platforms, where windows have no frame).
QSize extra(const QWidget* form);
// Whether windows get a frame here (not on the offscreen and minimal platforms, not a
// frameless window); whether the window is shown with its frame known (a frame around
// the contents, not the manager's frame window before it has been sized).
bool hasFrames(const QWidget* form);
bool isFramed(const QWidget* form);

// Runs step once the shown window's frame is known (at once when it is, or where windows
// have no frame; given up after 5 seconds), for a size or place laid out from the frame.
// The window's property "q5FrameWaits" counts the steps still waiting.
void whenFramed(QWidget* form, std::function<void()> step);

// Keeps the window's outer size at least width x height pixels: the client area's
// least size is the figure less the frame, fitted again whenever the window is shown,
// moved or resized (the frame is known only once the window manager has framed it);
// left alone while a window manager shows the window maximised or full screen, fitted
// again when it is normal.
// A figure of 0 leaves that direction free. Calling it again replaces the figure.
void setLeastOuterSize(QWidget* form, int width, int height);

// Sizes the window so that it opens width x height pixels with its frame: the client
// area gets the figure less the frame, fitted again once the window manager has framed
// the shown window (then runs after that fit), unless it is maximised by then, or it was
// framed already and has been resized since (other than by its least size). A figure of
// 0 keeps the client size of that direction.
void resizeOuter(QWidget* form, int width, int height, std::function<void()> then = {});

// Resizes the window's client area to size. A window shown and not framed yet gets the size
// again once the manager has framed it (then runs after that), unless it is maximised,
// minimised or full screen by then: the manager's answer to the showing (the size the window
// was mapped at) may come after this size and take its place. Nobody can have resized it by
// hand before it was framed.
void resizeKept(QWidget* form, QSize size, std::function<void()> then = {});

// Fixes the window's outer size at width x height pixels: the client area is fixed at the
// figure less the frame (the usual one until the window manager has framed it), fitted
// again each time the shown window has been framed. A figure of 0 leaves that direction's
// client size to the window (a designed inside; a fixed one stays fixed). laidOut runs after
// every fit, also at each later show: the controls placed in the inside (a window centred
// only at its first opening centres there, not at every fit). Calling it again replaces both.
void setFixedOuterSize(QWidget* form, int width, int height, std::function<void()> laidOut = {});

// The corner of the window's frame where it stands now, the frame as the window manager
// reports it now: QWidget::pos() keeps the frame it read at the window's last move, and
// the manager may change the frame after that (back from maximised, or framing it late).
// A window not framed yet whose contents placeContents put (and nobody moved since): the
// corner its guessed frame gives, hidden or shown.
QPoint outerCorner(const QWidget* form);

// Puts the contents of a window at contents, for a window the manager has not framed yet
// with the frame guessed as guess (its corner is then contents less the guess's top left,
// until the window is framed or moved otherwise).
void placeContents(QWidget* form, const QRect& contents, QMargins guess);

// Puts the corner of the window's frame at corner. Once the window manager has framed the
// window the contents go to corner plus the frame it reports now: QWidget::move() counts
// the frame Qt read at an earlier move, none for a window shown again or framed late, and
// would put the contents where the frame's corner was meant. A hidden window is moved
// (the frame's corner at the showing); a window shown and not framed yet gets the frame's
// corner once framed (the last corner asked for by then).
void moveOuter(QWidget* form, QPoint corner);

// The frame the window manager gave the window in its normal state, as read once it had
// settled (none before): the frame corner of a maximised window's normal place is its
// normal contents' corner less this frame (a maximised frame may lack the borders).
QMargins normalFrame(const QWidget* form);
// Reads the normal frame once the shown window's frame has settled, if the window is
// normal then and no normal frame was read before (at a return from maximised the
// manager moves the window before it reports the normal frame).
void takeNormalFrame(QWidget* form);

// Gives the window the maximised state, or takes it away. A window a window manager has
// not framed yet (not shown, or shown and not framed) opens normal and is maximised once the
// manager has framed it: a state asked for before then is lost on a busy machine (Qt drops
// it at the next geometry change before the showing, and a least size fitted while the
// manager maximises makes the manager give the state up), and the normal place would be
// laid out from a guessed frame. Where windows have no frame the state is set at once.
void setMaximised(QWidget* form, bool maximised);
// Whether the window is maximised or waits to be maximised once framed.
bool isMaximisedOrPending(const QWidget* form);

// Centres the window (at its present size, its frame included) on the whole primary
// screen, not only its free area: move() places the frame's corner. Placed with the usual
// frame before the window manager has framed it, it is centred again with the real frame
// once shown and framed.
void centreOnScreen(QWidget* form);

} // namespace WindowFrame
