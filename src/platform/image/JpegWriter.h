#pragma once
// JPEG encoding in memory (libjpeg-turbo), so that a caller knows the size a quality
// gives before anything is written.

#include <QByteArray>
#include <QImage>

namespace JpegWriter {

// Chroma subsampling as the settings store it: 0 4:1:1, 1 4:2:2, 2 4:4:4.
enum Subsampling { Sub411 = 0, Sub422 = 1, Sub444 = 2 };

struct Options {
    int quality = 100;           // 1..100 (clamped)
    int subsampling = Sub444;    // other values are taken as 4:4:4
    bool progressive = false;
};

// The JPEG bytes of image (converted to 24-bit colour first); empty when the image
// is null or the encoder fails.
QByteArray encode(const QImage& image, const Options& options);

} // namespace JpegWriter
