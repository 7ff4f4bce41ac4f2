#include "platform/db/OpenAhead.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"

namespace ldb {

void readVerifier(Connection& c);  // Workspace.cpp

namespace {

// The opener's own work on the fresh handle; the open itself stands whatever it throws.
void runOpened(const std::function<void(const Database&)>& work, const std::shared_ptr<Connection>& c) {
    try {
        work(c ? Database(std::make_shared<DatabaseImpl>(c, nullptr)) : Database());
    } catch (...) {
    }
}

} // namespace

std::shared_ptr<Connection> PendingOpen::wait() {
    std::unique_lock<std::mutex> g(lock);
    changed.wait(g, [this] { return finished; });
    if (error)
        std::rethrow_exception(error);
    return conn;
}

OpenAhead::OpenAhead(Workspace& ws, const QString& path, const QString& connect)
    : m_ws(ws), m_path(path), m_key(Engine::canonicalPath(path)), m_connect(connect) {
    if (ws.hasHandle(m_key))
        return;
    m_pending = std::make_shared<PendingOpen>();
    ws.m_pending.insert(m_key, m_pending);
    m_worker = std::thread([p = m_pending, key = m_key] {
        std::shared_ptr<Connection> c;
        std::exception_ptr error;
        try {
            c = Connection::open(key, false, false);
            readVerifier(*c);
        } catch (...) {
            error = std::current_exception();
            c.reset();
        }
        {
            std::unique_lock<std::mutex> g(p->lock);
            // Work named meanwhile is done before any open can take the handle.
            while (p->opened) {
                const std::function<void(const Database&)> work = std::move(p->opened);
                p->opened = nullptr;
                g.unlock();
                runOpened(work, c);
                g.lock();
            }
            p->conn = std::move(c);
            p->error = error;
            p->finished = true;
        }
        p->changed.notify_all();
    });
}

void OpenAhead::whenOpened(std::function<void(const Database&)> work) {
    if (!work)
        return;
    const auto it = m_ws.m_pending.constFind(m_key);
    if (!m_pending || it == m_ws.m_pending.constEnd() || *it != m_pending) {
        runOpened(work, nullptr);  // not opened here, or taken already
        return;
    }
    std::unique_lock<std::mutex> g(m_pending->lock);
    if (!m_pending->finished) {
        m_pending->opened = std::move(work);
        return;
    }
    const std::shared_ptr<Connection> c = m_pending->conn;
    g.unlock();
    runOpened(work, c);  // opened already; no open has taken it yet
}

Database OpenAhead::database() {
    if (!m_db.isOpen())
        m_db = m_ws.openDatabase(m_path, false, false, m_connect);
    return m_db;
}

OpenAhead::~OpenAhead() {
    const auto it = m_ws.m_pending.constFind(m_key);
    if (it != m_ws.m_pending.constEnd() && *it == m_pending)
        m_ws.m_pending.erase(it);
    if (m_worker.joinable())
        m_worker.join();
    // The handle an open took rests in the workspace's pool (or closes there, as always).
    m_db = Database();
    std::shared_ptr<Connection> c = m_pending ? std::move(m_pending->conn) : nullptr;
    m_pending.reset();
    // One no open took: closed on the layer's closing thread.
    closeBehind(std::move(c));
}

} // namespace ldb
