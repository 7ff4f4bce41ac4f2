/*
 * Reads pixels from Qt paint devices and draws images onto them, choosing the concrete type by
 * devType. Reading goes through wholeImageOf and accepts images, pixmaps and widgets, while
 * drawing is limited to images and pixmaps by drawable.
 */
#include "platform/image/PaintDevices.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace PaintDevices {

namespace {

QImage wholeImageOf(QPaintDevice* device) {
    if (!device)
        return {};
    switch (device->devType()) {
    case QInternal::Image:
        return *static_cast<QImage*>(device);
    case QInternal::Pixmap:
        return static_cast<QPixmap*>(device)->toImage();
    case QInternal::Widget:
        return static_cast<QWidget*>(device)->grab().toImage();
    default:
        return {};
    }
}

// Widgets are left out because Qt lets a widget be painted only during its own paint event.
bool drawable(QPaintDevice* device) {
    return device && (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap);
}

} // namespace

QImage capture(QPaintDevice* device, int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const QImage whole = wholeImageOf(device);
    if (whole.isNull())
        return {};
    // Parts outside the device stay black, as a capture beyond a window's edge does.
    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    // A 100 x 80 device captured at 150 x 100 leaves the right 50 columns and the bottom 20 rows
    // black.
    painter.drawImage(QPoint(0, 0), whole, QRect(0, 0, width, height));
    painter.end();
    return result;
}

bool draw(QPaintDevice* device, const QImage& image, int left, int top, int width, int height) {
    if (!drawable(device) || image.isNull())
        return false;
    QPainter painter(device);
    // A painter does not start on a device that another painter is using; false then tells the
    // caller that nothing was drawn.
    if (!painter.isActive())
        return false;
    // The image keeps its own size: the clip cuts off what exceeds width x height, and a smaller
    // image leaves the rest untouched.
    painter.setClipRect(QRect(left, top, width, height));
    painter.drawImage(QPoint(left, top), image);
    return true;
}

bool stretchCopy(QPaintDevice* source, int srcWidth, int srcHeight, QPaintDevice* target, int dstLeft, int dstTop,
                 int dstWidth, int dstHeight) {
    if (!drawable(target))
        return false;
    const QImage from = wholeImageOf(source);
    if (from.isNull())
        return false;
    QPainter painter(target);
    if (!painter.isActive())
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(dstLeft, dstTop, dstWidth, dstHeight), from, QRect(0, 0, srcWidth, srcHeight));
    return true;
}

} // namespace PaintDevices
