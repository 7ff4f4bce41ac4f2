/*
 * Tests and loads icon files for display; both functions convert the path to its native form
 * before touching the file.
 */
#include "settings/environment/FeatureIcons.h"

#include <QFile>
#include <QImage>

#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"

int FeatureIcons::CheckIconFile(const QString& path) {
    if (path.isEmpty())
        return -1;
    const QString file = AppEnv::nativePath(path);
    // A missing file is accepted here, whereas MakeIconPicture returns an empty picture for it.
    if (!QFile::exists(file))
        return 0;
    QImage image;
    return PictureFile::read(file, 0, image) && !image.isNull() ? 0 : -1;
}

QPixmap FeatureIcons::MakeIconPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    const QString file = AppEnv::nativePath(path);
    QImage image;
    if (!QFile::exists(file) || !PictureFile::read(file, 0, image) || image.isNull())
        return {};
    // Pictures that are not square are stretched to fill the square.
    return QPixmap::fromImage(image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
