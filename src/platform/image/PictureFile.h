#pragma once
// Picture files as the imaging tools see them: a file is examined (type, size,
// colour depth, number of images) and one of its images is read. JPEG, PNG, BMP and
// GIF come through Qt, TIFF with its pages through Qt's image-format plug-ins, PCX
// through GraphicsMagick. Paths are paths of this machine.

#include <QImage>
#include <QString>

#include <cstdint>

namespace PictureFile {

// File-type codes; a JPEG file is Jpeg whatever its extension says.
enum Type : std::int16_t { Unknown = 0, Bmp = 1, Pcx = 2, Tiff = 3, Jpeg = 4, Gif = 6, Png = 7, Other = 9 };

// What examining a file tells of one of its images.
struct Info {
    std::int16_t type = Unknown;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitCount = 0;   // 1, 4, 8, 24 or 32
    std::int16_t imageCount = 0;
};

// Error codes of a failed examine or read.
enum Error : int { NoError = 0, NotFound = 1, Unreadable = 2, NoSuchPage = 3, DecodeFailed = 4 };

// Examines the image at page (0-based) without decoding its pixels where the format
// allows. False (and *error) when the file is missing, not a picture, or has no such page.
bool examine(const QString& path, int page, Info& info, int* error = nullptr);

// Reads the image at page. False (and *error) on failure; image is left null then.
bool read(const QString& path, int page, QImage& image, int* error = nullptr);

// The bit count an image of this format is reported with (RGB32 is 24, ARGB32 32).
std::int16_t bitCountOf(QImage::Format format);

// The image without transparency (Format_RGB32): its transparent and half-transparent
// parts laid over white paper, as a picture shows on a page. An opaque image comes back
// converted only.
QImage onWhite(const QImage& image);

} // namespace PictureFile
