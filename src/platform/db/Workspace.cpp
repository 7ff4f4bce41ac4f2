#include "platform/db/Workspace.h"

#include <QStringList>
#include <sqlite3.h>
#include <sodium.h>

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Engine.h"
#include "platform/db/WriteLock.h"

namespace ldb {

using dberr::Phase;

namespace {

QByteArray passwordKey(const QByteArray& verifier, const QString& password) {
    const QByteArray pw = password.toUtf8();
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(pw.constData()), size_t(pw.size()),
                       reinterpret_cast<const unsigned char*>(verifier.constData()), 
                       size_t(std::min<qsizetype>(verifier.size(), crypto_generichash_KEYBYTES_MAX)));
    return QByteArray(reinterpret_cast<const char*>(out), sizeof out);
}

// The keys of passwords verified in this run (hashes, never the passwords).
QSet<QByteArray>& verifiedKeys() {
    static QSet<QByteArray> keys;
    return keys;
}

} // namespace

// Reads the file's password verifier once per handle.
void readVerifier(Connection& c) {
    if (!c.verifierRead) {
        QByteArray read;
        bool hasMeta = false;
        {
            Stmt t = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_meta_db'"), Phase::Read);
            const int rc = sqlite3_step(t.get());
            if (rc == SQLITE_ROW)
                hasMeta = true;
            else if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
        }
        if (hasMeta) {
            Stmt s = c.prepare(QStringLiteral("SELECT value FROM _meta_db WHERE key='password'"), Phase::Read);
            const int rc = sqlite3_step(s.get());
            if (rc == SQLITE_ROW)
                read = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
            else if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
        }
        c.verifier = read;
        c.verifierRead = true;
    }
}

// A verifier this process has just made from the password counts as verified.
void rememberVerifiedPassword(const QByteArray& verifier, const QString& password) {
    verifiedKeys().insert(passwordKey(verifier, password));
}

// Checks the password against the file's verifier; a file without one accepts any.
void verifyPassword(Connection& c, const QString& password) {
    readVerifier(c);
    const QByteArray& verifier = c.verifier;
    if (verifier.isEmpty())
        return;
    if (password.isEmpty())
        dberr::raise(dberr::BadPassword);
    const QByteArray key = passwordKey(verifier, password);
    if (c.verifiedKey == key || verifiedKeys().contains(key)) {
        c.verifiedKey = key;
        return;
    }
    if (!PasswordHash::verify(QString::fromLatin1(verifier), password))
        dberr::raise(dberr::BadPassword);
    verifiedKeys().insert(key);
    c.verifiedKey = key;
}

Workspace::Workspace(QString name) : m_name(std::move(name)) {
    Engine::instance().m_workspaces.append(this);
}

Workspace::~Workspace() {
    Engine::instance().m_workspaces.removeAll(this);
    m_after.clear();
    try {
        while (m_depth > 0)
            rollback();
    } catch (...) {
    }
    endWrite();
}

namespace {

// What the handles lent to users of a file share: when the last of them goes, the handle
// rests, kept by its slot, or closes with this when it may not be kept.
struct Lease {
    Lease(std::shared_ptr<Connection> c, std::weak_ptr<Workspace::Slot> s) : conn(std::move(c)), slot(std::move(s)) {}
    ~Lease() {
        const std::shared_ptr<Workspace::Slot> s = slot.lock();
        if (s && s->kept == conn && !conn->rest())
            s->kept.reset();
    }
    std::shared_ptr<Connection> conn;
    std::weak_ptr<Workspace::Slot> slot;
};

} // namespace

bool Workspace::hasOpen(const QString& canonicalPath) const {
    auto it = m_pool.constFind(canonicalPath);
    return it != m_pool.constEnd() && !(*it)->lent.expired();
}

void Workspace::closeResting(const QString& canonicalPath) {
    auto it = m_pool.find(canonicalPath);
    if (it != m_pool.end() && (*it)->lent.expired())
        m_pool.erase(it);  // the slot goes, and with it the resting handle
}

void Workspace::closeResting() {
    for (auto it = m_pool.begin(); it != m_pool.end();)
        it = (*it)->lent.expired() ? m_pool.erase(it) : std::next(it);
}

