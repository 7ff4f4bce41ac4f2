/*
 * Transforms pictures in memory: scaling, square pixels, watermark text, cutting, turning and
 * mirroring. No state is kept between calls; textWatermark alters the caller's picture in place,
 * while the other picture functions return their result. adjustResolution takes its target from
 * squarePixelSize and its pixels from resize, which shrinks in halving steps before one final
 * smooth scaling.
 */
#include "platform/image/PictureEdit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace PictureEdit {

namespace {

// 2 x 2 box averages in the directions asked for (a lone last row or column is kept).
QImage halve(const QImage& src, bool across, bool down) {
    const int w = across ? src.width() / 2 : src.width();
    const int h = down ? src.height() / 2 : src.height();
    QImage out(w, h, QImage::Format_RGB32);
    const int sx = across ? 2 : 1;
    const int sy = down ? 2 : 1;
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(src.constScanLine(y * sy));
        // With down false, b is the same row as a; with across false, x1 equals x0. Samples then
        // repeat, but the sum still has four terms, so dividing by 4 fits every case.
        const auto* b = reinterpret_cast<const QRgb*>(src.constScanLine(y * sy + sy - 1));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = x * sx;
            const int x1 = x0 + sx - 1;
            const QRgb p[4] = {a[x0], a[x1], b[x0], b[x1]};
            int r = 0, g = 0, bl = 0;
            for (QRgb c : p) {
                r += qRed(c);
                g += qGreen(c);
                bl += qBlue(c);
            }
            o[x] = qRgb((r + 2) / 4, (g + 2) / 4, (bl + 2) / 4);
        }
    }
    return out;
}

int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

QImage resize(const QImage& image, int width, int height, const std::function<void(int)>& progress) {
    if (image.isNull() || width < 1 || height < 1)
        return {};
    if (progress)
        progress(0);
    // halve reads rows as 32-bit QRgb values, so other formats are converted first; an alpha
    // channel is lost here.
    QImage work = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    for (;;) {
        // Halving needs four times the target, so at least twice the target is left for the last
        // scaling. From 1000 to 100 columns, 1000 and 500 are halved and 250, below 400, stops.
        // Each direction is judged alone.
        const bool across = work.width() >= 4 * width;
        const bool down = work.height() >= 4 * height;
        if (!across && !down)
            break;
        work = halve(work, across, down);
    }
    QImage out = work.size() == QSize(width, height)
                     ? work
                     : work.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    if (progress)
        progress(100);
    return out;
}

bool squarePixelSize(int width, int height, int dpiX, int dpiY, int& newWidth, int& newHeight, int& dpi) {
    if (dpiX == dpiY || dpiX <= 0 || dpiY <= 0)
        return false;
    double w = width;
    double h = height;
    // Example: 1000 x 3000 at 200 x 100 dpi stretches the height to 6000; past the limit the width
    // becomes 1000 * 4096 / 6000, rounded to 683. The width must be computed before h is
    // overwritten. dpi stays 200.
    if (dpiX > dpiY) {
        h = double(height) * dpiX / dpiY;
        dpi = dpiX;
        if (h > 4096) {
            w = w * 4096 / h;
            h = 4096;
        }
    } else {
        w = double(width) * dpiY / dpiX;
        dpi = dpiY;
        if (w > 4096) {
            h = h * 4096 / w;
            w = 4096;
        }
    }
    newWidth = roundEven(w);
    newHeight = roundEven(h);
    return true;
}

QImage adjustResolution(const QImage& image) {
    if (image.isNull())
        return image;
    // Rounding to whole dpi hides the noise of the metric unit: 3779 and 3780 dots per metre both
    // count as 96, and such a picture is returned unchanged.
    const int dpiX = roundEven(image.dotsPerMeterX() * 0.0254);
    const int dpiY = roundEven(image.dotsPerMeterY() * 0.0254);
    int w = 0, h = 0, dpi = 0;
    if (!squarePixelSize(image.width(), image.height(), dpiX, dpiY, w, h, dpi))
        return image;
    QImage out = resize(image, w, h);
    // Null when the limit of 4096 squeezes the other side to 0: 1 x 10000 at 200 x 100 dpi gives a
    // width of 0.2.
    if (out.isNull())
        return out;
    const int dpm = roundEven(dpi / 0.0254);
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    return out;
}

