/*
 * Opens several read-only connections onto one database file and lets one thread per connection
 * draw numbered pieces of work from a shared counter. start and startEach both end in launch,
 * which resets the shared state and starts the threads; collect waits for the last of them, joins
 * them and hands over the results or the first error. A batch still running is stopped and joined
 * before a new one replaces that state. close gives the connections up, after which start and
 * startEach raise.
 */
#include "platform/db/ParallelReader.h"

#include <sqlite3.h>

#include <QThread>

#include <chrono>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/DbErrors.h"

namespace ldb {

namespace {

// Calls wait about every 2 ms until busy() turns false.
template <class Busy>
void serveWhile(const std::function<void()>& wait, const Busy& busy) {
    while (busy()) {
        if (wait)
            wait();
        // Asked again because wait may have taken long enough for the work to end; the sleep is
        // then skipped.
        if (busy())
            QThread::msleep(2);
    }
}

} // namespace

ParallelReader::ParallelReader(const Database& db, int threads, const std::function<void()>& wait) {
    const QString path = db.connection()->path();
    const int n = std::max(1, threads);
    if (!wait) {
        for (int i = 0; i < n; ++i)
            m_conns.push_back(Connection::open(path, false, true));
        return;
    }
    // Filled by the opener thread and read here only after the join, so neither it nor failed
    // needs a lock.
    std::vector<std::shared_ptr<Connection>> opened;
    std::exception_ptr failed;
    std::atomic<bool> done{false};
    std::thread opener([&] {
        try {
            for (int i = 0; i < n; ++i)
                opened.push_back(Connection::open(path, false, true));
        } catch (...) {
            // An exception leaving the thread function would end the program, so it is carried
            // over and raised after the join.
            failed = std::current_exception();
        }
        done = true;
    });
    serveWhile(wait, [&] { return !done; });
    opener.join();
    if (failed)
        std::rethrow_exception(failed);
    m_conns = std::move(opened);
}

ParallelReader::~ParallelReader() {
    m_stop = true;
    join();
}

namespace {

std::vector<qint64> readNumbers(Connection& c, const QString& jet) {
    const std::shared_ptr<const Translation> t = c.translate(jet);
    Stmt st = c.prepare(t->sql, dberr::Phase::Read, jet);
    std::vector<qint64> out;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(st.get(), 0));
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, dberr::Phase::Read);
    sqlite3_reset(st.get());
    return out;
}

} // namespace

void ParallelReader::join() {
    for (std::thread& w : m_workers)
        w.join();
    m_workers.clear();
    m_work = nullptr;
}

void ParallelReader::start(const QStringList& queries) {
    if (m_conns.empty())
        throw std::logic_error("ParallelReader::start after close");
    stopRunning();
    m_queries = queries;
    // One slot per query exists before a worker starts, so each worker writes only the slots of
    // the indexes it drew and the vector never grows under them.
    m_results.assign(std::size_t(queries.size()), {});
    launch(int(queries.size()), [this](int worker, int index) {
        // read through a const list: the workers share it, and a non-const access
        // would detach it from the caller's copy in several threads at once
        const QStringList& queries = m_queries;
        m_results[std::size_t(index)] = readNumbers(*m_conns[std::size_t(worker)], queries[index]);
    });
}

void ParallelReader::startEach(int count, std::function<void(int worker, int index)> work) {
    if (m_conns.empty())
        throw std::logic_error("ParallelReader::startEach after close");
    stopRunning();
    m_queries.clear();
    m_results.clear();
    launch(count, std::move(work));
}

void ParallelReader::stopRunning() {
    if (started()) {
        m_stop = true;
        join();
    }
}

void ParallelReader::launch(int count, std::function<void(int worker, int index)> work) {
    m_work = std::move(work);
    m_count = count;
    m_next = 0;
    m_stop = false;
    m_error = nullptr;
    m_running = int(m_conns.size());
    for (int w = 0; w < int(m_conns.size()); ++w)
        m_workers.emplace_back([this, w] {
            // fetch_add gives each index to one worker: with 2 workers and a count of 3, one may
            // do 0 and 2 and the other 1. A worker ends when it draws 3 or more, or once m_stop is
            // set.
            for (int i; !m_stop && (i = m_next.fetch_add(1)) < m_count;) {
                try {
                    m_work(w, i);
                } catch (...) {
                    const std::lock_guard<std::mutex> g(m_errorLock);
                    if (!m_error)
                        m_error = std::current_exception();
                    m_stop = true;
                }
            }
            // Counted down under the lock collect holds while testing m_running, so the last
            // notification cannot fall between that test and its sleep.
            const std::lock_guard<std::mutex> g(m_doneLock);
            if (--m_running == 0)
                m_done.notify_all();
        });
}

Database ParallelReader::handle(int worker) const {
    return Database(std::make_shared<DatabaseImpl>(m_conns.at(std::size_t(worker)), nullptr));
}

std::vector<std::vector<qint64>> ParallelReader::collect(const std::function<void()>& wait) {
    // Woken by the last worker at once (a sleep of its own would add its length to every
    // batch of a long run, more on a busy machine), else every 2 ms to call wait.
    for (;;) {
        if (wait)
            wait();
        std::unique_lock hold(m_doneLock);
        if (m_done.wait_for(hold, std::chrono::milliseconds(2), [this] { return m_running == 0; }))
            break;
    }
    // m_running reaches 0 shortly before the threads end; after the join m_error and m_results can
    // be read without a lock.
    join();
    if (m_error) {
        const std::exception_ptr e = m_error;
        m_error = nullptr;
        std::rethrow_exception(e);
    }
    m_queries.clear();
    return std::move(m_results);
}

void ParallelReader::close(const std::function<void()>& wait) {
    m_stop = true;
    serveWhile(wait, [this] { return m_running > 0; });
    join();
    std::vector<std::shared_ptr<Connection>> handles = std::move(m_conns);
    m_conns.clear();
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        handles.clear();
        closed = true;
    });
    serveWhile(wait, [&] { return !closed; });
    closer.join();
}

std::vector<std::vector<qint64>> ParallelReader::numbers(const QStringList& queries, const std::function<void()>& wait) {
    start(queries);
    return collect(wait);
}

} // namespace ldb
