#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

std::int16_t twipsPerPixelFor(double dpi) {
    if (!(dpi > 0))
        return 15;
    const double twips = std::round(1440.0 / dpi);
    return static_cast<std::int16_t>(twips < 1 ? 1 : twips);
}

void GetTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double dpi = (screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()) / 2.0;
    TwipsPerPixel = twipsPerPixelFor(dpi);
}
