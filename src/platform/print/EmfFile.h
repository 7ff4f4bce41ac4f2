#pragma once
// A small enhanced-metafile writer: one picture as a raster metafile (EMR_HEADER, one
// EMR_STRETCHDIBITS of 24-bit bottom-up rows, EMR_EOF), the form a page picture takes
// when it is saved under a name other than .jpg or .pdf. The frame is the picture's
// size at dpi dots per inch. Written whole through QSaveFile: a failure keeps the old
// file.

#include <QImage>
#include <QString>

namespace EmfFile {

// The bytes of the metafile.
QByteArray encode(const QImage& picture, double dpi);
// Writes the metafile to path (a path of this machine); false and *error on failure.
bool write(const QImage& picture, double dpi, const QString& path, QString* error = nullptr);

} // namespace EmfFile
