#include "web/flash/cHpFlashManager.h"

#include <QPainter>

#include "core/config/SettingsFile.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"

void cHpFlashManager::ReadParam() {
    if (!SysPath.isEmpty())
        m_positionFile = SettingsFile(SysPath).readText(QStringLiteral("HomePage"), QStringLiteral("FlashOptionCurrent"));
}

bool cHpFlashManager::PresetExists() const { return false; }

void cHpFlashManager::ReadList(bool) {}

bool cHpFlashManager::MakeXMLList() { return false; }

void cHpFlashManager::WriteXML(bool) {}

bool cLVWFlashThumb::CreateThumb(const QString& picture, QSize area, QImage& slide) const {
    QImage source;
    if (!PictureFile::read(AppEnv::nativePath(picture), 0, source) || source.isNull())
        return false;
    slide = QImage(area, QImage::Format_RGB32);
    slide.fill(Qt::white);
    QImage background;
    if (!BackgroundFile.isEmpty() && PictureFile::read(AppEnv::nativePath(BackgroundFile), 0, background))
        slide = background.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage fitted = source.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&slide);
    painter.drawImage((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2, fitted);
    return true;
}

void cLVWFlashThumb::SaveJpegFromPicture(const QImage& slide, const QString& path) const {
    PictureOps::saveJpeg(slide, AppEnv::nativePath(path), 80, QStringLiteral("cLVWFlashThumb.SaveJpegFromPicture"));
}
