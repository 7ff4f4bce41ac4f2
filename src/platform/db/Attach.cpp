/*
 * Adds a second database file to an open handle under a schema name and takes it off again. Both
 * ways end in schemaChanged(), because the attached files decide what a plain table name finds,
 * and cached statements, translations and descriptions would be out of date. While attachedPaths
 * has an entry, Connection::rest() refuses to rest the handle.
 */
#include "platform/db/Attach.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"

namespace ldb {

namespace {

bool attachedAs(Connection& c, const QString& as) {
    // SQLite lists main as 0 and temp as 1, so only attached files are matched.
    Stmt s = c.prepare(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE seq>1 AND name=?1"), dberr::Phase::Read);
    const QByteArray n = as.toUtf8();
    sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

} // namespace

void attachDatabase(Database& db, const Database& other, const QString& as) {
    Connection& c = *db.connection();
    if (!sqlite3_get_autocommit(c.handle()))
        dberr::raise(dberr::InvalidOperation);
    // Starting from false makes an empty name fail too; "mail_2" passes, "mail-2" raises
    // InvalidObject.
    bool plain = !as.isEmpty();
    for (const QChar ch : as)
        plain = plain && (ch.isLetterOrNumber() || ch == u'_');
    if (!plain)
        dberr::raise(dberr::InvalidObject, as);
    const QByteArray path = other.connection()->path().toUtf8();
    {
        Stmt s = c.prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + quoteIdent(as), dberr::Phase::Write);
        sqlite3_bind_text(s.get(), 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(c.handle(), rc, dberr::Phase::Write);
    }
    // The attached file works as the handle's own: the same page cache (a large move
    // must not spill pages to disk before its commit) and the same durability.
    c.exec(QStringLiteral("PRAGMA ") + quoteIdent(as) + QStringLiteral(".cache_size=-65536"), dberr::Phase::Read);
    c.exec(QStringLiteral("PRAGMA ") + quoteIdent(as) + QStringLiteral(".synchronous=FULL"), dberr::Phase::Read);
    c.attachedPaths.insert(as, other.connection()->path());
    c.schemaChanged();
}

void detachDatabase(Database& db, const QString& as) {
    Connection& c = *db.connection();
    if (!attachedAs(c, as))
        return;
    // Checked after the look-up, so an unknown name returns quietly even inside a transaction.
    if (!sqlite3_get_autocommit(c.handle()))
        dberr::raise(dberr::InvalidOperation);
    // Finalises the cached statements before the file goes; the call after the detach also drops
    // the DETACH statement that exec() left in the cache.
    c.schemaChanged();
    c.exec(QStringLiteral("DETACH DATABASE ") + quoteIdent(as), dberr::Phase::Write);
    c.attachedPaths.remove(as);
    c.schemaChanged();
}

} // namespace ldb
