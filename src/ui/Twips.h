#pragma once
// The screen's twips per pixel (platform/os/ScreenTwips.h) and its reading at start-up.

#include "platform/os/ScreenTwips.h"

// Stores TwipsPerPixel from the primary screen (its horizontal and vertical logical
// dpi, twipsPerPixelFor); leaves it as it is when there is no screen.
void GetTwipsPerPixel();
