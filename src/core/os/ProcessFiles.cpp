/*
 * Names temporary files after the process that makes them, tells from such a name whether that
 * process has ended, and puts finished files in place with one link or rename call. The user and
 * computer parts pass through the same character filter when a tag is built and when it is
 * checked, so both sides agree on the spelling. copyInto writes under privatePath and ends in
 * replace, while removeLeftovers finds names of that shape and lets endedOnThisComputer decide.
 * Nothing is remembered between calls: the file names and the system's process table are the only
 * state.
 */
#include "core/os/ProcessFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/os/AppEnv.h"

namespace ProcessFiles {

namespace {

// Letters, digits and "-" stay (also non-ASCII letters of user names); everything that
// could be a separator, a wildcard or a blank becomes "_".
QString namePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c.isLetterOrNumber() || c == u'-' ? c : QChar(u'_');
    // An empty name still yields one character, so a tag keeps three non-empty parts and
    // endedOnThisComputer can find a user before the computer.
    return out.isEmpty() ? QStringLiteral("_") : out;
}

// "<user>_<computer>_", the part of tag() that is the same for every process.
QString ownerPart() { return namePart(WindowsUserName()) + u'_' + namePart(AppEnv::computerName()) + u'_'; }

// "_<computer>_", the part of tag() every process of this computer has, whoever runs it.
QString computerPart() { return u'_' + namePart(AppEnv::computerName()) + u'_'; }

// Only a process that no longer exists has left files (a running one, even when the
// number is taken by another program now, is not asked about its files).
bool ended(qint64 pid) {
    // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone; EPERM,
    // the answer for another user's running process, counts as alive. The pid > 0 test matters
    // because kill takes 0 and negative numbers as process groups.
    return pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString tag() { return tagOf(QCoreApplication::applicationPid()); }

QString tagOf(qint64 pid) { return ownerPart() + QString::number(pid); }

QString privatePath(const QString& path, const QString& suffix) { return path + u'.' + tag() + suffix; }

int removeLeftovers(const QString& folder, const QSet<QString>& keep) {
    // Any user's: whether a process of this computer has ended does not depend on who ran it.
    const QRegularExpression own(QStringLiteral("\\.([^./]+") + QRegularExpression::escape(computerPart())
                                 + QStringLiteral("\\d+)\\.(?:tmp|compact)(?:-journal|\\.ldb)?$"));
    const QDir dir(folder);
    // The folder may be reached through a symbolic link, so keep is checked against both the
    // spelling given here and the resolved one.
    const QString canonical = QFileInfo(folder).canonicalFilePath() + u'/';
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // "a.db.taro_PC1_4711.tmp-journal" captures "taro_PC1_4711". The group admits no dot,
        // which fits because namePart turns dots into "_".
        const QRegularExpressionMatch m = own.match(name);
        if (!m.hasMatch())
            continue;
        if (!endedOnThisComputer(m.captured(1)))
            continue;
        if (keep.contains(QDir::cleanPath(dir.filePath(name))) || keep.contains(canonical + name))
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

bool endedTag(const QString& tag) { return tag.startsWith(ownerPart()) && endedOnThisComputer(tag); }

bool endedOnThisComputer(const QString& tag) {
    // "<user>_<computer>_<pid>": the number after the last "_", the computer before it.
    const qsizetype last = tag.lastIndexOf(u'_');
    const QStringView pid = QStringView(tag).mid(last + 1);
    // At most 18 digits fit a qint64 whatever their value, so toLongLong below cannot overflow.
    if (last < 0 || pid.isEmpty() || pid.size() > 18 ||
        !std::all_of(pid.begin(), pid.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const QString computer = computerPart();
    const QStringView head = QStringView(tag).left(last + 1);
    // For "taro_PC1_4711" the head is "taro_PC1_" and must end with "_PC1_". Being longer than
    // that proves a user part. Comparing from the end lets user names contain "_" themselves.
    if (head.size() <= computer.size() || !head.endsWith(computer))
        return false;
    return ended(pid.toLongLong());
}

Placed placeNew(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Placed::Yes;
    }
    // EEXIST is final. Any other link error, such as a file system without hard links, goes on to
    // the rename, which also refuses an existing target.
    if (errno == EEXIST)
        return Placed::Taken;
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Placed::Yes;
    return errno == EEXIST ? Placed::Taken : Placed::Failed;
}

bool replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyInto(const QString& from, const QString& to, QString* error, bool* diskFull) {
    if (diskFull)
        *diskFull = false;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // The temporary file lies beside the target, so the final rename stays within one folder.
    const QString tmp = privatePath(to);
    // NewOnly fails on an existing file, so a leftover under this same name has to go first.
    QFile::remove(tmp);
    QFile out(tmp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(out.errorString());
    bool ok = true;
    int lastError = 0;
    QByteArray block;
    // Copies in blocks of 1 MiB. An empty block means the end or a read error, which is why
    // in.error() is checked after the loop.
    while (ok && !(block = in.read(1 << 20)).isEmpty()) {
        errno = 0;
        // Flushing each block brings a write error out here, while errno, cleared just before,
        // still belongs to it.
        ok = out.write(block) == block.size() && out.flush();
        lastError = errno;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file. A full disk may also be reported only here.
    if (ok && in.error() == QFileDevice::NoError && ::fsync(out.handle()) != 0) {
        ok = false;
        lastError = errno;
    }
    ok = ok && in.error() == QFileDevice::NoError;
    const bool full = !ok && (lastError == ENOSPC || lastError == EDQUOT || out.error() == QFileDevice::ResourceError);
    QString why = ok ? QString() : (out.error() != QFileDevice::NoError ? out.errorString() : in.errorString());
    if (full) {
        why = QStringLiteral("ディスクの空き容量が不足しています。");
        if (diskFull)
            *diskFull = true;
    }
    out.close();
    // Set before the rename, so the target never appears with other permissions. The owner's write
    // bit is added even when the source is read-only.
    if (ok)
        QFile::setPermissions(tmp, in.permissions() | QFileDevice::WriteOwner);
    if (!ok || !replace(tmp, to)) {
        QFile::remove(tmp);
        return fail(ok ? QStringLiteral("cannot rename %1").arg(tmp) : why);
    }
    return true;
}

LockOwner lockOwner(const QString& path, qint64* pid, QString* computer, QString* app) {
    constexpr int kOwnerWriteMs = 1000;
    QElapsedTimer waited;
    waited.start();
    qint64 owner = 0;
    QString host;
    QString program;
    for (;;) {
        if (!QFileInfo::exists(path))
            return LockOwner::Gone;
        if (QLockFile(path).getLockInfo(&owner, &host, &program)) {
            if (pid)
                *pid = owner;
            if (computer)
                *computer = host;
            if (app)
                *app = program;
            return LockOwner::Named;
        }
        // Looks once more after the wait, because the lock may have been released since the check
        // at the top of the loop.
        if (waited.elapsed() >= kOwnerWriteMs)
            return QFileInfo::exists(path) ? LockOwner::Ownerless : LockOwner::Gone;
        QThread::msleep(20);
    }
}

} // namespace ProcessFiles
