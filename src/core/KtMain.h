#pragma once
// Start-up globals other modules read. (The start-up itself fills them.)

#include <cstdint>

// The screen's twips per pixel: 1440 divided by the logical dots per inch, rounded
// (15 at 96 dpi). Window placements are kept in twips and converted with it.
inline std::int16_t TwipsPerPixel = 15;

namespace KtMain {

// Stores TwipsPerPixel from the primary screen (the mean of its horizontal and
// vertical logical dpi); leaves it at 15 when there is no screen.
void GetTwipsPerPixel();

// Twips per pixel for a logical dpi value: round(1440 / dpi); 15 for a dpi <= 0.
std::int16_t twipsPerPixelFor(double dpi);

} // namespace KtMain
