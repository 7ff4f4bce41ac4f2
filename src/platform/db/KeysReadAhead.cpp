/*
 * Runs one worker thread beside the caller's thread, and the two meet only through the flags
 * guarded by m_lock and the single condition variable m_changed. The worker opens its handle and
 * translates, then sleeps until start() sets m_go or m_dropped. After that it publishes twice: the
 * translations first (m_translated), then the keys (m_done). take() blocks for the second, while
 * lendTranslations() uses whatever the first has delivered. Both results are given out once, and
 * only after the caller's handle is compared again with the state start() noted.
 */
#include "platform/db/KeysReadAhead.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Engine.h"
#include "platform/db/RecordsetImpl.h"

namespace ldb {

namespace {

// Gives nullopt when the statement cannot be prepared or yields no row, so callers treat an
// unreadable number as "not allowed" and never as 0. Finalizing a null statement does nothing.
std::optional<qint64> pragmaNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return std::nullopt;
    }
    std::optional<qint64> out;
    if (sqlite3_step(s) == SQLITE_ROW)
        out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return out;
}

// Whether a translated statement reads the clock (Now, Date): read at another moment it
// could select other rows.
bool readsClock(const QString& sql) {
    // A plain substring test on the translated SQL: a string literal containing jet_now counts
    // too, which merely costs a second read. The parenthesis after jet_date keeps longer function
    // names from matching.
    return sql.contains(QLatin1String("jet_now"), Qt::CaseInsensitive) ||
           sql.contains(QLatin1String("jet_date("), Qt::CaseInsensitive);
}

} // namespace

// The three numbers complement each other: data_version moves when another connection commits,
// total_changes when this handle changes rows, and schema_version when tables are altered, which
// the row count does not show.
std::optional<KeysReadAhead::FileState> KeysReadAhead::stateOf(Connection& c) {
    if (c.txDepth != 0)
        return std::nullopt;
    sqlite3* h = c.handle();
    // An object in temp hides one of the same name in main, so the same text could read different
    // tables on the two handles.
    const auto temp = pragmaNumber(h, "SELECT count(*) FROM temp.sqlite_master");
    const auto data = pragmaNumber(h, "PRAGMA main.data_version");
    const auto schema = pragmaNumber(h, "PRAGMA main.schema_version");
    if (!temp || *temp != 0 || !data || !schema)
        return std::nullopt;
    return FileState{*data, *schema, sqlite3_total_changes64(h)};
}

// Unlike stateOf() this accepts a handle inside a transaction. It is applied to both the worker's
// handle and the caller's, so the two versions can be compared.
std::optional<qint64> KeysReadAhead::plainSchemaOf(Connection& c) {
    sqlite3* h = c.handle();
    const auto temp = pragmaNumber(h, "SELECT count(*) FROM temp.sqlite_master");
    const auto attached = pragmaNumber(h, "SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main','temp')");
    const auto schema = pragmaNumber(h, "PRAGMA main.schema_version");
    if (!temp || *temp != 0 || !attached || *attached != 0 || !schema)
        return std::nullopt;
    return schema;
}

KeysReadAhead::KeysReadAhead(const QString& path, std::function<QString(Database&)> statement, QStringList toTranslate)
    : m_path(Engine::canonicalPath(path)) {
    m_worker = std::thread([this, statement = std::move(statement), toTranslate = std::move(toTranslate)] {
        QString source, sql;
        std::vector<qint64> keys;
        bool read = false;
        std::shared_ptr<Connection> own;
        try {
            // A failed open leaves own null. The worker still waits for start() and still sets
            // m_done, so take() gets nullopt instead of hanging.
            own = Connection::open(m_path, false, true);
        } catch (...) {
        }
        // The texts are translated while the caller still opens its own handle. The
        // schema version before and after tells whether the schema stayed as it was.
        std::optional<qint64> schemaBefore;
        if (own && !toTranslate.isEmpty()) {
            try {
                schemaBefore = plainSchemaOf(*own);
                for (const QString& text : toTranslate) {
                    try {
                        own->translate(text);
                    } catch (const std::exception&) {
                        // The caller's own open reports it.
                    }
                }
            } catch (...) {
                // An empty schemaBefore can never equal the schemaNow accepted below, so nothing
                // translated here is lent.
                schemaBefore.reset();
            }
        }
        bool go = false;
        {
            std::unique_lock<std::mutex> g(m_lock);
            m_changed.wait(g, [this] { return m_go || m_dropped; });
            // At most one of the two flags is ever set: start() sets one of them, and the
            // destructor sets m_dropped only while m_go is false.
            go = m_go && !m_dropped;
        }
        if (own && go) {
            QHash<QString, std::shared_ptr<const Translation>> translations;
            bool statementMade = false;
            try {
                Database handle(std::make_shared<DatabaseImpl>(own, nullptr));
                source = statement(handle);
                statementMade = true;
                // Lent only when this handle translated against the schema the caller saw at start().
                const std::optional<qint64> schemaNow = plainSchemaOf(*own);
                // m_state is read without the lock because start() writes it once, before m_go
                // becomes visible under the lock. The isEmpty() test is needed because
                // schemaBefore is not taken when there was nothing to translate.
                if (schemaNow == std::optional<qint64>(m_state.schemaVersion) &&
                    (toTranslate.isEmpty() || schemaBefore == schemaNow)) {
                    translations = own->translations();
                    translations.remove(source);
                }
            } catch (...) {
                translations.clear();
            }
            {
                const std::lock_guard<std::mutex> g(m_lock);
                m_translations = std::move(translations);
                m_translated = true;
            }
            m_changed.notify_all();
            if (statementMade) {
                try {
                    RecordsetImpl rs(own, source, RecordsetKind::Dynaset, 0, {});
                    rs.keysAlone = true;
                    rs.open();
                    // Keys count only if the recordset really opened as a keyset; in another mode
                    // read stays false and the caller reads for itself.
                    if (rs.mode == RecordsetImpl::Mode::Keyset) {
                        sql = rs.sql;
                        keys = std::move(rs.keys);
                        read = true;
                    }
                    rs.close();
                } catch (...) {
                    // Also covers close() throwing after the keys were moved out: they are then
                    // disregarded.
                    read = false;
                }
            }
        }
        {
            const std::lock_guard<std::mutex> g(m_lock);
            m_source = std::move(source);
            m_sql = std::move(sql);
            m_keys = std::move(keys);
            m_read = read;
            // Set on every path, also when nothing was read, because take() waits for this flag
            // alone.
            m_done = true;
        }
        m_changed.notify_all();
        // The handle (and its page cache) goes here, off the caller's thread.
        own.reset();
    });
}

