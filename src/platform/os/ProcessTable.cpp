/*
 * Answers questions about processes by reading text files under /proc afresh on each call, so an
 * answer is a snapshot that can be out of date at once. The stat file gives the short name and the
 * state letter, cmdline the longer name, and the status file the owner. Nothing is cached or
 * shared between calls. The signalling functions check the owner first, and the waits use a pidfd
 * where the kernel offers one and otherwise look at /proc at intervals.
 */
#include "platform/os/ProcessTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ProcessTable {

namespace {

// A process that has ended and a file that may not be read both give an empty array, which the
// callers' parsing then meets as missing fields.
QByteArray readProcFile(qint64 pid, const char* name) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The kernel's short name (at most 15 bytes) and state letter from /proc/<pid>/stat.
bool readStat(qint64 pid, QByteArray* comm, char* state) {
    const QByteArray stat = readProcFile(pid, "stat");
    const qsizetype open = stat.indexOf('(');
    // The name may itself hold spaces and parentheses, so it runs to the last ')': "12 (a) b) S 1"
    // gives the name "a) b" and the state S.
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    if (comm)
        *comm = stat.mid(open + 1, close - open - 1);
    // The letter stands one space after the parenthesis. The '?' for a line cut short is neither Z
    // nor X, so such a process counts as running.
    if (state)
        *state = close + 2 < stat.size() ? stat.at(close + 2) : '?';
    return true;
}

QString baseName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return QString::fromLocal8Bit(slash >= 0 ? path.mid(slash + 1) : path);
}

// The kernel cuts names to 15 bytes; the command line gives the whole name of
// the program file, or of the script an interpreter runs.
QString fullName(qint64 pid, const QByteArray& comm) {
    const QList<QByteArray> args = readProcFile(pid, "cmdline").split('\0');
    const QString shortName = QString::fromLocal8Bit(comm);
    // Argument 0 is the program, or the interpreter when argument 1 is the script. The kernel's
    // "averylongprogra" picks "averylongprogram" out of "/usr/bin/averylongprogram". With no
    // match, as for an empty command line, the short name stands.
    for (int i = 0; i < std::min<qsizetype>(2, args.size()); ++i) {
        const QString name = baseName(args.at(i));
        if (!shortName.isEmpty() && name.startsWith(shortName))
            return name;
    }
    return shortName;
}

// On failure errno must reach the caller untouched: ENOSYS means there are no pidfds here and
// selects the fallback, other codes end the attempt.
int pidfdOpen(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool exists(qint64 pid) {
    char state = 0;
    return readStat(pid, nullptr, &state) && state != 'Z' && state != 'X';
}

} // namespace

QList<Entry> snapshot(bool* ok) {
    QList<Entry> out;
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) {
        if (ok)
            *ok = false;
        return out;
    }
    const QStringList names = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& n : names) {
        bool isNumber = false;
        const qint64 pid = n.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QByteArray comm;
        if (!readStat(pid, &comm, nullptr))
            continue; // ended meanwhile
        out.append({pid, fullName(pid, comm)});
    }
    // The folder listing is ordered as text, with "10" before "9", so the numbers are sorted here.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.pid < b.pid; });
    if (ok)
        *ok = true;
    return out;
}

QString processName(qint64 pid) {
    QByteArray comm;
    if (pid <= 0 || !readStat(pid, &comm, nullptr))
        return {};
    return fullName(pid, comm);
}

QString environmentValue(qint64 pid, const QString& name, bool* set) {
    if (set)
        *set = false;
    if (pid <= 0 || !isOwnProcess(pid))
        return {};
    // The '=' belongs to the prefix so that PATH does not match an entry such as PATHEXT=x.
    const QByteArray prefix = QFile::encodeName(name) + '=';
    for (const QByteArray& entry : readProcFile(pid, "environ").split('\0'))
        if (entry.startsWith(prefix)) {
            if (set)
                *set = true;
            // For "A=" this is empty although the variable exists; only set tells that from a
            // missing one.
            return QFile::decodeName(entry.mid(prefix.size()));
        }
    return {};
}

QString workingFolder(qint64 pid) {
    if (pid <= 0 || !isOwnProcess(pid))
        return {};
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget();
}

