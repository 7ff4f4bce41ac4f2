#include "platform/db/Engine.h"

#include <QFileInfo>
#include <optional>
#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/FileSwap.h"
#include "platform/db/SqlText.h"
#include "platform/db/Workspace.h"
#include "platform/vb/VbError.h"

namespace ldb {

using dberr::Phase;

void verifyPassword(Connection& c, const QString& password);  // Workspace.cpp
void rememberVerifiedPassword(const QByteArray& verifier, const QString& password);  // Workspace.cpp

ExclusiveFileLock::ExclusiveFileLock(const QString& path) {
    const QString key = Engine::canonicalPath(path);
    Engine::instance().closeResting(key);
    if (Engine::instance().isInUse(key))
        dberr::raise(dberr::FileInUse, path);
    m_fd = ::open(QFile::encodeName(lockFilePath(key)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
        dberr::raise(dberr::FileInUse, path);
    }
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

QString hashPassword(const QString& password) {
    const std::optional<QString> hash = PasswordHash::hash(password);
    if (!hash)
        dberr::raise(dberr::Reserved, QStringLiteral("pwhash"));
    return *hash;
}

void writePassword(Connection& c, const QString& password) {
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS _meta_db (key TEXT PRIMARY KEY, value)"));
    if (password.isEmpty()) {
        c.exec(QStringLiteral("DELETE FROM _meta_db WHERE key='password'"));
        return;
    }
    const QString hash = hashPassword(password);
    c.exec(QStringLiteral("INSERT OR REPLACE INTO _meta_db (key, value) VALUES ('password', ")
           + sqltext::quoteText(hash) + QLatin1Char(')'));
    // The file is opened right after it is made: its verifier is not checked again.
    rememberVerifiedPassword(hash.toLatin1(), password);
}

} // namespace

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
}

Workspace& Engine::defaultWorkspace() {
    if (!m_default)
        m_default = std::make_unique<Workspace>(QStringLiteral("#Default Workspace#"));
    return *m_default;
}

std::unique_ptr<Workspace> Engine::newWorkspace(const QString& name) {
    return std::make_unique<Workspace>(name);
}

QString Engine::canonicalPath(const QString& path) {
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString Engine::passwordFromConnect(QStringView connect) {
    for (QStringView part : connect.split(QLatin1Char(';'))) {
        const QStringView p = part.trimmed();
        if (p.startsWith(QLatin1String("pwd="), Qt::CaseInsensitive))
            return p.mid(4).toString();
    }
    return {};
}

bool Engine::isInUse(const QString& path) const {
    const QString key = canonicalPath(path);
    for (Workspace* w : m_workspaces)
        if (w->hasOpen(key))
            return true;
    return false;
}

void Engine::closeResting(const QString& path) {
    const QString key = canonicalPath(path);
    for (Workspace* w : std::as_const(m_workspaces))
        w->closeResting(key);
}

void Engine::closeResting() {
    for (Workspace* w : std::as_const(m_workspaces))
        w->closeResting();
}

void Engine::setOption(int, const QVariant&) {}

void Engine::setBusyTimeout(int ms) {
    m_busyTimeout = ms;
    for (Workspace* w : std::as_const(m_workspaces))
        w->applyBusyTimeout(ms);
}

Database Engine::createDatabase(const QString& path, const QString& connect, const QString& locale,
                                Workspace* workspace) {
    if (QFileInfo::exists(path))
        dberr::raise(dberr::DatabaseExists, path);
    {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            DbError e = dberr::fromSqlite(db, rc, Phase::Write);
            sqlite3_close_v2(db);
            throw e;
        }
        makeDefensive(db);
        sqlite3_close_v2(db);
    }
    auto c = Connection::open(canonicalPath(path), false, false);
    c->exec(QStringLiteral("BEGIN"));
    c->exec(QStringLiteral("CREATE TABLE _meta_db (key TEXT PRIMARY KEY, value)"));
    c->exec(QStringLiteral("INSERT INTO _meta_db (key, value) VALUES ('format', 1), ('locale', ")
            + sqltext::quoteText(locale) + QLatin1Char(')'));
    writePassword(*c, passwordFromConnect(connect));
    c->exec(QStringLiteral("COMMIT"));
    c.reset();
    return (workspace ? *workspace : defaultWorkspace()).openDatabase(path, false, false, connect);
}

namespace {

// Writes a compacted copy of the database at live (a canonical path) to dst; the
// caller holds the exclusive lock of live.
void vacuumInto(const QString& live, const QString& dst, const QString& connect) {
    auto c = Connection::open(live, false, false, true);
    verifyPassword(*c, Engine::passwordFromConnect(connect));
    c->exec(QStringLiteral("VACUUM INTO ") + sqltext::quoteText(QFileInfo(dst).absoluteFilePath()));
}

} // namespace

void Engine::compactDatabase(const QString& src, const QString& dst, const QString& srcConnect) {
    if (QFileInfo::exists(dst))
        dberr::raise(dberr::DatabaseExists, dst);
    const QString live = canonicalPath(src);
    ExclusiveFileLock lock(live);
    vacuumInto(live, dst, srcConnect);
}

void Engine::compactAndSwapDatabase(const QString& path, const QString& tempPath, const QString& backupPath,
                                    const QString& connect, const RenameFile& rename) {
    if (QFileInfo::exists(tempPath))
        dberr::raise(dberr::DatabaseExists, tempPath);
    const QString live = canonicalPath(path);
    // Held until the compacted file has the name: an opener waits on it, then finds
    // the new file (its lock file is named after the path, not the inode).
    ExclusiveFileLock lock(live);
    const auto removeCopy = [&] {
        // Our own copy: left behind it would block the next run.
        QFile::remove(tempPath);
        QFile::remove(tempPath + QStringLiteral("-journal"));
    };
    try {
        vacuumInto(live, tempPath, connect);
        // The live name is replaced in one step, the file as it was kept first under
        // the backup's name; a cut swap is finished by the next start (FileSwap).
        FileSwap::run(live + QStringLiteral(".swap"), {FileSwap::Move{live, QFileInfo(tempPath).absoluteFilePath(),
                                                                      QFileInfo(backupPath).absoluteFilePath()}},
                      true, rename);
    } catch (...) {
        removeCopy();
        throw;
    }
}

void Engine::backupDatabase(const QString& src, const QString& dst, const QString& srcConnect) {
    auto c = Connection::open(canonicalPath(src), false, true);
    verifyPassword(*c, passwordFromConnect(srcConnect));
    // The files run with a rollback journal: while this handle holds its read lock no
    // writer can change the file (a writer's commit waits for it) and a journal left
    // behind has been rolled back, so the file's bytes are one consistent state. They
    // are copied by the kernel, which is several times faster than page by page.
    c->exec(QStringLiteral("BEGIN"), Phase::Read);
    {
        Stmt s = c->prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), Phase::Read);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) {
            DbError e = dberr::fromSqlite(c->handle(), rc, Phase::Read);
            c->exec(QStringLiteral("ROLLBACK"), Phase::Read);
            throw e;
        }
    }
    QFile::remove(dst);
    const bool copied = QFile::copy(canonicalPath(src), dst);
    c->exec(QStringLiteral("ROLLBACK"), Phase::Read);
    QFile written(dst);
    if (!copied || !written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0) {
        written.close();
        QFile::remove(dst);
        throw DbError(75, VbError::describe(75) + QStringLiteral(" ") + dst, QStringLiteral("Engine.backupDatabase"));
    }
}

