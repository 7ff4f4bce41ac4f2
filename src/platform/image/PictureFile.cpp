/*
 * Finds out which decoder can take a picture file, then reports its data or decodes one page.
 * examine and read start alike: kindOf picks Qt or PCX by the file's content, precheck turns that
 * choice into an error code, and the reader prepared by kindOf carries on. examine falls back on
 * read when the header lacks the size or pixel format.
 */
#include "platform/image/PictureFile.h"

#include <QPainter>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <Magick++.h>

#include <mutex>

namespace PictureFile {

namespace {

void setError(int* error, int code) {
    if (error)
        *error = code;
}

std::int16_t typeOfFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    if (f == "jpeg" || f == "jpg")
        return Jpeg;
    if (f == "png")
        return Png;
    if (f == "bmp")
        return Bmp;
    if (f == "gif")
        return Gif;
    if (f == "tiff" || f == "tif")
        return Tiff;
    return Other;
}

// The 128-byte PCX header: manufacturer 10, version 0..5, encoding 1.
struct PcxHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitCount = 0;
};

bool readPcxHeader(const QString& path, PcxHeader& header) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = file.read(128);
    if (h.size() < 128)
        return false;
    // char may be signed, so each byte is made unsigned before it is widened. Words are
    // little-endian: the bytes 0x80, 0x02 give 640.
    const auto byte = [&](int i) { return static_cast<unsigned char>(h.at(i)); };
    const auto word = [&](int i) { return static_cast<int>(byte(i) | (byte(i + 1) << 8)); };
    if (byte(0) != 10 || byte(1) > 5 || byte(2) != 1)
        return false;
    const int bits = byte(3);
    const int planes = byte(65);
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return false;
    if (planes < 1 || planes > 4)
        return false;
    const int xmin = word(4), ymin = word(6), xmax = word(8), ymax = word(10);
    if (xmax < xmin || ymax < ymin)
        return false;
    // The corners are inclusive: xmin 0 and xmax 639 make 640 columns. The header is filled after
    // the last check, so a refused file leaves it at zeros.
    header.width = xmax - xmin + 1;
    header.height = ymax - ymin + 1;
    // Depth counts all planes: 8 bits in 3 planes are 24.
    header.bitCount = static_cast<std::int16_t>(bits * planes);
    return true;
}

void initMagick() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// Decodes a PCX file through GraphicsMagick. The bytes are handed over as a blob
// with the coder fixed, so that nothing in the file's name can choose another coder.
bool readPcx(const QString& path, QImage& image) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    initMagick();
    try {
        Magick::Blob blob(bytes.constData(), static_cast<size_t>(bytes.size()));
        Magick::Image picture;
        picture.magick("PCX");
        picture.read(blob);
        const int w = static_cast<int>(picture.columns());
        const int h = static_cast<int>(picture.rows());
        if (w <= 0 || h <= 0)
            return false;
        // QImage pads each row to a multiple of 4 bytes (15 become 16 at a width of 5), so rows
        // are fetched one by one through scanLine; one write of the whole block would shift them.
        // image is assigned after the last row, so an exception leaves it as it was.
        QImage rgb(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            picture.write(0, y, static_cast<unsigned int>(w), 1, "RGB", Magick::CharPixel, rgb.scanLine(y));
        image = rgb;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Which reader takes a file: Qt's (decided by the content), the PCX reader, or none.
enum class Kind { Missing, Qt, Pcx, Unreadable };

// Leaves reader set to the file, ready for the caller to go on with. The PCX header is tried after
// Qt has declined.
Kind kindOf(const QString& path, QImageReader& reader, PcxHeader& pcx) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return Kind::Missing;
    reader.setFileName(path);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead())
        return Kind::Qt;
    return readPcxHeader(path, pcx) ? Kind::Pcx : Kind::Unreadable;
}

bool fail(int* error, int code) {
    setError(error, code);
    return false;
}

// NoError when the file's reader can go on to the page, else why not.
int precheck(Kind kind, int page) {
    switch (kind) {
    case Kind::Missing: return NotFound;
    case Kind::Unreadable: return Unreadable;
    // A PCX file counts as one image. Qt's page numbers are tested by the callers, which hold the
    // reader.
    case Kind::Pcx: return page != 0 ? NoSuchPage : NoError;
    case Kind::Qt: return NoError;
    }
    return Unreadable;
}

} // namespace

std::int16_t bitCountOf(QImage::Format format) {
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return 8;
    // The unused fourth byte of RGB32 and RGBX8888 is not counted.
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
        return 24;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return 32;
    case QImage::Format_Invalid:
        return 0;
    default:
        return static_cast<std::int16_t>(QImage::toPixelFormat(format).bitsPerPixel());
    }
}

bool examine(const QString& path, int page, Info& info, int* error) {
    setError(error, NoError);
    QImageReader reader;
    PcxHeader pcx;
    const Kind kind = kindOf(path, reader, pcx);
    if (const int code = precheck(kind, page))
        return fail(error, code);
    if (kind == Kind::Pcx) {
        info = Info{Pcx, pcx.width, pcx.height, pcx.bitCount, 1};
        return true;
    }
    // Qt reports 0 images when a format cannot tell its count; that is taken as one.
    const int count = reader.imageCount() > 0 ? reader.imageCount() : 1;
    // Page 0 needs no jump, which a single-image format may refuse.
    if (page < 0 || page >= count || (page > 0 && !reader.jumpToImage(page)))
        return fail(error, NoSuchPage);
    Info result;
    result.type = typeOfFormat(reader.format());
    // Clamped to what the 16-bit field holds: 40000 pages are reported as 32767, while the page
    // test above uses the full count.
    result.imageCount = static_cast<std::int16_t>(std::min(count, 32767));
    QSize size = reader.size();
    QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid) {
        // The header does not tell: decode the image itself.
        QImage image;
        // read opens the file anew and sets *error itself, so its code is passed on untouched.
        if (!read(path, page, image, error))
            return false;
        size = image.size();
        format = image.format();
    }
    result.width = size.width();
    result.height = size.height();
    result.bitCount = bitCountOf(format);
    info = result;
    return true;
}

bool read(const QString& path, int page, QImage& image, int* error) {
    setError(error, NoError);
    image = QImage();
    QImageReader reader;
    PcxHeader pcx;
    const Kind kind = kindOf(path, reader, pcx);
    if (const int code = precheck(kind, page))
        return fail(error, code);
    if (kind == Kind::Pcx)
        return readPcx(path, image) || fail(error, DecodeFailed);
    if (page < 0 || (page > 0 && !reader.jumpToImage(page)))
        return fail(error, NoSuchPage);
    QImage result;
    // Decoded into a local picture so that a partly decoded one does not reach the caller, who
    // finds image null after a failure.
    if (!reader.read(&result) || result.isNull())
        return fail(error, DecodeFailed);
    image = result;
    return true;
}

QImage onWhite(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.setDotsPerMeterX(image.dotsPerMeterX());
    paper.setDotsPerMeterY(image.dotsPerMeterY());
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // The painter's default mode lays source over paper: black at alpha 128 comes out as a grey of
    // about 127.
    painter.drawImage(0, 0, image);
    painter.end();
    return paper;
}

} // namespace PictureFile
