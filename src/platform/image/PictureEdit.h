#pragma once
// The edit operations of the imaging tools on a picture held in memory: an exact
// resize, square pixels and the text watermark. They know no window and show nothing;
// a caller reports failures in its own words.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace PictureEdit {

// The picture resampled smoothly to exactly width x height; a reduction beyond half in
// a direction first halves the picture by 2 x 2 box averages while it stays at least
// twice the target there. progress, when given, hears 0 and 100. Null for a null
// picture or a size below 1.
QImage resize(const QImage& image, int width, int height, const std::function<void(int)>& progress = {});

// The size a picture of width x height at dpiX x dpiY takes with square pixels: the
// side of the lower resolution is stretched to the higher one (the other side stays),
// and a stretched side beyond 4096 becomes 4096 with the other side scaled alike
// (halves to even). False, and the size unchanged, when the two resolutions are equal
// or one of them is 0.
bool squarePixelSize(int width, int height, int dpiX, int dpiY, int& newWidth, int& newHeight, int& dpi);

// The picture with square pixels (resized as squarePixelSize says and both resolutions
// set to the common one); the picture itself when nothing needs to change.
QImage adjustResolution(const QImage& image);

// The pixel size a font of pointSize points takes on a picture of dpi dots per inch:
// the point size at 96 dpi (pointSize x 96 / 72 pixels) scaled by dpi / 96.
double fontPixelSize(double pointSize, int dpi);

// The text watermark: the text, antialiased in the font (its pixel size by
// fontPixelSize at the picture's horizontal resolution), centred in rect and clipped
// to it, is blended in twelve passes toward black (strength < 0) or white (> 0), so
// that a glyph pixel moves |strength| / 20 of the way (strength -20..20; 0 changes
// nothing). False for a null picture, an empty rectangle or a blank text.
bool textWatermark(QImage& image, const QRect& rect, const QString& text, const QFont& font, int strength);

// The part of the picture from column firstX to lastX and row firstY to lastY, both
// ends included. Null for a null picture or a part that is empty or not inside it.
QImage crop(const QImage& image, int firstX, int firstY, int lastX, int lastY);

// A quarter turn: to the left (counter-clockwise) or to the right; width and height
// swap. Null for a null picture.
QImage quarterTurn(const QImage& image, bool left);

// Left and right swapped (mirror) or top and bottom swapped (flip).
QImage mirror(const QImage& image, bool leftRight);

// The picture turned by hundredths of a degree (positive: counter-clockwise) about its
// centre, smoothly, on a new picture filled with background: of the same size when cut
// (what sticks out is lost), else of the turned picture's bounding box rounded up.
// Null for a null picture.
QImage rotate(const QImage& image, int hundredths, const QColor& background, bool cut);

} // namespace PictureEdit
