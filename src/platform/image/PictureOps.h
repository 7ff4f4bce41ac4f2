#pragma once
// The picture operations of the website output: a file's size and type from its
// header, smooth resampling, JPEG at a quality through JpegWriter and GIF through
// giflib (at most 256 colours; transparent pixels keep a transparent palette entry).
// Files are written whole (SafeFile): a failed write leaves the old file. Paths are
// paths of this machine.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace PictureOps {

// What reading a picture file tells: its size in bytes, the first image's pixel size
// and the file's type (PictureFile::Type). A width or height of 0 means that the
// picture cannot be used.
struct FileInfo {
    qint64 fileSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t type = 0;
};

// Reads the header of the file (the pixels are decoded only where the format needs
// it). False when the file is missing or no picture.
bool examine(const QString& path, FileInfo& info);

// The image resampled smoothly to width x height; false (out null) for a null image or
// a size below 1.
bool resample(const QImage& image, int width, int height, QImage& out);

// Writes the image as a JPEG file (quality 1..100, 4:4:4), replacing an existing file.
// Throws VbError naming source when the file cannot be written; false when the image
// cannot be encoded.
bool saveJpeg(const QImage& image, const QString& path, int quality, const QString& source);

// The GIF bytes of the image (GIF89a, one frame); empty for a null image or when the
// encoder fails. An image of at most 256 colours keeps its colours exactly (255 when
// it has transparent pixels); one of more colours is reduced with Qt's dithered
// conversion. Pixels whose alpha is below 128 become the transparent entry.
QByteArray encodeGif(const QImage& image);

// Writes encodeGif's bytes, replacing an existing file; throws as saveJpeg, false
// when the encoder gave no bytes.
bool saveGif(const QImage& image, const QString& path, const QString& source);

// Tests put an encoder in giflib's place for saveGif (one that fails); an empty
// function puts encodeGif back.
using GifEncoder = std::function<QByteArray(const QImage&)>;
void setGifEncoderForTests(GifEncoder encoder);

// A product of sizes rounded as the website's pictures are: to the nearest integer,
// halves to the even neighbour.
std::int32_t roundSize(double value);

// The display size of a picture whose longer side (its height when heightMode is
// true) is base: width x height of the file's header scaled, rounded by roundSize; a
// square picture gets the width base. An empty path or a missing file returns at once
// and leaves both outputs as they were; a file that is no picture gives its 0 x 0.
void GetPicWidthHeight(const QString& path, std::int32_t base, std::int32_t& height, std::int32_t& width, bool heightMode);

} // namespace PictureOps
