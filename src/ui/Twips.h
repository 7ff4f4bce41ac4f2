#pragma once
// The screen's twips per pixel. Window placements and grid sizes are kept in twips
// (1440 to the inch) and converted with TwipsPerPixel.

#include <cstdint>

// 1440 divided by the logical dots per inch, rounded (15 at 96 dpi).
inline std::int16_t TwipsPerPixel = 15;

// Stores TwipsPerPixel from the primary screen (the mean of its horizontal and
// vertical logical dpi); leaves it as it is when there is no screen.
void GetTwipsPerPixel();

// Twips per pixel for a logical dpi value: round(1440 / dpi); 15 for a dpi <= 0.
std::int16_t twipsPerPixelFor(double dpi);
