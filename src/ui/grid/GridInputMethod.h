#pragma once
// Detaching the input method from a grid: typing in the grid or in its cell editors never
// starts Japanese conversion (lists of names a user types in the alphabet and digits).

class FlexGrid;

namespace GridInputMethod {

// From now on the grid and every cell editor it opens take no input method.
void detach(FlexGrid& grid);
bool detached(const FlexGrid& grid);

} // namespace GridInputMethod
