#include "sheet/DrawScratch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"

namespace DrawScratch {

namespace {

QString drawFolder() {
    return ImageObject().programFolder() + ImageObject().DRAWSourcePath();
}

bool isFile(const QString& systemPath) {
    return QFileInfo(AppEnv::nativePath(systemPath)).isFile();
}

} // namespace

QString path() {
    return drawFolder() + QStringLiteral("dmy_") + ProcessFiles::tag() + QStringLiteral(".txt");
}

QString bandPath() {
    return drawFolder() + QStringLiteral("DrawCompany.dcf");
}

bool backupBand() {
    if (!isFile(bandPath()))
        return false;
    QDir().mkpath(AppEnv::nativePath(drawFolder()));
    return ProcessFiles::copyInto(AppEnv::nativePath(bandPath()), AppEnv::nativePath(path()));
}

bool restoreBand() {
    if (!isFile(path()) || !isFile(bandPath()))
        return false;
    if (!ProcessFiles::copyInto(AppEnv::nativePath(path()), AppEnv::nativePath(bandPath())))
        return false;
    discard();
    return true;
}

void discard() {
    QFile::remove(AppEnv::nativePath(path()));
}

} // namespace DrawScratch
