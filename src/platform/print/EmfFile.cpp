/*
 * Builds a metafile of three records in memory and writes it to disk. encode() works out the
 * record sizes first, because the header comes first and must already hold the total byte count,
 * then streams header, bitmap record and end record in that order. write() saves those bytes
 * through QSaveFile, so the target changes only on a successful commit.
 */
#include "platform/print/EmfFile.h"

#include <QDataStream>
#include <QSaveFile>
#include <cmath>
#include "platform/os/SafeFile.h"

namespace EmfFile {

namespace {

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmrStretchDIBits = 81;
constexpr quint32 kSignature = 0x464D4520;   // " EMF"
// The three record sizes must match the bytes encode() streams; a field added to a record has to
// be added here too.
constexpr quint32 kHeaderSize = 88;
constexpr quint32 kStretchSize = 80;
constexpr quint32 kBitmapInfoSize = 40;
constexpr quint32 kEofSize = 20;
constexpr quint32 kSrcCopy = 0x00CC0020;

void rect(QDataStream& s, qint32 l, qint32 t, qint32 r, qint32 b) {
    s << l << t << r << b;
}

} // namespace

QByteArray encode(const QImage& picture, double dpi) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const qint32 w = rgb.width(), h = rgb.height();
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const quint32 stride = (static_cast<quint32>(w) * 3 + 3) & ~3u;
    const quint32 bits = stride * static_cast<quint32>(h);
    const quint32 stretchSize = kStretchSize + kBitmapInfoSize + bits;
    const quint32 total = kHeaderSize + stretchSize + kEofSize;
    const double perInch = dpi > 0 ? dpi : 96;
    // The frame in 0.01 mm, inclusive.
    const qint32 frameW = static_cast<qint32>(std::lround(w / perInch * 2540.0));
    // At 96 dpi, 96 pixels give 2540; as the edges are inclusive, the frame is written as 0 to
    // 2539.
    const qint32 frameH = static_cast<qint32>(std::lround(h / perInch * 2540.0));

    QByteArray out;
    out.reserve(static_cast<int>(total));
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);

    s << kEmrHeader << kHeaderSize;
    rect(s, 0, 0, w - 1, h - 1);
    rect(s, 0, 0, frameW - 1, frameH - 1);
    s << kSignature << quint32(0x10000) << total << quint32(3);
    s << quint16(1) << quint16(0) << quint32(0) << quint32(0) << quint32(0);
    // The reference device: the picture at its dpi.
    s << w << h << static_cast<qint32>(std::lround(w / perInch * 25.4))
      << static_cast<qint32>(std::lround(h / perInch * 25.4));

    s << kEmrStretchDIBits << stretchSize;
    rect(s, 0, 0, w - 1, h - 1);
    s << qint32(0) << qint32(0) << qint32(0) << qint32(0) << w << h;
    s << kStretchSize << kBitmapInfoSize << (kStretchSize + kBitmapInfoSize) << bits;
    s << quint32(0) << kSrcCopy << w << h;
    // BITMAPINFOHEADER, 24 bits, rows bottom-up.
    const qint32 dpm = static_cast<qint32>(std::lround(perInch / 0.0254));
    s << kBitmapInfoSize << w << h << quint16(1) << quint16(24) << quint32(0) << bits << dpm << dpm
      << quint32(0) << quint32(0);
    // One buffer serves all rows. The loop writes only the first w * 3 bytes, so the padding stays
    // zero.
    QByteArray row(static_cast<int>(stride), '\0');
    for (qint32 y = h - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (qint32 x = 0; x < w; ++x) {
            // Format_RGB888 holds red first, the bitmap wants blue first, so bytes 0 and 2 change
            // places.
            row[x * 3] = static_cast<char>(line[x * 3 + 2]);
            row[x * 3 + 1] = static_cast<char>(line[x * 3 + 1]);
            row[x * 3 + 2] = static_cast<char>(line[x * 3]);
        }
        s.writeRawData(row.constData(), row.size());
    }

    s << kEmrEof << kEofSize << quint32(0) << quint32(16) << kEofSize;
    return out;
}

bool write(const QImage& picture, double dpi, const QString& path, QString* error) {
    QSaveFile file(path);
    // The order matters: each step runs only if the one before it succeeded, so a failed write is
    // not committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(picture, dpi)) < 0 || !SafeFile::commit(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace EmfFile
