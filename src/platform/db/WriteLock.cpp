#include "platform/db/WriteLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"

namespace ldb::WriteLock {

namespace {

// How long a transaction about to begin lets a waiting process go first, and the
// steps in which it looks again.
constexpr int kLetInMs = 20;
constexpr int kLetInStepUs = 2000;
// The steps of a waiting transaction: uneven, so that of several waiters none is
// always the first to look once the lock is free.
constexpr int kMinStepUs = 1000;
constexpr int kMaxStepUs = 4000;

struct Settings {
    Notice notice;
    int boundFactor = 12;
    int noticeDelay = 300;
};

Settings& settings() {
    static Settings s;
    return s;
}

std::atomic<int>& openWrites() {
    static std::atomic<int> count{0};
    return count;
}

QString markerPath(const QString& dbPath) {
    const QString lock = lockFilePath(dbPath);
    return lock.left(lock.size() - 4) + QStringLiteral(".ldw");
}

// Another process holds the marker shared: it waits for the file's write lock.
bool othersWait(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// Before this process takes the lock: a waiting process gets its turn first.
void letWaitersIn(const QString& marker) {
    const int fd = ::open(QFile::encodeName(marker).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;  // nobody has waited for this file yet
    for (int waited = 0; waited < kLetInMs * 1000 && othersWait(fd); waited += kLetInStepUs)
        QThread::usleep(kLetInStepUs);
    ::close(fd);
}

// This process's mark on the marker while it waits (shared with other waiters).
class WaitMark {
public:
    explicit WaitMark(const QString& marker)
        : m_fd(::open(QFile::encodeName(marker).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        renew();
    }
    ~WaitMark() {
        if (m_fd >= 0)
            ::close(m_fd);  // gives the mark back
    }
    WaitMark(const WaitMark&) = delete;
    WaitMark& operator=(const WaitMark&) = delete;
    // A holder looking whether anyone waits holds the marker for a moment: the mark is
    // taken at the next step then.
    void renew() {
        if (m_fd >= 0 && !m_marked)
            m_marked = ::flock(m_fd, LOCK_SH | LOCK_NB) == 0;
    }

private:
    int m_fd;
    bool m_marked = false;
};

template <typename F>
void quietly(const F& f) {
    if (!f)
        return;
    try {
        f();
    } catch (...) {
    }
}

// The handle's busy timeout is the engine's again when the attempt ends.
class NoBusyWait {
public:
    explicit NoBusyWait(sqlite3* db) : m_db(db) { sqlite3_busy_timeout(m_db, 0); }
    ~NoBusyWait() { sqlite3_busy_timeout(m_db, Engine::instance().busyTimeout()); }
    NoBusyWait(const NoBusyWait&) = delete;
    NoBusyWait& operator=(const NoBusyWait&) = delete;

private:
    sqlite3* m_db;
};

// One attempt; false while another process holds the lock.
bool tryBegin(Connection& c) {
    try {
        c.exec(QStringLiteral("BEGIN IMMEDIATE"), dberr::Phase::Write);
        return true;
    } catch (const DbError& e) {
        if (e.number() == dberr::Locked)
            return false;
        throw;
    }
}

} // namespace

void setNotice(Notice notice) { settings().notice = std::move(notice); }
int waitBound() { return settings().boundFactor * Engine::instance().busyTimeout(); }
void setNoticeDelay(int ms) { settings().noticeDelay = ms; }

bool inWriteTransaction() { return openWrites().load() > 0; }
void writeTransactionOpened() { ++openWrites(); }

namespace {

// Timed work waiting for the end of the write transactions; posted: handed to its
// context's event loop, where it looks again.
struct Waiting {
    QPointer<QObject> context;
    QString key;
    std::function<void()> work;
    bool posted = false;
};

struct WaitingWork {
    std::mutex mutex;
    std::list<Waiting> list;
};

WaitingWork& waitingWork() {
    static WaitingWork w;
    return w;
}

void runWaiting(QObject* context, const QString& key);

// Hands every waiting work not handed yet to its context's event loop.
void postWaiting() {
    WaitingWork& w = waitingWork();
    const std::lock_guard<std::mutex> lock(w.mutex);
    for (auto it = w.list.begin(); it != w.list.end();) {
        if (!it->context) {
            it = w.list.erase(it);
            continue;
        }
        if (!it->posted) {
            it->posted = true;
            QMetaObject::invokeMethod(
                it->context.data(), [context = it->context, key = it->key] { runWaiting(context.data(), key); },
                Qt::QueuedConnection);
        }
        ++it;
    }
}

void runWaiting(QObject* context, const QString& key) {
    std::function<void()> work;
    {
        WaitingWork& w = waitingWork();
        const std::lock_guard<std::mutex> lock(w.mutex);
        for (auto it = w.list.begin(); it != w.list.end(); ++it) {
            if (it->context == context && it->key == key) {
                work = std::move(it->work);
                w.list.erase(it);
                break;
            }
        }
    }
    if (context != nullptr && work)
        whenNoneOpen(context, key, std::move(work));
}

} // namespace

void writeTransactionClosed() {
    if (--openWrites() == 0)
        postWaiting();
}

void whenNoneOpen(QObject* context, const QString& key, std::function<void()> work) {
    if (context == nullptr || !work)
        return;
    if (!inWriteTransaction()) {
        work();
        return;
    }
    {
        WaitingWork& w = waitingWork();
        const std::lock_guard<std::mutex> lock(w.mutex);
        for (const Waiting& waiting : w.list)
            if (waiting.context == context && waiting.key == key)
                return;
        w.list.push_back(Waiting{context, key, std::move(work)});
    }
    // The last transaction may have ended meanwhile on another thread.
    if (!inWriteTransaction())
        postWaiting();
}

void beginImmediate(Connection& c) {
    const QString marker = markerPath(c.path());
    letWaitersIn(marker);
    NoBusyWait noBusyWait(c.handle());
    if (tryBegin(c))
        return;
    WaitMark mark(marker);
    // With pauses, the notice comes from the wait over the attempts (Wait::again); not
    // while another write level of this process is open (only this one counted here).
    const bool pauses = settings().notice.pause && openWrites().load() <= 1;
    const int bound = pauses ? std::min(settings().noticeDelay, waitBound()) : waitBound();
    QElapsedTimer waited;
    waited.start();
    bool noticed = false;
    const auto endNotice = [&] {
        if (noticed)
            quietly(settings().notice.ends);
    };
    for (;;) {
        QThread::usleep(unsigned(QRandomGenerator::global()->bounded(kMinStepUs, kMaxStepUs + 1)));
        bool begun = false;
        try {
            begun = tryBegin(c);
        } catch (...) {
            endNotice();
            throw;
        }
        if (begun)
            break;
        if (!pauses && !noticed && waited.elapsed() >= settings().noticeDelay) {
            noticed = true;
            quietly(settings().notice.begins);
        }
        if (waited.elapsed() >= bound) {
            endNotice();
            dberr::raise(dberr::Locked);
        }
        mark.renew();
    }
    endNotice();
}

namespace {

// How long the windows are served between two attempts.
constexpr int kPauseMs = 50;

qint64 monotonicMs() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool askRetry() {
    const std::function<bool()> retry = settings().notice.retry;
    if (!retry)
        return false;
    try {
        return retry();
    } catch (...) {
        return false;
    }
}

} // namespace

Wait::Wait() : m_started(monotonicMs()) {}

Wait::~Wait() { end(); }

void Wait::end() {
    if (!m_noticed)
        return;
    m_noticed = false;
    quietly(settings().notice.ends);
}

bool Wait::again() {
    // Another write level of this process is open: it cannot end while this one waits,
    // and no box may ask meanwhile.
    if (inWriteTransaction())
        return false;
    const Notice& notice = settings().notice;
    if (!notice.pause)
        return askRetry();  // the attempt has waited the whole bound
    if (monotonicMs() - m_started >= waitBound()) {
        end();
        if (!askRetry())
            return false;
        m_started = monotonicMs();
    }
    if (!m_noticed) {
        m_noticed = true;
        quietly(notice.begins);
    }
    bool go = false;
    try {
        go = notice.pause(kPauseMs);
    } catch (...) {
    }
    if (!go)
        end();
    return go;
}

} // namespace ldb::WriteLock
