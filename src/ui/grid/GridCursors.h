#pragma once
// Pointers the list grids show: the down arrow over a header row that sorts by its column.

class QCursor;

namespace GridCursors {

// A black down arrow with a white rim, hot spot at its tip (drawn once).
const QCursor& downArrow();

} // namespace GridCursors