KeysReadAhead::KeysReadAhead(const Database& db, std::function<QString(Database&)> statement)
    : KeysReadAhead(db.connection() ? db.connection()->path() : QString(), std::move(statement)) {
    start(db);
}

void KeysReadAhead::start(const Database& db) {
    std::shared_ptr<Connection> conn = db.isOpen() ? db.connection() : nullptr;
    std::optional<FileState> state;
    // m_path is canonical, so a connection whose path is spelled otherwise counts as another file.
    if (conn && conn->path() == m_path)
        state = stateOf(*conn);
    {
        const std::lock_guard<std::mutex> g(m_lock);
        if (m_started)
            return;
        m_started = true;
        // The state was noted before the worker is released. A change committed during the read
        // therefore shows up in take(), whether or not the worker saw it.
        if (state) {
            m_conn = std::move(conn);
            m_held = std::make_unique<Database>(db);
            m_state = *state;
            m_go = true;
        } else {
            m_dropped = true;
        }
    }
    m_changed.notify_all();
}

KeysReadAhead::~KeysReadAhead() {
    {
        const std::lock_guard<std::mutex> g(m_lock);
        // A read already started is not cancelled: the join below waits until it has finished.
        m_dropped = m_dropped || !m_go;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void KeysReadAhead::lendTranslations(const Database& db) {
    const std::lock_guard<std::mutex> g(m_lock);
    // Never waits: translations not made yet are made by the caller's own opens.
    const std::shared_ptr<Connection> conn = m_conn.lock();
    if (!conn || m_lent || !m_translated || db.connection() != conn)
        return;
    // Set before the schema check, so a failed check also uses up the one chance and the
    // translations are discarded.
    m_lent = true;
    const QHash<QString, std::shared_ptr<const Translation>> lent = std::move(m_translations);
    m_translations.clear();
    if (lent.isEmpty() || plainSchemaOf(*conn) != std::optional<qint64>(m_state.schemaVersion))
        return;
    for (auto it = lent.cbegin(); it != lent.cend(); ++it)
        conn->adoptTranslation(it.key(), it.value());
}

std::optional<std::vector<qint64>> KeysReadAhead::take(const Database& db, const QString& source) {
    std::unique_lock<std::mutex> g(m_lock);
    const std::shared_ptr<Connection> conn = m_conn.lock();
    // m_conn is empty until start() accepts a handle, so this returns at once, without waiting,
    // when no read was begun.
    if (!conn || m_taken || db.connection() != conn)
        return std::nullopt;
    m_changed.wait(g, [this] { return m_done; });
    m_taken = true;
    // The caller's handle is in use by the caller itself by now (db).
    const std::unique_ptr<Database> held = std::move(m_held);
    if (!m_read || m_source != source || readsClock(m_sql))
        return std::nullopt;
    const std::optional<FileState> now = stateOf(*conn);
    if (!now || !(*now == m_state))
        return std::nullopt;
    try {
        // The same text can translate differently against the caller's schema; keys are handed
        // over only if both handles would run identical SQL.
        if (conn->translate(source)->sql != m_sql)
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return std::move(m_keys);
}

} // namespace ldb
