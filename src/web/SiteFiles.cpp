/*
 * Looks up, lists, deletes, copies and replaces files and folders of the site tree, turning the
 * given paths into native form first. Deletions end in one helper that removes a single entry; it
 * is fed either by one path or by a folder listing filtered with a wildcard, and that listing
 * stays empty for a folder outside the program folder. Refusals and failed steps are raised as
 * VbError 53, 75 or 76 with the caller's source text. The state kept between calls is two
 * per-thread caches: the resolved program folder and the compiled wildcard patterns.
 */
#include "web/SiteFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/os/cFileOperation.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "platform/os/SafeFile.h"

namespace SiteFiles {

namespace {

QString native(const QString& path) { return AppEnv::nativePath(path); }

// A folder's native path without trailing separators.
QString nativeFolder(const QString& path) {
    QString p = native(path);
    // The size test keeps a lone "/" from becoming an empty path; "/a/b//" ends as "/a/b".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

[[noreturn]] void fail(int number, const QString& source) { throw VbError(number, VbError::describe(number), source); }

// Whether the folder's real place lies inside the program folder.
bool insideProgramFolder(const QString& nativeFolder) {
    // The resolved root is kept per thread and looked up again only when AppFolder() returns a
    // different text.
    static thread_local QString root;
    static thread_local QString rootFor;
    const QString app = AppFolder();
    if (rootFor != app) {
        rootFor = app;
        root = QFileInfo(native(app)).canonicalFilePath();
    }
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // folder counts as outside.
    const QString real = QFileInfo(nativeFolder).canonicalFilePath();
    // The added slash keeps siblings out: with root /srv/app, /srv/app/Html is inside but
    // /srv/app2 is not.
    return !real.isEmpty() && !root.isEmpty() && (real == root || real.startsWith(root + u'/'));
}

void removeEntry(const QFileInfo& entry, Deletion how, const QString& source) {
    const QString path = entry.absoluteFilePath();
    // Permissions read through a link are those of its target, so for a link they are neither
    // tested nor changed.
    if (!entry.isSymLink()) {
        QFile file(path);
        const QFileDevice::Permissions p = file.permissions();
        // On Unix-like systems removal depends on the folder's permissions and not on the file's,
        // so Plain fails on a read-only file only because of this test.
        if (!(p & QFileDevice::WriteOwner)) {
            if (how == Deletion::Plain)
                fail(75, source);
            if (!file.setPermissions(p | QFileDevice::WriteOwner))
                fail(75, source);
        }
    }
    if (!QFile::remove(path))
        fail(75, source);
}

} // namespace

bool matches(const QString& name, const QString& pattern) {
    static thread_local QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        // Anchoring makes the pattern cover the whole name: "*.htm" does not accept "a.html".
        it = cache.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(cFileOperation::wildcardRegex(pattern)),
                                                      QRegularExpression::CaseInsensitiveOption
                                                          | QRegularExpression::DotMatchesEverythingOption));
    }
    return it->match(name).hasMatch();
}

bool fileExists(const QString& path) {
    const QFileInfo f(native(path));
    // isFile follows links, so without the link test a dangling link would count as absent. A link
    // to a folder is reported here and by folderExists as well.
    return f.isSymLink() || f.isFile();
}

bool folderExists(const QString& path) { return QFileInfo(native(path)).isDir(); }

static QFileInfoList matchingEntries(const QString& folder, const QString& pattern) {
    QFileInfoList found;
    const QString dirPath = native(folder);
    const QFileInfo dirInfo(dirPath);
    if (!dirInfo.isDir() || !insideProgramFolder(dirPath))
        return found;
    const QDir dir(dirPath);
    // QDir::System also lets in sockets, pipes and device files on Unix; the test in the loop
    // drops them.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
        if ((f.isSymLink() || f.isFile()) && matches(f.fileName(), pattern))
            found << f;
    // Links to folders are listed as folders by the filter above only when they point
    // at a file; a dangling link or one to a folder is still a link to remove.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
        if (f.isSymLink() && matches(f.fileName(), pattern))
            found << f;
    return found;
}

