#pragma once
// Free procedures the map panels, the map window and the image windows share:
// degree / milli-arc-second conversions, the text of a geocoding result level,
// saving a captured map image as a JPEG file, and the centre cross of a map view.

#include <QImage>
#include <QString>

#include <cstdint>

class QPaintDevice;
class QPainter;
class cExifLatLong;

namespace mPAtlasHelper {

// The image a map panel lends for saving: kind 0 none, 1 bitmap, anything else a
// kind that cannot be saved. errorCode is the last failure of a save (0 none).
struct ImageHolder {
    int kind = 0;
    QImage image;
    int errorCode = 0;
    // The file bytes of the photo the image was loaded from (where its EXIF is).
    QByteArray photo;
};

// Copies the listed EXIF tags of the holder's photo into position (whether or not
// it carries a GPS position) and answers whether it carries one: GPSVersionID and
// GPSMapDatum both given, or both degree numerators non-zero. A photo without EXIF
// data (or none at all) leaves position unchanged and answers false.
bool LoadExifLatLong(cExifLatLong& position, const ImageHolder& holder);

// Error codes of a failed save.
enum SaveError { SaveConvertFailed = 1, SaveEncodeFailed = 2, SaveWriteFailed = 3 };

// Captures width x height pixels of the device (a widget, image or pixmap) as a
// 24-bit image into the holder, then saves it as SaveImageAsJpeg does.
bool SaveImageFromDC(const QString& path, ImageHolder& holder, QPaintDevice* device, std::int32_t width,
                     std::int32_t height);
// Writes the holder's bitmap as a baseline JPEG, quality 75, 4:4:4, through a
// temporary file that replaces path only when complete. Failures show one box.
bool SaveImageAsJpeg(const QString& path, ImageHolder& holder);

QString GetResultLevelText(std::int32_t level, const QString& productCode);

// What an address search with hits reports for a map code: the result label and the
// warning of an inexact hit (empty: none). The atlas codes (PROATLASSV, PROATLASW2,
// PROATLASW3) give count and level and warn below level 6, codes beginning with "GEO"
// give the same and warn above level 1; any other map gives the count alone, no warning.
struct SearchReport {
    QString label;
    QString warning;
};
SearchReport GeoSearchReport(std::int32_t count, std::int32_t level, const QString& mapCode);

// Four arms of 20 pixels and a circle of radius 10 around (x, y), with the
// painter's current pen. Meant for a view's paint event, after the map.
void DrawCrossMark(QPainter& painter, std::int32_t x, std::int32_t y);

QString FormatDegreeText(std::int32_t milliArcSec);
// Degrees x 3,600,000, halves to even; VbError 6 beyond 32 bits.
std::int32_t DegreeToMilliArcSec(double degrees);
double MilliArcSecToDegree(std::int32_t milliArcSec);
// Whether a latitude (-90 to 90) and a longitude (-180 to 180) name a place on Earth;
// a point outside is never stored.
bool IsValidPosition(double latitude, double longitude);
double DmsToDegree(double degrees, double minutes, double seconds);
double DmsToMilliArcSec(double degrees, double minutes, double seconds);

} // namespace mPAtlasHelper
