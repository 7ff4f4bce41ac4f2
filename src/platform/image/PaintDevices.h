#pragma once
// Pictures taken from and drawn onto paint devices: what the imaging tools do with
// the device contexts of picture boxes. A widget can be captured but not drawn on
// (it paints itself); images and pixmaps can be both.

#include <QImage>

class QPaintDevice;

namespace PaintDevices {

// A 24-bit picture of width x height pixels from the device's origin; null when the
// device is null, the size is not positive or the device cannot be read.
QImage capture(QPaintDevice* device, int width, int height);

// Draws image at its own size with its top-left corner at (left, top), clipped to
// the rectangle of width x height there. False when the device cannot be drawn on.
bool draw(QPaintDevice* device, const QImage& image, int left, int top, int width, int height);

// Copies the source's (0, 0, srcWidth, srcHeight) onto the target's (dstLeft, dstTop,
// dstWidth, dstHeight) with smooth scaling. False when either device cannot take part.
bool stretchCopy(QPaintDevice* source, int srcWidth, int srcHeight, QPaintDevice* target, int dstLeft, int dstTop,
                 int dstWidth, int dstHeight);

} // namespace PaintDevices
