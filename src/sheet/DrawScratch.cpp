/*
 * Keeps a copy of a band file aside so that changes to the band can be tried and taken back.
 * backupBand makes the copy, and restoreBand writes it back and then drops it through discard.
 * They find it by the name path builds, so backup and restore must be given the same band.
 */
#include "sheet/DrawScratch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "platform/ini/IniFile.h"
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

QString bandPath() {
    return drawFolder() + QStringLiteral("DrawCompany.dcf");
}

QString path(const QString& band) {
    const QString name = QFileInfo(AppEnv::nativePath(band)).completeBaseName();
    // Draw\DrawADV2.dcf yields "DrawADV2_"; DrawCompany.dcf, in any letter case, yields nothing.
    const QString part = name.compare(QStringLiteral("DrawCompany"), Qt::CaseInsensitive) == 0 ? QString() : name + u'_';
    return drawFolder() + QStringLiteral("dmy_") + part + ProcessFiles::tag() + QStringLiteral(".txt");
}

bool backupBand(const QString& band) {
    if (!isFile(band))
        return false;
    // The band may lie in another folder, so its existence does not prove that this one exists.
    QDir().mkpath(AppEnv::nativePath(drawFolder()));
    return ProcessFiles::copyInto(AppEnv::nativePath(band), AppEnv::nativePath(path(band)));
}

bool restoreBand(const QString& band) {
    if (!isFile(path(band)) || !isFile(band))
        return false;
    const QString target = AppEnv::nativePath(band);
    const bool copied = ProcessFiles::copyInto(AppEnv::nativePath(path(band)), target);
    // The band is read through the INI engine, which would answer from its parsed copy
    // of the old file for a moment after a change made around it.
    IniFile::forget(target);
    if (!copied)
        return false;
    // Reached only after a good copy; after a failed one the scratch stays for another try.
    discard(band);
    return true;
}

void discard(const QString& band) {
    QFile::remove(AppEnv::nativePath(path(band)));
}

} // namespace DrawScratch
