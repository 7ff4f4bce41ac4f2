// The site files the generated pages load that the system does not write.
#include "web/styles/HtmlStyles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"

namespace mHpHelper {

namespace {

// Debian's libjs-jquery (scripts/setup installs it).
constexpr char kJquery[] = "/usr/share/javascript/jquery/jquery.min.js";

void copyWhenMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || !QFileInfo(from).isFile())
        return;
    QDir().mkpath(QFileInfo(to).absolutePath());
    SafeFile::copy(from, to, QStringLiteral("mHpHelper.CopySiteAssets"));
}

} // namespace

void CopySearchScriptAssets(const QString& searchFolder) {
    const QString target = AppEnv::nativePath(searchFolder);
    const QString shipped = AppEnv::sharePath(QStringLiteral("site/DaDivu"));
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        copyWhenMissing(from, target + u'/' + QDir(shipped).relativeFilePath(from));
    }
    // The folder of the form-reset script, which the run writes only into an existing one.
    QDir().mkpath(target + QStringLiteral("/js"));
}

void CopySiteAssets() {
    const QString html = AppEnv::nativePath(AppFolder() + QStringLiteral("Html"));
    const QString shipped = AppEnv::sharePath(QStringLiteral("Html"));
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        copyWhenMissing(from, html + u'/' + QDir(shipped).relativeFilePath(from));
    }
    copyWhenMissing(QString::fromLatin1(kJquery), html + QStringLiteral("/option/js/jquery.js"));
}

} // namespace mHpHelper
