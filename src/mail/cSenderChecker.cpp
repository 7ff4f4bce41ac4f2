#include "mail/cSenderChecker.h"

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<qint64()>& elapsedSource() {
    static std::function<qint64()> source;
    return source;
}

qint64 elapsedMs() {
    if (elapsedSource())
        return elapsedSource()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// One line of a lock file from pos: up to CR LF, CR or LF; false at the end of the file.
bool takeLine(const QByteArray& bytes, qsizetype& pos, QByteArray& line) {
    if (pos >= bytes.size())
        return false;
    qsizetype end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    line = bytes.mid(pos, end - pos);
    if (end < bytes.size() && bytes[end] == '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\n')
        ++end;
    pos = end;
    return true;
}

} // namespace

void cSenderChecker::setElapsedSource(std::function<qint64()> source) { elapsedSource() = std::move(source); }

namespace {

// The native path of a lock file, formed once per AppFolder (the sending windows ask
// every 100 ms).
QString lockPath(int which) {
    static const char* const names[3] = {"interlock", "reservelock", "eachsenderlock"};
    thread_local QString folder;
    thread_local QString paths[3];
    const QString current = AppFolder();
    if (current != folder || paths[0].isEmpty()) {
        folder = current;
        for (int i = 0; i < 3; ++i)
            paths[i] = AppEnv::appPath(QString::fromLatin1(names[i]));
    }
    return paths[which];
}

} // namespace

QString cSenderChecker::interlockPath() { return lockPath(0); }
QString cSenderChecker::reservelockPath() { return lockPath(1); }
QString cSenderChecker::eachSenderLockPath() { return lockPath(2); }

