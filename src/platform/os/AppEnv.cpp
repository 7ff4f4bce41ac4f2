/*
 * Answers where the data and shipped files lie and who is running the program. An override, when
 * set, wins over a default that is worked out once, on the first call that needs it, so later
 * changes to the environment go unseen. One mutex guards both overrides. appPath builds on
 * AppFolder and sharePath on shareFolder, and both turn '\' into '/'.
 */
#include "platform/os/AppEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QMutex g_mutex;
QString g_folderOverride;
QString g_userOverride;

QString withSlash(QString p) {
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

QString defaultFolder() {
    const QByteArray env = qgetenv("Q5TAV_FOLDER");
    if (!env.isEmpty())
        return withSlash(QDir(QString::fromLocal8Bit(env)).absolutePath());
    QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(base + QStringLiteral("/q5tav"));
}

QString loginName() {
    // Never from the environment: rights checks key on this name.
    struct passwd pwd {};
    struct passwd* result = nullptr;
    char buf[4096];
    // A failed lookup, or a user id with no entry, falls through to the id as decimal text, such
    // as "1000".
    if (getpwuid_r(getuid(), &pwd, buf, sizeof buf, &result) == 0 && result && result->pw_name)
        return QString::fromLocal8Bit(result->pw_name);
    return QString::number(getuid());
}

} // namespace

QString AppFolder() {
    QMutexLocker lock(&g_mutex);
    if (!g_folderOverride.isEmpty())
        return g_folderOverride;
    static const QString folder = defaultFolder();
    return folder;
}

QString WindowsUserName() {
    QMutexLocker lock(&g_mutex);
    if (!g_userOverride.isEmpty())
        return g_userOverride;
    static const QString name = loginName();
    return name;
}

namespace AppEnv {

void setAppFolder(const QString& folder) {
    QMutexLocker lock(&g_mutex);
    // QDir of an empty path means the current folder, so empty is kept apart to clear the
    // override. A relative folder is fixed here, and later changes of the current folder do not
    // move it.
    g_folderOverride = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

void setUserName(const QString& name) {
    QMutexLocker lock(&g_mutex);
    g_userOverride = name;
}

QString computerName() { return QSysInfo::machineHostName(); }

QString nativePath(const QString& systemPath) {
    QString p = systemPath;
    p.replace(u'\\', u'/');
    return p;
}

QString appPath(const QString& relative) { return nativePath(AppFolder() + relative); }

void makeAppFolderCurrent() { QDir::setCurrent(appPath(QString())); }

QString shareFolder() {
    const QString bin = QCoreApplication::applicationDirPath();
    // With the executable in /opt/x/bin this gives /opt/x/share/q5tav.
    const QString installed = QDir::cleanPath(bin + QStringLiteral("/../share/q5tav"));
    if (QFileInfo(installed).isDir())
        return withSlash(installed);
    const QString beside = QDir::cleanPath(bin + QStringLiteral("/share"));
    if (QFileInfo(beside).isDir())
        return withSlash(QFileInfo(beside).canonicalFilePath());
    return withSlash(installed);
}

QString sharePath(const QString& relative) { return shareFolder() + nativePath(relative); }

} // namespace AppEnv
