#include "platform/db/ParallelReader.h"

#include <sqlite3.h>

#include <QThread>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"

namespace ldb {

ParallelReader::ParallelReader(const Database& db, int threads) {
    const QString path = db.connection()->path();
    for (int i = 0; i < std::max(1, threads); ++i)
        m_conns.push_back(Connection::open(path, false, true));
}

ParallelReader::~ParallelReader() = default;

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

std::vector<std::vector<qint64>> ParallelReader::numbers(const QStringList& queries, const std::function<void()>& wait) {
    std::vector<std::vector<qint64>> results(std::size_t(queries.size()));
    std::atomic<int> next{0};
    std::atomic<int> running{int(m_conns.size())};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    std::vector<std::thread> workers;
    for (const std::shared_ptr<Connection>& conn : m_conns)
        workers.emplace_back([&, c = conn.get()] {
            for (int i; !failed && (i = next.fetch_add(1)) < queries.size();) {
                try {
                    results[std::size_t(i)] = readNumbers(*c, queries[i]);
                } catch (...) {
                    const std::lock_guard<std::mutex> g(errorLock);
                    if (!error)
                        error = std::current_exception();
                    failed = true;
                }
            }
            --running;
        });
    while (running > 0) {
        if (wait)
            wait();
        if (running > 0)
            QThread::msleep(2);
    }
    for (std::thread& w : workers)
        w.join();
    if (error)
        std::rethrow_exception(error);
    return results;
}

} // namespace ldb
