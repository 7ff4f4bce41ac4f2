#pragma once
// Read-only SELECTs of the system's SQL run side by side: a few extra read-only
// handles onto one database file, one per worker thread, each with its own statement
// and translation caches. For long runs of many small independent reads (one query
// per customer wish) whose results the caller's thread then writes in order, or any
// other read-only work per worker (startEach: the website's pages).
//
// The extra handles see the file as committed; TEMP tables and uncommitted writes of
// the caller's handle are not visible to them.

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ldb {

class Connection;
class Database;

class ParallelReader {
public:
    // threads: worker handles (at least 1). Given wait, the handles are opened on a
    // thread of their own while wait() is called about every 2 ms on the caller's
    // thread; a handle that cannot be opened raises here either way.
    ParallelReader(const Database& db, int threads, const std::function<void()>& wait = {});
    // Stops reads still running (the queries not yet begun are left) and waits for them.
    ~ParallelReader();
    ParallelReader(const ParallelReader&) = delete;
    ParallelReader& operator=(const ParallelReader&) = delete;

    // The first column of each query's rows as whole numbers (a Null as 0), in row
    // order; result i belongs to queries[i]. While the workers run, wait() is called
    // about every 10 ms on the caller's thread (to serve its event loop). A query that
    // fails raises its DbError here, after every worker has stopped.
    std::vector<std::vector<qint64>> numbers(const QStringList& queries, const std::function<void()>& wait = {});

    // The same in two steps, so the caller can write one batch's results while the
    // next batch is read: start() returns at once (a batch still running is collected
    // and dropped first); collect() waits for the batch and returns what numbers() would.
    void start(const QStringList& queries);
    std::vector<std::vector<qint64>> collect(const std::function<void()>& wait = {});
    bool started() const { return !m_workers.empty(); }
    // Ends the reader before its destruction: reads still running stop, and the worker
    // handles are closed on a thread of their own (freeing their page caches takes
    // tens of milliseconds) while wait() is called about every 2 ms on the caller's
    // thread. Nothing may be started afterwards.
    void close(const std::function<void()>& wait = {});

    int threads() const { return int(m_conns.size()); }

    // Any other read-only work side by side: work(worker, index) runs once for every
    // index 0..count-1, the indexes begun in rising order, each on one of the worker
    // threads (worker 0..threads()-1), which reads only through handle(worker).
    // Returns at once; collect() waits as above and raises the first error a work
    // raised (the indexes not yet begun are left then); stop() leaves them too.
    void startEach(int count, std::function<void(int worker, int index)> work);
    void stop() { m_stop = true; }
    // Worker's own handle: reads only, no workspace (no transaction, no TEMP table of
    // the caller's handle), used by that worker's thread alone while work runs.
    Database handle(int worker) const;

private:
    void join();
    void stopRunning();
    void launch(int count, std::function<void(int worker, int index)> work);

    std::vector<std::shared_ptr<Connection>> m_conns;
    QStringList m_queries;
    std::vector<std::vector<qint64>> m_results;
    std::vector<std::thread> m_workers;
    std::function<void(int, int)> m_work;
    int m_count = 0;
    std::atomic<int> m_next{0};
    std::atomic<int> m_running{0};
    std::atomic<bool> m_stop{false};
    std::exception_ptr m_error;
    std::mutex m_errorLock;
    std::mutex m_doneLock; // m_running reaching 0, told through m_done
    std::condition_variable m_done;
};

} // namespace ldb