void Engine::checkDatabase(const QString& path, Check depth) {
    // Opened for writing: a journal left by a process that died in a transaction is
    // rolled back here (a read-only handle cannot, and would refuse the file).
    auto c = Connection::open(canonicalPath(path), false, false);
    Stmt s = c->prepare(depth == Check::Whole ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check"),
                        Phase::Read);
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW)
        throw dberr::fromSqlite(c->handle(), rc, Phase::Read);
    if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), "ok") != 0)
        dberr::raise(dberr::UnrecognizedFormat, path);
}

int Engine::schemaLevel(const QString& path) {
    // Read only, past the layer's handles: nothing is written beside the file (no lock
    // file; a read-only handle plays no journal back).
    if (!QFileInfo(path).isFile())
        dberr::raise(dberr::FileNotFound, path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(canonicalPath(path)).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle(db, sqlite3_close_v2);
    const auto fail = [&](int code) -> DbError { return dberr::fromSqlite(db, code, Phase::Read); };
    if (rc != SQLITE_OK)
        throw fail(rc);
    int level = 0;
    bool hasMeta = false;
    for (const char* sql : {"SELECT 1 FROM sqlite_master WHERE type='table' AND name='_meta_db'",
                            "SELECT value FROM _meta_db WHERE key='schema'"}) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc != SQLITE_OK)
            throw fail(rc);
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && hasMeta)
            level = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw fail(rc);
        if (rc != SQLITE_ROW)
            break;
        hasMeta = true;
    }
    return level;
}

void Engine::settleJournal(const QString& path) {
    const QString live = canonicalPath(path);
    const QString journal = live + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // The first read of the file plays a hot journal back (and removes it); a damaged
    // file that cannot be read further is still replaced.
    std::optional<DbError> failed;
    try {
        auto c = Connection::open(live, false, false, true);
        Stmt s = c->prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), Phase::Read);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW)
            failed = dberr::fromSqlite(c->handle(), rc, Phase::Read);
    } catch (const DbError& e) {
        failed = e;
    }
    if (!QFileInfo::exists(journal))
        return;
    if (failed)
        throw *failed;
    // Left by SQLite as not hot: nobody has the file open, so nothing is owed to it.
    if (!QFile::remove(journal))
        throw DbError(75, VbError::describe(75) + QStringLiteral(" ") + journal, QStringLiteral("Engine.settleJournal"));
}

int Engine::systemFileVersion(const QString& path, const QString& connect) {
    auto c = Connection::open(canonicalPath(path), false, true);
    const auto notOurs = [&] { dberr::raise(dberr::UnrecognizedFormat, path); };
    bool found = false;
    int version = 0;
    {
        Stmt t = c->prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_meta_db'"), Phase::Read);
        const int rc = sqlite3_step(t.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw dberr::fromSqlite(c->handle(), rc, Phase::Read);
        if (rc != SQLITE_ROW)
            notOurs();
    }
    {
        Stmt s = c->prepare(QStringLiteral("SELECT value FROM _meta_db WHERE key='format'"), Phase::Read);
        if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_INTEGER) {
            found = true;
            version = sqlite3_column_int(s.get(), 0);
        }
    }
    if (!found || version < 1)
        notOurs();
    verifyPassword(*c, passwordFromConnect(connect));
    return version;
}

void Engine::setPassword(const QString& path, const QString& oldPassword, const QString& newPassword) {
    ExclusiveFileLock lock(canonicalPath(path));
    auto c = Connection::open(canonicalPath(path), false, false, true);
    verifyPassword(*c, oldPassword);
    c->exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        writePassword(*c, newPassword);
        c->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        c->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace ldb
