/*
 * Turns pictures into website files and works out their display size. saveJpeg and saveGif encode
 * into memory first and then pass the bytes to SafeFile, so a failed encoding leaves the target
 * file untouched. For GIF, indexImage reduces the picture to a palette with one index per pixel,
 * which encodeGif feeds to giflib row by row. The one shared state is the replaceable encoder that
 * saveGif consults.
 */
#include "platform/image/PictureOps.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <cmath>
#include <utility>
#include <gif_lib.h>

#include "platform/image/JpegWriter.h"
#include "platform/image/PictureFile.h"
#include "platform/os/SafeFile.h"

namespace PictureOps {

namespace {

// giflib calls this for its output; UserData is the byte array given to EGifOpen. A return value
// below length would count as a write error.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The palette and the pixel indexes of an image.
struct Indexed {
    QList<QRgb> palette;
    QByteArray pixels;  // width * height indexes, row after row
    int transparent = -1;
};

Indexed indexImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    Indexed result;
    result.pixels.resize(qsizetype(w) * h);
    bool hasTransparent = false;
    QHash<QRgb, int> exact;
    bool fits = true;
    for (int y = 0; y < h && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) < 128) {
                hasTransparent = true;
                continue;
            }
            // Alpha is forced to opaque so that one colour at alpha 200 and 255 takes a single
            // entry. The lookup below must use the same key.
            const QRgb c = line[x] | 0xff000000u;
            if (!exact.contains(c)) {
                if (exact.size() >= 256) {
                    fits = false;
                    break;
                }
                // The size is taken before the insertion, so colours are numbered 0, 1, 2 in order
                // of first sight and fill the palette without gaps.
                exact.insert(c, int(exact.size()));
            }
        }
    }
    // The transparent entry costs one of the 256: 256 opaque colours plus transparency go to the
    // reduction.
    const int room = hasTransparent ? 255 : 256;
    if (fits && exact.size() <= room) {
        result.palette.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            result.palette[it.value()] = it.key();
        if (hasTransparent) {
            // The entry follows the colours: with 10 of them it is index 10. Its black is separate
            // from an opaque black in the picture.
            result.transparent = int(result.palette.size());
            result.palette << qRgb(0, 0, 0);
        }
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            char* out = result.pixels.data() + qsizetype(y) * w;
            for (int x = 0; x < w; ++x)
                out[x] = char(qAlpha(line[x]) < 128 ? result.transparent : exact.value(line[x] | 0xff000000u));
        }
        return result;
    }
    // Too many colours: Qt's dithered reduction, one entry kept free for transparency.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const QImage reduced = opaque.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    result.palette = reduced.colorTable();
    if (result.palette.isEmpty())
        result.palette << qRgb(0, 0, 0);
    int last = int(result.palette.size()) - 1;
    // A full palette gives up its last entry: index 255 falls back to 254, and 255 becomes the
    // transparent one.
    if (hasTransparent && result.palette.size() >= 256) {
        result.palette.resize(255);
        last = 254;
    }
    for (int y = 0; y < h; ++y) {
        const uchar* in = reduced.constScanLine(y);
        char* out = result.pixels.data() + qsizetype(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = char(std::min<int>(in[x], last));
    }
    if (hasTransparent) {
        result.transparent = int(result.palette.size());
        result.palette << qRgb(0, 0, 0);
        // Must follow the loop above, which stores a colour index for these pixels too.
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            char* out = result.pixels.data() + qsizetype(y) * w;
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) < 128)
                    out[x] = char(result.transparent);
        }
    }
    return result;
}

} // namespace

bool examine(const QString& path, FileInfo& info) {
    info = FileInfo{};
    PictureFile::Info header;
    if (!PictureFile::examine(path, 0, header))
        return false;
    info.fileSize = QFileInfo(path).size();
    info.width = header.width;
    info.height = header.height;
    info.type = header.type;
    return true;
}

bool resample(const QImage& image, int width, int height, QImage& out) {
    // Cleared before image is looked at, so image and out must be different objects.
    out = QImage();
    if (image.isNull() || width < 1 || height < 1)
        return false;
    out = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return !out.isNull();
}

bool saveJpeg(const QImage& image, const QString& path, int quality, const QString& source) {
    JpegWriter::Options options;
    options.quality = quality;
    options.subsampling = JpegWriter::Sub444;
    const QByteArray bytes = JpegWriter::encode(image, options);
    if (bytes.isEmpty())
        return false;
    SafeFile::write(path, bytes, source);
    return true;
}

QByteArray encodeGif(const QImage& image) {
    if (image.isNull())
        return {};
    const Indexed indexed = indexImage(image);
    // A GIF colour table has a power of two entries, at least 2: 5 colours take 8, the rest
    // staying black.
    int mapSize = 2;
    while (mapSize < indexed.palette.size())
        mapSize *= 2;
    QList<GifColorType> colors(mapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.palette.size(); ++i)
        colors[i] = GifColorType{GifByteType(qRed(indexed.palette[i])), GifByteType(qGreen(indexed.palette[i])),
                                 GifByteType(qBlue(indexed.palette[i]))};

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (gif == nullptr)
        return {};
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    bool ok = map != nullptr;
    EGifSetGifVersion(gif, true);
    const int w = image.width();
    const int h = image.height();
    ok = ok && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    if (ok && indexed.transparent >= 0) {
        // The control block applies to the image that follows it, so it comes before the image
        // descriptor. The flag 0x01 says that the last byte, the transparent index, is valid.
        const GifByteType control[4] = {0x01, 0, 0, GifByteType(indexed.transparent)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y) {
        auto* line = reinterpret_cast<GifPixelType*>(const_cast<char*>(indexed.pixels.constData()) + qsizetype(y) * w);
        ok = EGifPutLine(gif, line, w) == GIF_OK;
    }
    // Closed after a failure too, to release gif. Closing also writes the trailer, so out is
    // complete from here on.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (map != nullptr)
        GifFreeMapObject(map);
    return ok ? out : QByteArray();
}

namespace {
GifEncoder& gifEncoder() {
    static GifEncoder encoder;
    return encoder;
}
} // namespace

void setGifEncoderForTests(GifEncoder encoder) { gifEncoder() = std::move(encoder); }

bool saveGif(const QImage& image, const QString& path, const QString& source) {
    const QByteArray bytes = gifEncoder() ? gifEncoder()(image) : encodeGif(image);
    if (bytes.isEmpty())
        return false;
    SafeFile::write(path, bytes, source);
    return true;
}

std::int32_t roundSize(double value) { return std::int32_t(std::nearbyint(value)); }

void GetPicWidthHeight(const QString& path, std::int32_t base, std::int32_t& height, std::int32_t& width, bool heightMode) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    FileInfo info;
    // The result is not tested: after a failure info holds zeros, which become the outputs, and
    // the zero checks below prevent a division by 0.
    examine(path, info);
    height = info.height;
    width = info.width;
    const double w = info.width;
    const double h = info.height;
    // For base 400, 800 x 600 gives 400 x 300 and 600 x 800 gives 300 x 400; in height mode 800 x
    // 600 gives 533 x 400. A very flat picture can round to 0: 1000 x 1 becomes 400 x 0.
    if (w < h || heightMode) {
        if (h != 0) {
            width = roundSize(w * (double(base) / h));
            height = base;
        }
    } else if (w != 0) {
        height = roundSize(h * (double(base) / w));
        width = base;
    }
}

} // namespace PictureOps
