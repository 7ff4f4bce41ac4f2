#include "platform/os/Launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/os/AppEnv.h"

namespace {

Launcher* g_override = nullptr;

} // namespace

Launcher& Launcher::instance() {
    static DesktopLauncher desktop;
    return g_override ? *g_override : desktop;
}

void Launcher::setInstance(Launcher* launcher) { g_override = launcher; }

QString Launcher::findProgram(const QString& nameOrPath) {
    if (nameOrPath.isEmpty())
        return {};
    QString path = AppEnv::nativePath(nameOrPath);
    if (!QFileInfo(path).isAbsolute()) {
        if (path.contains(u'/'))
            return {};
        path = QCoreApplication::applicationDirPath() + u'/' + path;
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return {};
    if (isInsideAppFolder(info.absoluteFilePath()))
        return {};
    return info.absoluteFilePath();
}

bool Launcher::isInsideAppFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(AppEnv::nativePath(AppFolder())).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(folder);
}

qint64 DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return 0;
    return pid;
}

bool DesktopLauncher::openUrl(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
