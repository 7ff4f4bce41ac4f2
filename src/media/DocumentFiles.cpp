// The file rules of the document folders.

#include "media/DocumentFiles.h"

#include "core/os/FileJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace DocumentFiles {

// Works on the unsigned magnitude with integer division, so no floating-point rounding enters; the
// sign goes back on at the end.
QString SizeText(qint64 bytes) {
    const bool negative = bytes < 0;
    // Adding 1 before negating keeps even the smallest qint64 in range, whose direct negation
    // would overflow: -1536 becomes 1535 and then 1536.
    const quint64 value = negative ? quint64(-(bytes + 1)) + 1 : quint64(bytes);
    QString text = QString::number(value / 1000);
    const quint64 rest = value % 1000;
    if (rest != 0) {
        // The rest is padded to three digits because it counts thousandths: 2036 bytes leave 36,
        // which must read "2.036KB" and not "2.36KB".
        QString fraction = QStringLiteral("%1").arg(rest, 3, 10, QChar(u'0'));
        // Trailing zeros are dropped: 1500 gives "500", then "5", so "1.5KB". The loop ends
        // because a rest other than 0 has a digit other than 0.
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    return (negative ? QStringLiteral("-") : QString()) + text + QStringLiteral("KB");
}

// A negative value is rounded by its magnitude, so -5500 gives -6 just as 5500 gives 6.
qint64 RoundedKB(qint64 bytes) {
    if (bytes < 0)
        return -RoundedKB(-bytes);
    const qint64 whole = bytes / 1000;
    const qint64 rest = bytes % 1000;
    // An exact half goes up only from an odd whole: 5500 has whole 5 and gives 6, while 4500 has
    // whole 4 and stays 4.
    if (rest > 500 || (rest == 500 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

// Folders are counted on the first level only, files and bytes through all levels. A folder that
// does not exist gives zeros.
Summary Summarize(const QString& recordFolder) {
    Summary summary;
    const QDir root(recordFolder);
    if (!root.exists())
        return summary;
    summary.folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
    // FollowSymlinks is not among the flags, so the walk does not descend into linked folders and
    // a link pointing upwards cannot make it loop.
    QDirIterator it(recordFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        ++summary.files;
        // size() of a link would be the size of its target, which may lie outside the record
        // folder.
        if (!info.isSymLink())
            summary.bytes += info.size();
    }
    return summary;
}

// Status calls go through the descriptor of the open directory, so no full path is built per
// entry. A folder that cannot be opened gives the same empty list as an empty one.
QList<Entry> ReadFolder(const QString& folder) {
    QList<Entry> entries;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (dir == nullptr)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        // Compared character by character so that only "." and ".." drop out; a name like
        // ".profile" goes on.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        Entry entry;
        entry.name = QFile::decodeName(name);
        struct stat st {};
        // The first call looks at the entry itself, as a call that follows links would hide that
        // it is one.
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (S_ISLNK(st.st_mode)) {
            entry.isLink = true;
            // The second call replaces the link's own status with the target's. When it fails, the
            // cleared status has mode 0, which leaves both kind flags false and size and time 0.
            if (::fstatat(fd, name, &st, 0) != 0)
                st = {};
        }
        entry.isDir = S_ISDIR(st.st_mode);
        entry.isFile = S_ISREG(st.st_mode);
        entry.size = qint64(st.st_size);
        // Seconds and nanoseconds are joined into milliseconds: 5 s and 250000000 ns give 5250.
        entry.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        entries.append(std::move(entry));
    }
    ::closedir(dir);
    // readdir promises no order. The comparison is case-sensitive, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The first level is taken from rootEntries; each real folder in it goes through the one-argument
// form, which already covers everything beneath it.
Summary Summarize(const QString& recordFolder, const QList<Entry>& rootEntries) {
    Summary summary;
    QString base = recordFolder;
    if (!base.endsWith(u'/'))
        base += u'/';
    for (const Entry& entry : rootEntries) {
        if (!entry.isDir) {
            ++summary.files;
            if (!entry.isLink)
                summary.bytes += entry.size;
            continue;
        }
        ++summary.folders;
        if (entry.isLink)
            continue; // never followed
        const Summary below = Summarize(base + entry.name);
        // below.folders is left out on purpose of the count: summary.folders stands for the first
        // level only.
        summary.files += below.files;
        summary.bytes += below.bytes;
    }
    return summary;
}

// The size goes through RoundedKB, so 1500 bytes read "2KB" here but "1.5KB" in SizeText.
QString SummaryText(const Summary& summary) {
    return QStringLiteral("総ﾌｫﾙﾀﾞ数：") + QString::number(summary.folders) + QStringLiteral("、総ﾌｧｲﾙ数：") +
           QString::number(summary.files) + QStringLiteral("、容量：") + QString::number(RoundedKB(summary.bytes)) +
           QStringLiteral("KB");
}

bool HasExtension(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("(.+)(\\.[^.]+$)"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
    return pattern.match(fileName).hasMatch();
}

QString IconKey(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return fileName;
    // The extension keeps its dot, so it cannot be confused with a dotless file name used as a
    // key.
    const QString extension = fileName.mid(dot);
    if (extension == QStringLiteral(".ico") || extension == QStringLiteral(".exe"))
        return fileName;
    return extension;
}

// The split is at the last dot: "a.tar.gz" leads to "a.tar_1.gz". The loop needs no bound, since a
// listing of n names can rule out at most n candidates.
QString ProposeFileName(const QString& fileName, const QStringList& listing) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    for (qint64 i = 1;; ++i) {
        const QString candidate = base + u'_' + QString::number(i) + extension;
        if (!listing.contains(candidate, Qt::CaseSensitive))
            return candidate;
    }
}

QString ForbiddenCharacters() {
    return QStringLiteral("/\\*<>$,:?|'[]!#()\"");
}

// The checks run in the order characters, length, duplicate, and the first one that fails supplies
// the message.
QString TypedNameRefusal(const QString& typed, const QString& targetFolder, const QString& ownExtension,
                         const QStringList& listing) {
    const QString forbidden = ForbiddenCharacters();
    bool bad = typed.contains(u'\t') || typed.trimmed() == QStringLiteral(".") ||
               typed.trimmed() == QStringLiteral("..");
    for (const QChar c : forbidden)
        bad = bad || typed.contains(c);
    if (bad)
        return QStringLiteral("ファイル名にに使用できない記号が含まれています。\n") + forbidden;
    // Counted in UTF-16 units over folder, typed name and extension together: 254 pass, 255 are
    // refused.
    if ((targetFolder + typed + ownExtension).size() >= 255)
        return QStringLiteral("ファイルのパスを合わせたファイル名の文字数が設定できる文字数を超えています。\n"
                              "名称を短くしてください。");
    const QString name = typed.trimmed();
    for (const QString& listed : listing)
        if (listed.trimmed() == name)
            return QStringLiteral("指定されたファイル名は既に使用されています。\n他の名称に変更してください。");
    return QString();
}

// Works on the text alone and never looks at the disk. Callers must test for the empty result
// before using it as a path.
QString PathInside(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(QChar(0)))
        return QString();
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + name;
}

bool IsInside(const QString& folder, const QString& path) {
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps siblings apart: "/a/bc" starts with "/a/b" but not with "/a/b/".
    return target == root || target.startsWith(root + u'/');
}

bool RemoveFile(const QString& path) {
    const QFileInfo info(path);
    // Setting permissions on a link would change its target, so a link is removed without this
    // step.
    if (!info.isSymLink() && info.exists())
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

bool CopyReplacing(const QString& source, const QString& target) {
    // exists() is false for a broken link, which would still occupy the name, hence the second
    // test. The target has to go first because QFile::copy does not overwrite.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        if (!RemoveFile(target))
            return false;
    if (!QFile::copy(source, target))
        return false;
    // The copy is the office's own file: writable, whatever the source was.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return true;
}

bool RemoveFolder(const QString& folder) {
    const QFileInfo self(folder);
    if (self.isSymLink())
        return QFile::remove(folder);
    QDir dir(folder);
    // A folder that is already gone counts as removed.
    if (!dir.exists())
        return true;
    // Entries can be removed only from a folder that is itself writable and searchable, so these
    // rights come before the loop.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool ok = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // The call stands before "&& ok" so that the remaining entries are still tried after one
        // failure; the other way round would skip them.
        if (entry.isDir() && !entry.isSymLink())
            ok = RemoveFolder(entry.filePath()) && ok;
        else
            ok = RemoveFile(entry.filePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

int CopyFolder(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (!source.isDir() || source.isSymLink())
        return 0;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return 58;
    if (!QDir().mkpath(to))
        return 75;
    const QDir base(from);
    // Folders are in the filter beside files so that empty ones are created in the copy too.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        const QString dest = to + u'/' + base.relativeFilePath(path);
        if (entry.isDir() ? !QDir().mkpath(dest) : !QFile::copy(path, dest))
            return 75;
    }
    return 0;
}

// It tests the same conditions as CopyFolder, so it has to run before that call: once the target
// folder exists, nothing is recorded.
void RecordFolderCopy(FileJournal& journal, const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (!source.isDir() || source.isSymLink() || QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return;
    const QDir base(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (!entry.isSymLink() && entry.isFile())
            journal.addCopy(path, to + u'/' + base.relativeFilePath(path));
    }
}

// Hidden names are included so that the names fEstDocSelect proposes and checks also avoid them.
QStringList FileNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace DocumentFiles