Owner processOwner(qint64 pid) {
    if (pid <= 0)
        return Owner::Unknown;
    // Uid: real effective saved filesystem; every one must be ours.
    const QList<QByteArray> lines = readProcFile(pid, "status").split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        if (ids.size() < 4)
            return Owner::Unknown;
        // A set-uid program started by our user has our real id but another effective id, and so
        // counts as Other.
        for (const QByteArray& id : ids)
            if (id.toLongLong() != static_cast<qint64>(getuid()))
                return Owner::Other;
        return Owner::Own;
    }
    return Owner::Unknown;
}

bool isOwnProcess(qint64 pid) { return processOwner(pid) == Owner::Own; }

bool isRunning(qint64 pid) {
    char state = 0;
    return pid > 0 && readStat(pid, nullptr, &state) && state != 'Z' && state != 'X';
}

bool terminate(qint64 pid) {
    // Never a group (<= 0), init (1) or this program itself.
    if (pid <= 1 || pid == getpid())
        return false;
    // Hold the process by a pidfd while checking, so that a reused id is never hit.
    const int fd = pidfdOpen(pid);
    if (fd < 0 && errno != ENOSYS)
        return false;
    bool done = false;
    if (isOwnProcess(pid)) {
#ifdef SYS_pidfd_send_signal
        if (fd >= 0)
            done = syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
        else
#endif
            done = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    return done;
}

bool endGroup(qint64 pid, int graceMsecs) {
    if (pid <= 1 || pid == getpid() || !isOwnProcess(pid))
        return false;
    // The group is held by its members: while pid runs, its number names no other group.
    const pid_t group = ::getpgid(static_cast<pid_t>(pid));
    // getpgid gives -1 on failure, and kill(-1) would signal every process we may signal; our own
    // group would include this program.
    if (group <= 1 || group == ::getpgrp())
        return terminate(pid);
    if (::kill(-group, SIGTERM) != 0)
        return false;
    // The result is not needed, since SIGKILL follows either way. A grace of 0 goes straight on to
    // it, a negative one waits without limit.
    waitForExitInEventLoop(pid, 50, true, graceMsecs);
    ::kill(-group, SIGKILL);  // what ignored the request, and what the program left running
    return true;
}

bool waitForExit(qint64 pid, int msecs) {
    if (pid <= 0)
        return true;
    const int fd = pidfdOpen(pid);
    if (fd >= 0) {
        // A pidfd becomes readable when its process ends, so poll can sleep until that moment.
        pollfd p{fd, POLLIN, 0};
        int r;
        do {
            r = ::poll(&p, 1, msecs < 0 ? -1 : msecs);
        } while (r < 0 && errno == EINTR && msecs < 0);
        ::close(fd);
        return r != 0;
    }
    if (errno != ENOSYS)
        return true; // no such process
    QElapsedTimer t;
    t.start();
    // The process is looked at before the clock, so msecs 0 still makes one real check.
    while (exists(pid)) {
        if (msecs >= 0 && t.elapsed() >= msecs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool waitForIdle(qint64 pid, int msecs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        char state = 0;
        if (pid <= 0 || !readStat(pid, nullptr, &state) || state == 'Z' || state == 'X')
            return false;
        // S is an interruptible sleep; a process that is running (R) or in an uninterruptible wait
        // (D) is looked at again after 10 ms.
        if (state == 'S')
            return true;
        if (msecs >= 0 && t.elapsed() >= msecs)
            return false;
        QThread::msleep(10);
    }
}

bool waitForExitInEventLoop(qint64 pid, int pollMsecs, bool holdInput, int msecs) {
    if (waitForExit(pid, 0))
        return true;
    if (msecs == 0)
        return false;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    bool ended = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        ended = waitForExit(pid, 0);
        // The limit is tested only on a timer tick: with pollMsecs 50 and msecs 120 the wait gives
        // up at about 150. An end seen on that same tick still counts as ended.
        if (ended || (msecs > 0 && waited.elapsed() >= msecs))
            loop.quit();
    });
    poll.start(pollMsecs);
    loop.exec(holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // Still false if something else ends the loop, such as the application quitting.
    return ended;
}

} // namespace ProcessTable