double fontPixelSize(double pointSize, int dpi) {
    return pointSize * 96.0 / 72.0 * (dpi / 96.0);
}

bool textWatermark(QImage& image, const QRect& rect, const QString& text, const QFont& font, int strength) {
    const QRect area = rect.intersected(image.rect());
    if (image.isNull() || area.isEmpty() || text.trimmed().isEmpty())
        return false;
    const int s = std::clamp(strength, -20, 20);
    if (s == 0)
        return true;
    // The glyph mask of the rectangle: the text centred, clipped to the rectangle.
    QImage mask(area.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::Antialiasing, true);
        QFont f = font;
        const int dpi = std::max(1, roundEven(image.dotsPerMeterX() * 0.0254));
        // A font set in pixels reports a point size of -1 and is taken as 9 points. 12 points at
        // 300 dpi give 50 pixels.
        f.setPixelSize(std::max(1, roundEven(fontPixelSize(font.pointSizeF() > 0 ? font.pointSizeF() : 9, dpi))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.setClipRect(QRect(QPoint(0, 0), area.size()));
        p.drawText(QRect(QPoint(0, 0), area.size()), Qt::AlignCenter, text);
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const double target = s > 0 ? 255.0 : 0.0;
    const double amount = std::abs(s) / 20.0;
    // Twelve passes whose product moves a full glyph pixel by exactly amount.
    std::vector<double> channel(size_t(area.width()) * 3);
    for (int y = 0; y < area.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            if (m[x] == 0)
                continue;
            const double coverage = m[x] / 255.0;
            // keep is the twelfth root of the share of the old distance that remains, so twelve
            // passes multiply up to that share. At strength 10 and full coverage the share is 0.5:
            // a channel of 101 ends at 255 - 154 * 0.5 = 178.
            const double keep = std::pow(1.0 - coverage * amount, 1.0 / 12.0);
            double c[3] = {double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x]))};
            for (int pass = 0; pass < 12; ++pass)
                for (double& v : c)
                    v = target + (v - target) * keep;
            line[x] = qRgba(roundEven(c[0]), roundEven(c[1]), roundEven(c[2]), qAlpha(line[x]));
        }
    }
    return true;
}

QImage crop(const QImage& image, int firstX, int firstY, int lastX, int lastY) {
    if (image.isNull() || lastX < firstX || lastY < firstY)
        return {};
    const QRect part(QPoint(firstX, firstY), QPoint(lastX, lastY));
    // QImage::copy would fill the area outside the picture with blank pixels, so such a part is
    // refused.
    if (!image.rect().contains(part))
        return {};
    return image.copy(part);
}

QImage quarterTurn(const QImage& image, bool left) {
    if (image.isNull())
        return {};
    // Rows grow downwards, so a negative angle turns counter-clockwise on screen.
    return image.transformed(QTransform().rotate(left ? -90 : 90));
}

QImage mirror(const QImage& image, bool leftRight) {
    if (image.isNull())
        return {};
    return image.mirrored(leftRight, !leftRight);
}

QImage rotate(const QImage& image, int hundredths, const QColor& background, bool cut) {
    if (image.isNull())
        return {};
    // QTransform turns clockwise on screen for positive angles, hence the sign: 4500 becomes -45
    // degrees.
    const double degrees = -hundredths / 100.0;
    QTransform turn;
    turn.rotate(degrees);
    QSize size = image.size();
    if (!cut) {
        // The box's size counts, not its shifted origin: 100 x 50 at 30 degrees needs 111.6 x
        // 93.3, so 112 x 94.
        const QRectF box = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
        // A hair of rounding noise must not add a pixel.
        size = QSize(int(std::ceil(box.width() - 1e-6)), int(std::ceil(box.height() - 1e-6)));
    }
    // Painted in 32-bit colour (the painter's fast path), handed back in the source's.
    QImage out(size, QImage::Format_RGB32);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    out.fill(background);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // These steps act on the picture in reverse: it is centred on the origin, turned, then moved
    // to the middle of out. Another order would turn it about a different point.
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.rotate(degrees);
    p.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    p.end();
    // RGB888 is the one format restored; other sources, those with alpha included, come back as
    // RGB32.
    return image.format() == QImage::Format_RGB888 ? out.convertToFormat(QImage::Format_RGB888) : out;
}

} // namespace PictureEdit