bool cSenderChecker::fileExists(const QString& nativePath) {
    struct stat st;
    return ::stat(QFile::encodeName(nativePath).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

cSenderChecker& cSenderChecker::instance() {
    // Start-up sets the login name again; seeding it keeps a window that polls before
    // start-up (a test, a tool) from the error of an empty name.
    static cSenderChecker checker = [] {
        cSenderChecker c;
        c.setUserName(WindowsUserName());
        return c;
    }();
    return checker;
}

void cSenderChecker::requireUser(const char* source) const {
    if (m_userName.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}

namespace {

// Up to the first 256 bytes of a file (the sending windows poll three of them every
// 100 ms, so this stays at one open and one read); false when it cannot be opened.
bool readHead(const QString& nativePath, QByteArray& head) {
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    head.resize(256);
    const ssize_t n = ::read(fd, head.data(), std::size_t(head.size()));
    ::close(fd);
    head.resize(n > 0 ? qsizetype(n) : 0);
    return true;
}

// The stamp this system and the companions write, "yyyy/mm/dd hh:mm:ss", read without
// the general date reader; anything else is left to it.
bool parseStampFields(QByteArrayView text, int (&v)[6]) {
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    const int at[6] = {0, 5, 8, 11, 14, 17};
    const int len[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        v[i] = 0;
        for (int k = 0; k < len[i]; ++k) {
            const char c = text[at[i] + k];
            if (c < '0' || c > '9')
                return false;
            v[i] = v[i] * 10 + (c - '0');
        }
    }
    return QDate::isValid(v[0], v[1], v[2]) && QTime::isValid(v[3], v[4], v[5]);
}

bool parseStamp(QByteArrayView text, QDateTime& when) {
    int v[6];
    if (!parseStampFields(text, v))
        return false;
    const QDate d(v[0], v[1], v[2]);
    const QTime t(v[3], v[4], v[5]);
    if (!d.isValid() || !t.isValid())
        return false;
    when = QDateTime(d, t);
    return true;
}

// Calendar minutes since the start of the Julian day count: the freshness rule counts
// minute boundaries, so seconds play no part.
qint64 minuteIndex(const QDate& d, int hour, int minute) { return d.toJulianDay() * 1440 + hour * 60 + minute; }

} // namespace

bool cSenderChecker::ReadFileMinute(const QString& nativePath, qint64& minute, bool* empty) {
    QByteArray head;
    if (!readHead(nativePath, head))
        return false;
    if (empty)
        *empty = head.isEmpty();
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\r' && head[end] != '\n')
        ++end;
    int v[6];
    if (parseStampFields(QByteArrayView(head).first(end).trimmed(), v)) {
        minute = minuteIndex(QDate(v[0], v[1], v[2]), v[3], v[4]);
        return true;
    }
    QDateTime when;
    if (!ReadFileTime(nativePath, when))
        return false;
    minute = minuteIndex(when.date(), when.time().hour(), when.time().minute());
    return true;
}

qint64 cSenderChecker::NowMinute() {
    const QDateTime now = Clock::now();
    const QTime t = now.time();
    return minuteIndex(now.date(), t.hour(), t.minute());
}

bool cSenderChecker::freshLock(const QString& nativePath, qint64 now, const char* logName) {
    qint64 stamp = 0;
    bool empty = false;
    if (ReadFileMinute(nativePath, stamp, &empty))
        return now - stamp <= 5;
    if (empty)
        Logger().ErrorOut(QString::fromLatin1(logName), 62, VbError::describe(62), QString::fromLatin1(logName));
    return false;
}

bool cSenderChecker::ReadFileTime(const QString& nativePath, QDateTime& when) {
    QByteArray head;
    if (!readHead(nativePath, head))
        return false;
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\r' && head[end] != '\n')
        ++end;
    const QByteArrayView line = QByteArrayView(head).first(end).trimmed();
    if (parseStamp(line, when))
        return true;
    const QString text = TextCodec::fromCp932(line).trimmed();
    const auto parsed = VbDate::CDate(text);
    if (text.isEmpty() || !parsed)
        return false;
    when = *parsed;
    return when.isValid();
}

bool cSenderChecker::isFresh(const QDateTime& stamp, const QDateTime& now) {
    // Minute boundaries between the two times: seconds do not count.
    const auto minuteOf = [](const QDateTime& t) { return minuteIndex(t.date(), t.time().hour(), t.time().minute()); };
    return minuteOf(now) - minuteOf(stamp) <= 5;
}

namespace {

// A lock this process wrote: its bytes (time and user) and the file itself (device,
// inode and modification time), which no other writer's lock shares even when it was
// written by the same user in the same second.
struct OwnLock {
    QByteArray bytes;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
};

QHash<QString, OwnLock>& ownLocks() {
    static QHash<QString, OwnLock> locks;
    return locks;
}

std::mutex& ownLocksMutex() {
    static std::mutex m;
    return m;
}

// The bytes and identity of a file read through one descriptor; false when it cannot
// be opened.
bool readLock(const QString& nativePath, OwnLock& out) {
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        out.device = st.st_dev;
        out.inode = st.st_ino;
        out.modified = st.st_mtim;
        out.bytes.clear();
        char buffer[512];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            out.bytes.append(buffer, qsizetype(n));
        ok = n == 0;
    }
    ::close(fd);
    return ok;
}

bool sameLock(const OwnLock& a, const OwnLock& b) {
    return a.bytes == b.bytes && a.device == b.device && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

// Called with the file written under its private name, before it takes the lock's name
// (a rename or link keeps the inode and the time).
void rememberOwn(const QString& lockPath, const QString& writtenPath) {
    OwnLock own;
    std::lock_guard guard(ownLocksMutex());
    if (readLock(writtenPath, own))
        ownLocks().insert(lockPath, own);
    else
        ownLocks().remove(lockPath);
}

void forgetOwn(const QString& lockPath) {
    std::lock_guard guard(ownLocksMutex());
    ownLocks().remove(lockPath);
}

bool isOwn(const QString& lockPath, const OwnLock& found) {
    std::lock_guard guard(ownLocksMutex());
    const auto it = ownLocks().constFind(lockPath);
    return it != ownLocks().constEnd() && sameLock(*it, found);
}

} // namespace

bool cSenderChecker::removeFile(const QString& nativePath) {
    if (!QFile::exists(nativePath))
        return true;
    QFile::setPermissions(nativePath, QFile::permissions(nativePath) | QFile::WriteOwner);
    return QFile::remove(nativePath);
}

bool cSenderChecker::FileExists(int kind) const {
    requireUser("cSenderChecker.FileExists");
    try {
        switch (kind) {
        case 1: return fileExists(interlockPath());
        case 2: return fileExists(reservelockPath());
        case 0: return fileExists(interlockPath()) || fileExists(reservelockPath());
        default: return false;
        }
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileExists"), e.number(), e.description(), e.source());
        return false;
    }
}

bool cSenderChecker::FileArraival(int kind) const {
    requireUser("cSenderChecker.FileArraival");
    try {
        const qint64 now = NowMinute();
        // An empty interlock is logged and not fresh; the reservation is still looked at,
        // so a fresh one beside it is never taken for stale.
        if ((kind == 1 || kind == 0) && freshLock(interlockPath(), now, "cSenderChecker.FileArraival"))
            return true;
        if ((kind == 2 || kind == 0) && freshLock(reservelockPath(), now, "cSenderChecker.FileArraival"))
            return true;
        return false;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileArraival"), e.number(), e.description(), e.source());
        return false;
    }
}

bool cSenderChecker::DeleteFile(int kind) const {
    requireUser("cSenderChecker.DeleteFile");
    try {
        bool ok = true;
        if (kind == 1 || kind == 0)
            ok = removeFile(interlockPath()) && ok;
        if (kind == 2)
            ok = removeOwnLock(reservelockPath(), false) && ok;
        if (kind == 0)
            ok = removeOwnLock(reservelockPath(), true) && ok;
        if (!ok)
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.DeleteFile"));
        return true;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.DeleteFile"), e.number(), e.description(), e.source());
        return false;
    }
}

void cSenderChecker::FileExistsWait(int kind) const {
    requireUser("cSenderChecker.FileExistsWait");
    try {
        const qint64 start = elapsedMs();
        do {
            if (FileExists(kind))
                return;
            // Paints and timers run while the sender starts; keys and clicks wait
            // until it has (or the 30 s are over).
            mShellKt::WaitSeconds(0.1f, true);
        } while (elapsedMs() - start <= 30000);
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileExistsWait"), e.number(), e.description(), e.source());
    }
}

QString cSenderChecker::ReadFileUser(const QString& nativePath) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    qsizetype pos = 0;
    QByteArray line;
    if (!takeLine(bytes, pos, line) || !takeLine(bytes, pos, line))
        throw VbError(62, VbError::describe(62), QStringLiteral("cSenderChecker.ReadFileUser"));
    return TextCodec::fromCp932(line);
}

QString cSenderChecker::FileUseName(int kind) const {
    requireUser("cSenderChecker.FileUseName");
    try {
        if (kind == 1 || kind == 0) {
            if (QFile::exists(interlockPath())) {
                const QString user = ReadFileUser(interlockPath());
                if (!user.isEmpty())
                    return user;
            }
        }
        if (kind == 2 || kind == 0) {
            if (QFile::exists(reservelockPath())) {
                const QString user = ReadFileUser(reservelockPath());
                if (!user.isEmpty())
                    return user;
            }
        }
        return QString();
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileUseName"), e.number(), e.description(), e.source());
        return QString();
    }
}

namespace {

QByteArray lockBytes(const QString& user) {
    return TextCodec::toCp932(Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\n") + user +
                              QStringLiteral("\r\n"));
}

// bytes under a new file of this process beside path, readable and writable by the
// group; false (nothing left behind) when it cannot be written whole.
bool writeBeside(const QString& privatePath, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(privatePath);
    ::unlink(name.constData());  // a leftover of an earlier run of this tag
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool whole = done == bytes.size() && ::fchmod(fd, 0664) == 0;
    if (::close(fd) != 0 || !whole) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}

using ProcessFiles::Placed;

bool freshAt(const QString& nativePath) {
    qint64 minute = 0;
    return cSenderChecker::ReadFileMinute(nativePath, minute) && cSenderChecker::NowMinute() - minute <= 5;
}

// Takes a lock left behind (not fresh) out of the way. The lock is first renamed to a
// name of this process: of two processes that both found it stale only one gets it,
// and when what was renamed turns out to be fresh (another process had replaced the
// stale one in between) it is put back. True when path may be tried again.
bool takeAwayStale(const QString& path) {
    if (freshAt(path))
        return false;
    const QString moved = ProcessFiles::privatePath(path, QStringLiteral(".stale"));
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(moved);
    ::unlink(to.constData());
    if (::rename(from.constData(), to.constData()) != 0)
        return errno == ENOENT;  // someone else took it away first
    if (!freshAt(moved)) {
        ::unlink(to.constData());
        return true;
    }
    if (ProcessFiles::placeNew(moved, path) != Placed::Yes) {
        ::unlink(to.constData());
        Logger().WarnOut(QStringLiteral("cSenderChecker.CreateFileExclusive"), 75, VbError::describe(75),
                         QStringLiteral("a fresh lock could not be put back: ") + path);
    }
    return false;
}

} // namespace

bool cSenderChecker::removeOwnLock(const QString& path, bool alsoStale) {
    OwnLock found;
    if (!readLock(path, found)) {
        if (!fileExists(path))
            forgetOwn(path);
        return !fileExists(path);
    }
    if (!isOwn(path, found)) {
        if (alsoStale && !freshAt(path))
            takeAwayStale(path);
        return true;
    }
    // Renamed to a name of this process first, so that what is removed is the file just
    // compared, never one that took the lock's name in between.
    const QString moved = ProcessFiles::privatePath(path, QStringLiteral(".release"));
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(moved);
    ::unlink(to.constData());
    if (::rename(from.constData(), to.constData()) != 0) {
        if (errno != ENOENT)
            return false;
        forgetOwn(path);
        return true;
    }
    OwnLock renamed;
    if (readLock(moved, renamed) && isOwn(path, renamed)) {
        forgetOwn(path);
        QFile::setPermissions(moved, QFile::permissions(moved) | QFile::WriteOwner);
        return ::unlink(to.constData()) == 0;
    }
    // Another process's lock had replaced this one's: it goes back.
    if (ProcessFiles::placeNew(moved, path) != Placed::Yes) {
        ::unlink(to.constData());
        Logger().WarnOut(QStringLiteral("cSenderChecker.DeleteFile"), 75, VbError::describe(75),
                         QStringLiteral("another process's lock could not be put back: ") + path);
    }
    return true;
}

bool cSenderChecker::WriteFile(int kind) const {
    requireUser("cSenderChecker.WriteFile");
    if (kind == 0)
        throw VbError(17, VbError::describe(17), QStringLiteral("cSenderChecker.WriteFile"));
    try {
        const QString path = kind == 1 ? interlockPath() : kind == 2 ? reservelockPath() : QString();
        if (path.isEmpty())
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.WriteFile"));
        // Written whole beside the lock and renamed over it: a reader never sees an
        // empty or half-written lock.
        const QString written = ProcessFiles::privatePath(path);
        if (!writeBeside(written, lockBytes(m_userName)))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.WriteFile"));
        rememberOwn(path, written);
        if (!ProcessFiles::replace(written, path)) {
            forgetOwn(path);
            QFile::remove(written);
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.WriteFile"));
        }
        return true;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.WriteFile"), e.number(), e.description(), e.source());
        return false;
    }
}

cSenderChecker::Claim cSenderChecker::ClaimFileExclusive(int kind) const {
    requireUser("cSenderChecker.CreateFileExclusive");
    const QString path = kind == 1 ? interlockPath() : kind == 2 ? reservelockPath() : QString();
    if (path.isEmpty())
        throw VbError(17, VbError::describe(17), QStringLiteral("cSenderChecker.CreateFileExclusive"));
    // The lock is complete before it appears under its name, so a lock that is there
    // always carries its time.
    const QString written = ProcessFiles::privatePath(path);
    if (!writeBeside(written, lockBytes(m_userName))) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.CreateFileExclusive"), 75, VbError::describe(75),
                          QStringLiteral("cSenderChecker.CreateFileExclusive"));
        return Claim::Failed;
    }
    rememberOwn(path, written);
    Placed placed = ProcessFiles::placeNew(written, path);
    if (placed == Placed::Taken && takeAwayStale(path))
        placed = ProcessFiles::placeNew(written, path);
    if (placed != Placed::Yes) {
        forgetOwn(path);
        ::unlink(QFile::encodeName(written).constData());
    }
    if (placed == Placed::Failed) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.CreateFileExclusive"), 75, VbError::describe(75),
                          QStringLiteral("cSenderChecker.CreateFileExclusive"));
        return Claim::Failed;
    }
    return placed == Placed::Yes ? Claim::Taken : Claim::Busy;
}
