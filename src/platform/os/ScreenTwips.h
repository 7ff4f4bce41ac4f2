#pragma once
// The screen's twips per pixel. Window placements and grid sizes are kept in twips
// (1440 to the inch) and converted with TwipsPerPixel; the start-up stores the screen's
// value (ui/Twips GetTwipsPerPixel), every layer reads it from here.

#include <cmath>
#include <cstdint>

// 15 at 96 dpi, until the start-up has read the screen.
inline std::int16_t TwipsPerPixel = 15;

// Twips per pixel for a screen's logical dpi across and down: the mean of the two
// twips-per-pixel values (1440 / dpi), rounded to the nearest whole number, halves to
// the even one (12.5 gives 12). A dpi <= 0 counts as 96; the result is at least 1.
inline std::int16_t twipsPerPixelFor(double dpiX, double dpiY) {
    const double x = dpiX > 0 ? 1440.0 / dpiX : 15.0;
    const double y = dpiY > 0 ? 1440.0 / dpiY : 15.0;
    const double mean = (x + y) / 2.0;
    const double whole = mean - std::floor(mean) == 0.5 ? 2.0 * std::round(mean / 2.0) : std::round(mean);
    return static_cast<std::int16_t>(whole < 1 ? 1 : whole);
}

// A square screen's value: twipsPerPixelFor(dpi, dpi).
inline std::int16_t twipsPerPixelFor(double dpi) { return twipsPerPixelFor(dpi, dpi); }

// A length in twips as whole screen pixels (rounded).
inline int twipsToPixels(double twips) { return int(twips / TwipsPerPixel + 0.5); }
