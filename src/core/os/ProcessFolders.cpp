/*
 * Makes and removes per-process work folders of two kinds. Those from path() lie under a per-user
 * root, are remembered in g_made and go at exit through removeOwn, or later through sweep if the
 * process was killed. Those from sharedPath() are not remembered, so only sweepShared removes
 * them, once their process has ended and no file is left inside.
 */
#include "core/os/ProcessFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"

namespace {

// Guards g_made and g_hooked. It is not recursive, so removeOwn must not be called while it is
// held.
QMutex g_mutex;
QSet<QString> g_made;
bool g_hooked = false;

QString userRoot() {
    QString user = WindowsUserName();
    // Without the Unicode option \w covers ASCII only, so a user 山田 gets the root "__"; the tag in
    // each folder name keeps the letters.
    user.replace(QRegularExpression(QStringLiteral("[^\\w.-]")), QStringLiteral("_"));
    if (user.isEmpty())
        user = QStringLiteral("_");
    return AppEnv::appPath(QStringLiteral("Temp\\")) + user + QLatin1Char('/');
}

void removeAtExit() { ProcessFolders::removeOwn(); }

} // namespace

namespace ProcessFolders {

QString pathOf(const QString& purpose, qint64 pid) {
    return userRoot() + purpose + u'.' + ProcessFiles::tagOf(pid) + QLatin1Char('/');
}

QString path(const QString& purpose) {
    const QString folder = pathOf(purpose, QCoreApplication::applicationPid());
    QMutexLocker lock(&g_mutex);
    if (!QDir().mkpath(folder))
        return {};
    g_made.insert(folder);
    // Registered once, on the first folder made, since atexit runs a handler as often as it was
    // registered.
    if (!g_hooked) {
        g_hooked = true;
        std::atexit(removeAtExit);
    }
    return folder;
}

int sweep() {
    QDir root(userRoot());
    if (!root.exists())
        return 0;
    // "<purpose>.<tag>": only a folder of an ended process of this computer goes; the
    // same user on another PC keeps its folders (the folder is shared by every PC).
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_]+\\.(.+)$"));
    // A purpose may hold only ASCII letters and "_"; a folder named with a digit or hyphen there
    // would never be swept.
    int removed = 0;
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch() || !ProcessFiles::endedTag(m.captured(1)))
            continue;
        if (QDir(root.filePath(entry)).removeRecursively())
            ++removed;
    }
    return removed;
}

QString sharedPath(const QString& purpose) {
    const QString folder = AppEnv::appPath(QStringLiteral("Temp\\") + purpose + u'\\' + ProcessFiles::tag()) + u'/';
    QDir().mkpath(folder);
    return folder;
}

int sweepShared(const QString& purpose) {
    const QDir root(AppEnv::appPath(QStringLiteral("Temp\\") + purpose));
    int removed = 0;
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Here the whole folder name is the tag, with no purpose before it.
        if (!ProcessFiles::endedOnThisComputer(entry))
            continue;
        const QString folder = root.filePath(entry);
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        if (files.hasNext())
            continue;  // files the journal still owes, or left for a look by hand
        if (QDir(folder).removeRecursively())
            ++removed;
    }
    return removed;
}

void removeOwn() {
    QMutexLocker lock(&g_mutex);
    for (const QString& folder : std::as_const(g_made))
        QDir(folder).removeRecursively();
    // A second call, such as the one at exit, then finds only folders that path() made since.
    g_made.clear();
}

} // namespace ProcessFolders
