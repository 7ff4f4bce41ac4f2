/*
 * Reads the primary screen's logical dpi into the shared TwipsPerPixel, once per call.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

void GetTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    TwipsPerPixel = twipsPerPixelFor(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}