std::shared_ptr<Connection> Workspace::lend(const QString& key, std::shared_ptr<Connection> c) {
    std::shared_ptr<Slot>& slot = m_pool[key];
    if (!slot)
        slot = std::make_shared<Slot>();
    slot->kept = c->exclusive() || c->readOnly() ? nullptr : c;
    Connection* handle = c.get();
    std::shared_ptr<Connection> lent(std::make_shared<Lease>(std::move(c), slot), handle);
    slot->lent = lent;
    return lent;
}

std::shared_ptr<Connection> Workspace::inUse(const QString& key) {
    auto it = m_pool.find(key);
    if (it == m_pool.end())
        return {};
    if (std::shared_ptr<Connection> c = (*it)->lent.lock())
        return c;
    std::shared_ptr<Connection> kept = (*it)->kept;
    if (kept && kept->resume())  // 3045 while another user holds the file: it rests on
        return lend(key, std::move(kept));
    m_pool.erase(it);  // none kept, or its file was replaced: a fresh open serves
    return {};
}

std::vector<std::shared_ptr<Connection>> Workspace::handlesInUse() const {
    std::vector<std::shared_ptr<Connection>> out;
    for (const std::shared_ptr<Slot>& s : m_pool)
        if (std::shared_ptr<Connection> c = s->lent.lock())
            out.push_back(std::move(c));
    return out;
}

Database Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect) {
    const QString key = Engine::canonicalPath(path);
    // Only users refuse an exclusive open, never a handle resting for later opens.
    if (exclusive)
        Engine::instance().closeResting(key);
    std::shared_ptr<Connection> c = inUse(key);
    if (c && (exclusive || c->exclusive()))
        dberr::raise(dberr::FileInUse, path);
    if (exclusive) {
        for (Workspace* w : Engine::instance().m_workspaces)
            if (w != this && w->hasOpen(key))
                dberr::raise(dberr::FileInUse, path);
    }
    const bool fresh = !c;
    if (fresh)
        c = Connection::open(key, exclusive, readOnly);
    verifyPassword(*c, Engine::passwordFromConnect(connect));
    if (fresh)
        c = lend(key, std::move(c));
    if (m_depth > 0)
        enlist(c);
    return Database(std::make_shared<DatabaseImpl>(c, this));
}

void Workspace::enlist(const std::shared_ptr<Connection>& c, bool inPathOrder) {
    while (c->txDepth < m_depth) {
        if (c->txDepth == 0) {
            if (m_readOnly) {
                c->refusesWrites = true;
                c->exec(QStringLiteral("BEGIN"), Phase::Read);
            } else if (attachedElsewhere(*c)) {
                // The handle the file is attached to takes its write lock.
                c->exec(QStringLiteral("BEGIN"), Phase::Read);
            } else if (inPathOrder) {
                WriteLock::beginImmediate(*c);
            } else {
                c->exec(QStringLiteral("BEGIN IMMEDIATE"), Phase::Write);
            }
        } else {
            c->exec(QStringLiteral("SAVEPOINT ldb_level%1").arg(c->txDepth + 1), Phase::Read);
        }
        ++c->txDepth;
    }
    if (m_writesHeld > 0)
        c->refusesWrites = true;
    if (std::find(m_inTx.begin(), m_inTx.end(), c) == m_inTx.end())
        m_inTx.push_back(c);
}

void Workspace::holdWrites() {
    ++m_writesHeld;
    for (const auto& c : m_inTx)
        c->refusesWrites = true;
}

void Workspace::releaseWrites() {
    if (m_writesHeld == 0 || --m_writesHeld > 0)
        return;
    for (const auto& c : m_inTx)
        c->refusesWrites = m_readOnly;
}

bool Workspace::attachedElsewhere(const Connection& c) const {
    for (const std::shared_ptr<Connection>& other : handlesInUse())
        if (other.get() != &c)
            for (const QString& path : std::as_const(other->attachedPaths))
                if (path == c.path())
                    return true;
    return false;
}

void Workspace::applyBusyTimeout(int ms) {
    for (const std::shared_ptr<Slot>& s : std::as_const(m_pool)) {
        const std::shared_ptr<Connection> lent = s->lent.lock();
        if (Connection* c = lent ? lent.get() : s->kept.get())
            sqlite3_busy_timeout(c->handle(), ms);
    }
}

