#pragma once
// The page settings every flyer page is built with, by the template renderer and the
// preview window alike.

class PageDocument;

namespace AdvPageSetup {

// Set when a flyer document starts: line spacing "100%", margin guides off.
void StartPage(PageDocument& page);

// Set when a flyer document starts and again when it ends, in this order: header
// distance 5 mm; margins left 5.5 mm, right, top and bottom 5 mm; no indents; cell
// spacing 0.2 mm both ways; one text column; no page border and no table border; pen
// width 1 twip, solid.
void ResetPageDefaults(PageDocument& page);

} // namespace AdvPageSetup
