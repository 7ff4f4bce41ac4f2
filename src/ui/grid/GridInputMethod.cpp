/*
 * Turns the input method off for a grid and its viewport, and marks the grid with a dynamic
 * property that detached reads back.
 */
#include "ui/grid/GridInputMethod.h"

#include "ui/grid/FlexGrid.h"

namespace GridInputMethod {

namespace {
constexpr char kDetached[] = "q5tavInputMethodDetached";
}

void detach(FlexGrid& grid) {
    grid.setAttribute(Qt::WA_InputMethodEnabled, false);
    grid.viewport()->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid.setProperty(kDetached, true);
}

bool detached(const FlexGrid& grid) { return grid.property(kDetached).toBool(); }

} // namespace GridInputMethod
