#pragma once
// Taking a file's write lock for a transaction (Workspace::beginTrans), fairly among
// processes, and what the user sees while it waits.
//
// A transaction that finds the lock taken keeps trying in short, uneven steps while it
// holds a shared lock on the file's wait marker (<name>.ldw beside <name>.ldb), so other
// processes can see that someone waits. A transaction about to begin lets waiters in
// first: while the marker shows another process waiting it pauses a few milliseconds,
// so a process saving back to back never keeps the lock from the others. Past the wait
// bound the attempt gives up (3218, nothing written, every lock given back) and the
// waiting notice is asked whether to wait again. Where the notice can pause (a program
// with windows), the wait is made of short attempts with a pause between two, while
// nothing is held, in which the windows are served and the user may cancel.
//
// Only the first level of a transaction waits this way; a file opened while a
// transaction runs joins with the ordinary busy timeout (its lock is not taken in path
// order, so a long wait could meet another process waiting the other way round).

#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace ldb {
class Connection;
}

namespace ldb::WriteLock {

// What the user is shown while a transaction waits for another process's write lock.
// begins: the wait has lasted a moment (a wait cursor, a note that another PC is
// saving); ends: the wait is over, either way; retry: the bound has passed and nothing
// is held: true waits again, false gives up (3218); pause: between two attempts,
// nothing held, serves the windows for about the milliseconds given and returns false
// when the user cancelled the wait (3218). Empty functions are skipped (an empty retry
// gives up; without pause an attempt waits the whole bound), as in programs that show
// no windows.
struct Notice {
    std::function<void()> begins;
    std::function<void()> ends;
    std::function<bool()> retry;
    std::function<bool(int ms)> pause;
};
void setNotice(Notice notice);

// Milliseconds a transaction waits for the write lock before asking: twelve times the
// engine's busy timeout (60 s by default). The notice begins after noticeDelay ms of
// waiting (300 by default).
int waitBound();
void setNoticeDelay(int ms);

// Whether a write transaction of this process is open (in any workspace): no message
// box may open meanwhile, as every other PC's save would wait for its answer.
bool inWriteTransaction();

// Timed work (a timer's tick) kept out of every write transaction: a run that lets events
// run while its transaction is open would otherwise take the work in (its writes undone by
// the run's rollback, its boxes asked while every write lock is held). Runs work at once
// while no write transaction of this process is open; else from context's event loop once
// the last one has ended, looking again then (another begun meanwhile is waited for too).
// Work given again for the same context and key while that key waits is dropped: it runs
// once. Work whose context is gone is dropped.
void whenNoneOpen(QObject* context, const QString& key, std::function<void()> work);

// Internal to the layer.
// BEGIN IMMEDIATE on the handle, waiting as described above; throws 3218 past the
// attempt's bound (the wait bound, or the notice delay where the notice can pause).
void beginImmediate(Connection& c);
// The wait of one outermost transaction over its attempts (Workspace::beginTrans).
class Wait {
public:
    Wait();
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    // After an attempt gave up with nothing held: true to try again (after a pause, or
    // when the user chose to wait again past the bound).
    bool again();

private:
    void end();
    qint64 m_started;
    bool m_noticed = false;
};
// A write transaction of a workspace opens or closes.
void writeTransactionOpened();
void writeTransactionClosed();

} // namespace ldb::WriteLock
