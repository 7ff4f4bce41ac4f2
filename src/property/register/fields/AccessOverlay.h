#pragma once
// The access rows shared by the property and building registers: three rows of plain
// boxes (txtTrain, txtStation, txtBus, txtWalk, txtDistance, each (0)..(2)) and one
// drop-down per column laid over the box that has the focus. The drop-down takes the
// box's text and its place in the Enter order, and writes the text and the chosen
// entry's index back into the box (its Tag) when it is left. The line and station lists
// carry each entry's display number plus one as ItemData (entries without a name are
// left out), and that number is what the box's Tag holds for them.

#include <QString>

class QWidget;
class VbComboBox;
class VbTextBox;
class cTabOrder;

namespace AccessOverlay {

// The row of an array member named "txtTrain(1)"; -1 when the name has none.
int rowOf(const QWidget* box);

// Takes the drop-down out of any layout of its parent and hides it: it is placed by hand.
void detach(VbComboBox* combo);

// The box the drop-down stands in for (its Tag names it); nullptr when none.
VbTextBox* owner(const QWidget* window, const VbComboBox* combo);

// Lays the drop-down over the box: same parent, left, top and width, the box's text,
// its Enter slot and input-method mode; the box is hidden.
void show(cTabOrder& order, VbTextBox* box, VbComboBox* combo);

// Writes the drop-down's choice back into its box (Tag, text), shows the box, gives the
// Enter slot back and hides the drop-down (also when it stands for no box).
void hide(cTabOrder& order, const QWidget* window, VbComboBox* combo);

// Fills the station list with the stations of line (a position in the line cache, -1
// for none) after an empty entry and selects the first station.
void stationListFill(VbComboBox* stations, int line);

// A station box enabled (pale yellow, window text) or disabled (grey).
void stationLook(VbTextBox* station, bool enabled);

// The line list's pick: a line fills its row's station box with the line's first
// station; an erased line empties and disables it. The window holds cobTrain,
// cobStation and txtStation(0..2).
void linePicked(const QWidget* window);

} // namespace AccessOverlay
