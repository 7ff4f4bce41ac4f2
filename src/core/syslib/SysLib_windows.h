#pragma once
// Window placement from and into WindowStateTable (twips; pixels x TwipsPerPixel).
//
// Rule A (most windows): Left and Top below 0 become 0, Width and Height at least the
// window's minimum, a minimised state opens normal. The minimum is an outer size (frame
// and title bar included): a window with no stored size, or one that with its frame is
// not above the minimum, opens at the minimum with its frame (WindowFrame::resizeOuter). Rule B: Left / Top taken only
// when -299 or more, Width / Height only when above 0 (else the designed size stays).
// Saving stores the rectangle only while the window is normal, so a maximised or
// minimised window keeps the normal rectangle it had before; rule B stores Left / Top
// only above -300 and Width / Height only above 0. A window may keep only its
// position, or its position and state.
// Left / Top are the window's position (its frame's corner), Width / Height the size
// the window's contents get (the window manager adds its frame around them), so that a
// window reopens exactly as it was left whatever the frame: the frame is known only once
// the window manager has framed a shown window, and a size restored before that with a
// guessed frame would creep by the difference at every opening.
// Every restored placement ends inside the free area of the screen the window opens
// on (KeepOnScreen), so that no stored or default value leaves a title bar off the
// screen; only a rule-B corner stored a little off the left or top edge (-299 twips at
// most) stays there, its top edge by at most half the title bar.

#include <QWidget>

struct WindowPlacement;

namespace SysLib {

enum class PlacementRule { A, B };
enum class PlacementKeep { All, Position, PositionAndState };

// What the window manager adds around the contents (title bar and borders): measured
// once the window is shown, else the usual room of a decorated frame (WindowFrame::extra;
// WindowFrame::setLeastOuterSize holds a least outer window size).
QSize WindowFrameExtra(const QWidget* form);

// Rule A, everything kept; minimum outer size in pixels.
void RestoreWindowPos(QWidget* form, int entry, int minWidthPixels, int minHeightPixels);
void SaveWindowPos(QWidget* form, int entry);

// The same rules for the windows that keep less or use rule B.
void RestoreWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep,
                            int minWidthPixels = 0, int minHeightPixels = 0);
void SaveWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep);

// The same rules on a placement held outside the table (a window that gets its
// placement handed in and hands it back).
void ApplyWindowPlacement(QWidget* form, const WindowPlacement& placement, PlacementRule rule, PlacementKeep keep,
                          int minWidthPixels = 0, int minHeightPixels = 0);
void TakeWindowPlacement(const QWidget* form, WindowPlacement& placement, PlacementRule rule, PlacementKeep keep);

// The size a window opens at when it has no stored placement yet: the size its layout
// asks for, within the screen's free area less a title bar (a larger layout scrolls),
// but never below the window's least size.
QSize FirstOpeningSize(QSize wanted, QSize least, const QRect& available);
// Whether the table entry holds no size of the window's own: nothing stored, or the
// table's default of 500 x 350 pixels that a window never saved over.
bool PlacementHasNoSize(int entry);

// The free area (less panels and docks) of the screen the window opens on: the screen
// under its centre, else its own screen, else the primary one; empty without screens.
QRect AvailableScreenArea(const QWidget* form);
// The area AvailableScreenArea gives every window instead of its screen's (a screen
// of a size the test machine lacks); an empty rectangle gives the screens back.
void SetAvailableScreenAreaOverride(const QRect& area);
// Where a window's contents go so that its whole frame lies inside the area. stored
// is the placement as kept: its frame's top-left corner and its contents' size; frame
// the room the window manager's frame takes around the contents. A size that fits is
// kept, a larger one is cut to the area less the frame (never below least); the frame
// then moves inside, its top-left corner first. The result is the contents' rectangle
// (what QWidget::setGeometry takes); without an area the stored corner plus the frame.
// overhang: how far the frame's corner may stand left of and above the area.
QRect PlaceInArea(const QRect& stored, const QSize& least, const QMargins& frame, const QRect& area,
                  QPoint overhang = {});
// Moves and sizes a top-level window by PlaceInArea within AvailableScreenArea, taking
// its frame's corner and contents' size as they stand (and the overhang a rule-B
// restore allowed it). A window never placed yet (no
// stored and no designed position) is centred in the area. Until the window manager
// has framed the window, its frame is taken as a usual title bar and border, and the
// window is placed again once its real frame is known (a window shown maximised by then:
// once it is normal again), at the corner meant then unless its contents were moved
// meanwhile (a size the window gives itself after the placement is no move).
void KeepOnScreen(QWidget* form);
// The same for a window the program places at a frame corner of its own (a stored place):
// the corner holds however the manager has framed the window meanwhile, also while it
// still finishes the frame.
void KeepOnScreenAt(QWidget* form, QPoint corner);
// Centres a window (at its present size, its frame included) in the free area of the
// primary screen, not over its owner: for the windows that open "centred on the screen".
void CentreOnScreen(QWidget* form);

} // namespace SysLib
