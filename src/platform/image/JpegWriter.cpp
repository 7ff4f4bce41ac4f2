/*
 * Turns a picture into JPEG bytes in memory: it brings the pixels to packed RGB, maps the options
 * to TurboJPEG values, compresses and copies the result out.
 */
#include "platform/image/JpegWriter.h"
#include "platform/image/PictureFile.h"

#include <turbojpeg.h>

#include <algorithm>

namespace JpegWriter {

QByteArray encode(const QImage& image, const Options& options) {
    if (image.isNull())
        return {};
    // A JPEG has no transparency: transparent parts come out white, not in the colour the
    // hidden pixels happen to hold.
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image
                       : image.hasAlphaChannel()                ? PictureFile::onWhite(image).convertToFormat(QImage::Format_RGB888)
                                                                : image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return {};

    int sampling = TJSAMP_444;
    if (options.subsampling == Sub411)
        sampling = TJSAMP_411;
    else if (options.subsampling == Sub422)
        sampling = TJSAMP_422;
    const int quality = std::clamp(options.quality, 1, 100);
    const int flags = TJFLAG_ACCURATEDCT | (options.progressive ? TJFLAG_PROGRESSIVE : 0);

    tjhandle handle = tjInitCompress();
    if (!handle)
        return {};
    // A null buffer with size 0 lets TurboJPEG allocate the memory itself, so it has to be
    // released with tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The row length is passed because QImage pads rows to 4 bytes: 5 RGB pixels take 15 bytes but
    // a row holds 16.
    const int rc = tjCompress2(handle, rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()), rgb.height(),
                               TJPF_RGB, &buffer, &size, sampling, quality, flags);
    QByteArray bytes;
    // QByteArray copies the data, so the buffer can be freed below on success and failure alike.
    if (rc == 0 && buffer)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    tjFree(buffer);
    tjDestroy(handle);
    return bytes;
}

} // namespace JpegWriter
