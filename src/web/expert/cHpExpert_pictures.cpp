// Cell pictures scaled to the set's width, and the window's preview files.
#include "web/expert/cHpExpert.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "core/syslib/SysLib_lookups.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

#include <algorithm>

namespace {

// Gives a path with backslashes, which has to pass through AppEnv::nativePath before the disk is
// touched.
QString optionPath(const QString& relative) { return AppFolder() + QStringLiteral("Html\\option\\") + relative; }

// Accepts either separator. Without one both searches give -1, so the whole text is returned.
QString fileNameOf(const QString& path) { return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1); }

// The writer's name of a picture type other than JPEG and GIF; nullptr for none.
const char* ownFormat(std::int16_t type) {
    switch (type) {
    case PictureFile::Png: return "PNG";
    case PictureFile::Bmp: return "BMP";
    // Qt writes TIFF only where its image plugin is installed, so this is asked at run time.
    case PictureFile::Tiff: return QImageWriter::supportedImageFormats().contains("tiff") ? "TIFF" : nullptr;
    default: return nullptr;
    }
}

} // namespace

// Picks the picture of a cell by the property's class first and its member setting second. An
// empty result means that the cell has no picture; unknownIsEmpty decides whether a property that
// was not found ends that way or is treated as class 0.
QString cHpExpert::CellPictureSource(ldb::Database& db, std::int32_t number, bool unknownIsEmpty) {
    const QString text = QString::number(number);
    std::int32_t member = 0;
    SysLib::GetImagePublic(db, text, 4, member);
    // Both start at -1, and a class still below 0 after the call is taken as property not found.
    std::int32_t kind = -1;
    std::int32_t cls = -1;
    SysLib::GetBukkenSyubetuBunrui(db, text, kind, cls);
    if (cls < 0 && unknownIsEmpty)
        return QString();
    if (cls < 0)
        cls = 0;  // not found: an ordinary property without a row in 画像マスタ
    switch (cls) {
    case 1: return optionPath(QStringLiteral("pic_syodan.gif"));
    case 2: return optionPath(QStringLiteral("pic_reach.gif"));
    case 3: return optionPath(QStringLiteral("pic_stop.gif"));
    default: break;
    }
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    // Tested before the member picture: when Check answers true the cell stays empty, even for a
    // members' property.
    if (cls == 0 && images.Check(number, 4, 0, PublishFlag::Yes, member))
        return QString();
    if (cls == 0 && member == 1)
        return optionPath(QStringLiteral("member.gif"));
    return images.ImagePath(number, 4, 0, PublishFlag::Yes, member);
}

cHpExpert::ConvertResult cHpExpert::ConvertPicture(const QString& source, std::int32_t width, const QString& folder,
                                                   OtherTypes others) {
    const QString src = QStringLiteral("cHpExpert.ConvertPicture");
    const QString target = AppEnv::nativePath(folder + fileNameOf(source));
    // The old copy goes first, with its write protection lifted because Windows does not delete a
    // read-only file. If a later step fails, no outdated picture is left under this name.
    if (QFile::exists(target)) {
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        if (!QFile::remove(target))
            throw VbError(75, VbError::describe(75), src);
    }
    const QString from = AppEnv::nativePath(source);
    PictureOps::FileInfo info;
    QImage image;
    // The zero sizes are ruled out here because the next step divides by the width.
    if (!PictureOps::examine(from, info) || info.width == 0 || info.height == 0 || !PictureFile::read(from, 0, image))
        throw VbError(481, VbError::describe(481), src);
    // Keeps the proportions: 800 by 600 at width 200 gives 600 * 200 / 800 = 150. The product is
    // formed as a double, so large sizes cannot overflow an integer.
    const std::int32_t height = PictureOps::roundSize(double(info.height) * width / info.width);
    if (width < 1 || height < 1)
        return Refused;
    QImage sized;
    if (!PictureOps::resample(image, width, height, sized))
        return RefusedDrawing;
    // The copy keeps the source's own format; with OwnFormat a format no writer here
    // takes (PCX) is an invalid picture rather than a cell left without its copy.
    switch (info.type) {
    case PictureFile::Gif:
        if (!PictureOps::saveGif(sized, target, src))
            throw VbError(481, VbError::describe(481), src);
        break;
    case PictureFile::Jpeg:
        if (!PictureOps::saveJpeg(sized, target, 80, src))
            throw VbError(481, VbError::describe(481), src);
        break;
    default: {
        // The result is still Converted, so with NotWritten the caller cannot take that value as
        // proof that a file exists.
        if (others == OtherTypes::NotWritten)
            break;  // no copy: the cell shows no picture
        const char* format = ownFormat(info.type);
        // The picture is encoded in memory first; a format that cannot be written throws before
        // the target file is created.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (format == nullptr || !buffer.open(QIODevice::WriteOnly) || !sized.save(&buffer, format))
            throw VbError(481, VbError::describe(481), src);
        SafeFile::write(target, bytes, src);
        break;
    }
    }
    return Converted;
}

QString cHpExpert::PreviewPagePath() {
    // The tag is part of the name here and in PreviewFolder, and ClearPreviewFolder builds its
    // paths from the same two methods, so it deletes just the files under its own tag.
    return optionPath(QStringLiteral("test-preview.") + ProcessFiles::tag() + QStringLiteral(".html"));
}

QString cHpExpert::PreviewFolder() {
    // Ends in a backslash because ConvertPicture appends the file name directly.
    return optionPath(QStringLiteral("preview\\") + ProcessFiles::tag() + u'\\');
}

void cHpExpert::WritePage(const QString& path, const QString& page) {
    PageWriter writer(path);
    writer.write(page);
    writer.close();
}

void cHpExpert::ClearPreviewFolder() {
    QDir folder(AppEnv::nativePath(PreviewFolder()));
    if (folder.exists()) {
        // Hidden and system files are listed as well, since a single file left behind keeps rmdir
        // from removing the folder. The names are read before the loop starts, so the deletions do
        // not disturb it.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            QCoreApplication::processEvents();  // the window stays live over a long clean-up
            const QString path = folder.filePath(name);
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
            // A file that cannot be deleted is passed over without an error; the folder then stays
            // too.
            QFile::remove(path);
        }
        folder.rmdir(folder.absolutePath());
    }
    QFile::remove(AppEnv::nativePath(PreviewPagePath()));
}