QStringList matchingFiles(const QString& folder, const QString& pattern) {
    QStringList names;
    for (const QFileInfo& f : matchingEntries(folder, pattern))
        names << f.fileName();
    return names;
}

void deleteFile(const QString& path, Deletion how, const QString& source) {
    const QFileInfo f(native(path));
    if (!f.isSymLink() && !f.isFile())
        return;
    removeEntry(f, how, source);
}

void deleteMatching(const QString& folder, const QString& pattern, Deletion how, const QString& source) {
    // The listing is complete before the first removal. A failure ends the loop with an exception,
    // and the files removed up to then stay removed.
    for (const QFileInfo& f : matchingEntries(folder, pattern))
        removeEntry(f, how, source);
}

void deleteMatchingInSubfolders(const QString& folder, const QString& pattern, Deletion how, const QString& source) {
    const QString dirPath = native(folder);
    if (!QFileInfo(dirPath).isDir() || !insideProgramFolder(dirPath))
        return;
    const QDir dir(dirPath);
    // The base keeps the form of a system text because deleteMatching makes the path native
    // itself.
    QString base = folder;
    if (!base.endsWith(u'\\') && !base.endsWith(u'/'))
        base += u'\\';
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
        if (!sub.isSymLink())
            deleteMatching(base + sub.fileName(), pattern, how, source);
}

void createFolder(const QString& path, const QString& source) {
    const QString p = nativeFolder(path);
    const QFileInfo f(p);
    if (f.isDir())
        return;
    // exists() follows links and is false for a dangling one, hence the separate link test.
    if (f.exists() || f.isSymLink())
        fail(75, source);
    // Tested ahead of mkdir so that a missing parent gives 76 and not the general 75.
    if (!QFileInfo(f.absolutePath()).isDir())
        fail(76, source);
    if (!QDir().mkdir(p))
        fail(75, source);
}

void createFolderPath(const QString& path, const QString& source) {
    const QString p = nativeFolder(path);
    if (QFileInfo(p).isDir())
        return;
    if (!QDir().mkpath(p))
        fail(76, source);
}

void makeWritable(const QString& path) {
    const QFileInfo f(native(path));
    if (f.isSymLink() || !f.isFile())
        return;
    QFile file(f.absoluteFilePath());
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}

void copyFile(const QString& from, const QString& to, const QString& source, Deletion how) {
    const QString src = native(from);
    // Source and target folder are checked before the old target is deleted, so neither error
    // costs the existing file.
    if (!QFileInfo(src).isFile())
        fail(53, source);
    if (!QFileInfo(QFileInfo(native(to)).absolutePath()).isDir())
        fail(76, source);
    // QFile::copy does not overwrite, so the old target has to go first. A folder in its place is
    // left alone, and the copy then fails with 75.
    deleteFile(to, how, source);
    if (!QFile::copy(src, native(to)))
        fail(75, source);
    // The copy is a file of ours: writable whatever the source was.
    QFile copy(native(to));
    copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
}

void requireReplaceable(const QString& path, const QString& source) {
    const QString p = native(path);
    const QFileInfo f(p);
    if (f.isSymLink() || f.isDir())
        fail(75, source);
    if (f.exists() && !(QFile(p).permissions() & QFileDevice::WriteOwner))
        fail(75, source);
    if (!QFileInfo(f.absolutePath()).isDir())
        fail(76, source);
}

void writeWhole(const QString& path, const QByteArray& bytes, const QString& source) {
    requireReplaceable(path, source);
    QSaveFile file(native(path));
    // The commit comes last in the chain: after a failed open or a short write it is not reached,
    // and QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SafeFile::commit(file))
        fail(75, source);
}

int removeUnfinishedWrites(const QString& folder) {
    int removed = 0;
    // One moment serves the whole walk, so files met late are judged by the same clock value as
    // the first.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDirIterator it(nativeFolder(folder), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (SafeFile::isLeftover(it.fileInfo(), now) && QFile::remove(it.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace SiteFiles