void Workspace::beginTrans(Level level) {
    if (m_depth > 0) {
        beginLevel(level);
        return;
    }
    // The outermost level: an attempt that gave up waiting for another process's write
    // lock has given every lock back; the wait goes on after a pause, or when the user
    // chooses to wait again past the bound.
    WriteLock::Wait wait;
    for (;;) {
        try {
            beginLevel(level);
            return;
        } catch (const DbError& e) {
            if (e.number() != dberr::Locked || level != Level::Write || m_depth != 0 || !wait.again())
                throw;
        }
    }
}

void Workspace::beginLevel(Level level) {
    const bool outermost = m_depth == 0;
    if (outermost)
        m_readOnly = level == Level::ReadOnly;
    else if (m_readOnly && level == Level::Write)
        dberr::raise(dberr::InvalidOperation);
    ++m_depth;
    if (outermost && !m_readOnly) {
        m_holdsWrite = true;
        WriteLock::writeTransactionOpened();
    }
    try {
        // Files join in the order of their paths, so two processes taking the write locks
        // of the same files never wait for each other the other way round.
        // Only handles in use join; a resting one joins when it is opened meanwhile.
        QStringList keys;
        for (auto it = m_pool.cbegin(); it != m_pool.cend(); ++it)
            if (!(*it)->lent.expired())
                keys << it.key();
        keys.sort();
        for (const QString& key : std::as_const(keys))
            if (const std::shared_ptr<Connection> c = m_pool.value(key)->lent.lock())
                enlist(c, true);
    } catch (...) {
        // A file that could not join (for example locked past the timeout) leaves
        // no half-begun level behind.
        try {
            rollback();
        } catch (...) {
        }
        throw;
    }
}

void Workspace::endReadOnly() {
    if (!m_readOnly)
        return;
    m_readOnly = false;
    for (const auto& c : m_inTx)
        c->refusesWrites = false;
}

void Workspace::endWrite() {
    if (!m_holdsWrite)
        return;
    m_holdsWrite = false;
    WriteLock::writeTransactionClosed();
}

void Workspace::commitTrans() {
    if (m_depth == 0)
        dberr::raise(dberr::NoTransaction);
    for (const auto& c : m_inTx) {
        if (c->txDepth < m_depth)
            continue;
        if (m_depth == 1)
            c->exec(QStringLiteral("COMMIT"), Phase::Write);
        else
            c->exec(QStringLiteral("RELEASE ldb_level%1").arg(m_depth), Phase::Write);
        c->txDepth = m_depth - 1;
    }
    --m_depth;
    if (m_depth == 0) {
        endReadOnly();
        endWrite();
        m_inTx.clear();
        runAfterTransaction();
    }
}

void Workspace::rollback() {
    if (m_depth == 0)
        dberr::raise(dberr::NoTransaction);
    std::exception_ptr first;
    for (const auto& c : m_inTx) {
        if (c->txDepth < m_depth)
            continue;
        try {
            if (m_depth == 1) {
                if (!sqlite3_get_autocommit(c->handle()))
                    c->exec(QStringLiteral("ROLLBACK"), Phase::Write);
            } else {
                c->exec(QStringLiteral("ROLLBACK TO ldb_level%1").arg(m_depth), Phase::Write);
                c->exec(QStringLiteral("RELEASE ldb_level%1").arg(m_depth), Phase::Write);
            }
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
        c->txDepth = m_depth - 1;
        c->schemaChanged();
    }
    --m_depth;
    if (m_depth == 0) {
        endReadOnly();
        endWrite();
        m_inTx.clear();
        runAfterTransaction();
    }
    if (first)
        std::rethrow_exception(first);
}

void Workspace::afterTransaction(std::function<void()> work) {
    if (!work)
        return;
    m_after.push_back(std::move(work));
    if (m_depth == 0)
        runAfterTransaction();
}

void Workspace::runAfterTransaction() {
    // Work may open a transaction of its own and queue more; that runs when it ends.
    while (!m_after.empty() && m_depth == 0) {
        std::function<void()> work = std::move(m_after.front());
        m_after.erase(m_after.begin());
        try {
            work();
        } catch (...) {
        }
    }
}

} // namespace ldb
