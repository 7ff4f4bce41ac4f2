#include "platform/db/Connection.h"
#include "platform/db/RecordsetImpl.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"

namespace ldb {

namespace {

// SQLite's memory statistics take one process-wide mutex on every allocation, so handles
// read on worker threads (ParallelReader, KeysReadAhead) wait on each other and on the
// caller's thread; nothing in the system reads them. Set while the program starts,
// before SQLite is first used.
[[maybe_unused]] const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

} // namespace

using dberr::Phase;

int TableMeta::indexOf(QStringView column) const {
    const int n = int(columns.size());
    for (int i = 0; i < n; ++i)
        if (columns[i].name.size() == column.size() && columns[i].name == column)
            return i;
    for (int i = 0; i < n; ++i)
        if (column.compare(columns[i].name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void parseDeclaredType(QStringView decl, FieldType& type, int& size) {
    size = 0;
    const QString d = decl.trimmed().toString().toUpper();
    const int paren = d.indexOf(QLatin1Char('('));
    const QString base = (paren >= 0 ? d.left(paren) : d).trimmed();
    if (base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") || base == QLatin1String("NVARCHAR")
        || base == QLatin1String("TEXT") || base.isEmpty()) {
        type = FieldType::Text;
        size = 255;
        if (paren >= 0) {
            bool ok = false;
            const int n = d.mid(paren + 1).section(QLatin1Char(')'), 0, 0).trimmed().toInt(&ok);
            if (ok && n > 0)
                size = n;
        }
        return;
    }
    if (base == QLatin1String("LONGTEXT") || base == QLatin1String("MEMO") || base == QLatin1String("CLOB")) type = FieldType::Memo;
    else if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BIT")) type = FieldType::Boolean;
    else if (base == QLatin1String("TINYINT") || base == QLatin1String("BYTE")) type = FieldType::Byte;
    else if (base == QLatin1String("SMALLINT")) type = FieldType::Integer;
    else if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY")) type = FieldType::Currency;
    else if (base == QLatin1String("FLOAT") || base == QLatin1String("SINGLE")) type = FieldType::Single;
    else if (base == QLatin1String("DOUBLE") || base == QLatin1String("REAL") || base == QLatin1String("NUMERIC")) type = FieldType::Double;
    else if (base.startsWith(QLatin1String("DATETIME")) || base == QLatin1String("DATE")) type = FieldType::Date;
    else if (base.contains(QLatin1String("BLOB")) || base == QLatin1String("BINARY")) type = FieldType::LongBinary;
    else if (base.contains(QLatin1String("INT")) || base == QLatin1String("LONG")) type = FieldType::Long;
    else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT"))) { type = FieldType::Text; size = 255; }
    else type = FieldType::Double;
}

void makeDefensive(sqlite3* db) {
    if (db)
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

QString lockFilePath(const QString& dbPath) {
    if (dbPath.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return dbPath.left(dbPath.size() - 4) + QStringLiteral(".ldb");
    return dbPath + QStringLiteral(".ldb");
}

void Stmt::reset() {
    if (m_stmt && m_conn)
        m_conn->release(m_key, m_stmt);
    else if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_conn = nullptr;
    m_key.clear();
}

namespace {

// Takes the file's advisory lock: exclusively at once or not at all, shared waiting up to
// the busy timeout (an exclusive holder is compacting or replacing the file).
bool takeLock(int fd, bool exclusive) {
    const int mode = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const int waitMs = exclusive ? 0 : Engine::instance().busyTimeout();
    int waited = 0;
    while (::flock(fd, mode) != 0) {
        if (waited >= waitMs)
            return false;
        QThread::msleep(20);
        waited += 20;
    }
    return true;
}

// Device and inode of the file at path; nullopt when there is none.
std::optional<std::pair<quint64, quint64>> fileId(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(quint64(st.st_dev), quint64(st.st_ino));
}

qint64 schemaVersion(Connection& c) {
    Stmt s = c.prepare(QStringLiteral("PRAGMA schema_version"), Phase::Read);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(s.get(), 0);
}

} // namespace

bool Connection::rest() {
    if (m_exclusive || m_readOnly || txDepth > 0 || !attachedPaths.isEmpty() || !sqlite3_get_autocommit(m_db))
        return false;
    try {
        Stmt s = prepare(QStringLiteral("SELECT 1 FROM sqlite_temp_master LIMIT 1"), Phase::Read);
        if (sqlite3_step(s.get()) != SQLITE_DONE)
            return false;  // a TEMP object (or an error): such a handle closes as always
        s.reset();
        m_restSchema = schemaVersion(*this);
    } catch (...) {
        return false;
    }
    if (m_restSchema < 0)
        return false;
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_UN);
    return true;
}

bool Connection::resume() {
    if (m_lockFd >= 0 && !takeLock(m_lockFd, false))
        dberr::raise(dberr::FileInUse, m_path);
    const std::optional<std::pair<quint64, quint64>> id = fileId(m_path);
    if (!id || id->first != m_device || id->second != m_inode)
        return false;
    // The password may have been changed meanwhile (that needs the file to oneself).
    verifierRead = false;
    verifier.clear();
    verifiedKey.clear();
    qint64 now = -1;
    try {
        now = schemaVersion(*this);
    } catch (...) {
        return false;
    }
    if (now < 0)
        return false;
    if (now != m_restSchema)
        schemaChanged();
    return true;
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool exclusive, bool readOnly, bool lockHeld) {
    if (!QFileInfo(path).isFile())
        dberr::raise(dberr::FileNotFound, path);

    // The shared advisory lock: compaction, restore and exclusive opens take it exclusively.
    int fd = lockHeld ? -1 : ::open(QFile::encodeName(lockFilePath(path)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && !takeLock(fd, exclusive)) {
        ::close(fd);
        dberr::raise(dberr::FileInUse, path);
    }

    std::shared_ptr<Connection> c(new Connection);
    c->m_path = path;
    c->m_lockFd = fd;
    c->m_exclusive = exclusive;
    c->m_readOnly = readOnly;
    if (const std::optional<std::pair<quint64, quint64>> id = fileId(path)) {
        c->m_device = id->first;
        c->m_inode = id->second;
    }
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        DbError e = dberr::fromSqlite(c->m_db, rc, Phase::Read);
        throw e;
    }
    sqlite3_extended_result_codes(c->m_db, 1);
    makeDefensive(c->m_db);
    // Double quotes always name identifiers, never texts.
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(c->m_db, Engine::instance().busyTimeout());
    registerJetFunctions(c->m_db);
    Connection* self = c.get();
    sqlite3_commit_hook(c->m_db, [](void* p) { static_cast<Connection*>(p)->reservedSeq.clear(); return 0; }, self);
    sqlite3_rollback_hook(c->m_db, [](void* p) { static_cast<Connection*>(p)->reservedSeq.clear(); }, self);
    // Reading the header here turns a damaged or foreign file into 3343 at once.
    c->exec(QStringLiteral("PRAGMA foreign_keys=OFF"), Phase::Read);
    if (exclusive)
        c->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), Phase::Read);
    {
        Stmt s = c->prepare(QStringLiteral("PRAGMA journal_mode"), Phase::Read);
        const int step = sqlite3_step(s.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            throw dberr::fromSqlite(c->m_db, step, Phase::Read);
        const bool isDelete = step == SQLITE_ROW
            && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), "delete") == 0;
        s.reset();
        if (!isDelete && !readOnly)
            c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"), Phase::Read);
    }
    c->exec(QStringLiteral("PRAGMA synchronous=FULL"), Phase::Read);
    // A page cache that holds a large office's property table (about 40 MB for 50,000
    // properties): list and matching queries scan it again and again, and re-reading
    // every page from the file costs more than the scan. It is kept between transactions
    // while no other connection writes; memory is taken only as pages are read.
    c->exec(QStringLiteral("PRAGMA cache_size=-65536"), Phase::Read);
    {
        Stmt s = c->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"), Phase::Read);
        const int step = sqlite3_step(s.get());
        if (step != SQLITE_ROW)
            throw dberr::fromSqlite(c->m_db, step, Phase::Read);
    }
    return c;
}

Connection::~Connection() {
    for (auto& list : m_free)
        for (sqlite3_stmt* s : list)
            sqlite3_finalize(s);
    m_free.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // releases the flock
}

Stmt Connection::prepare(const QString& sql, Phase phase, const QString& jetSql) {
    auto it = m_free.find(sql);
    if (it != m_free.end() && !it->empty()) {
        sqlite3_stmt* s = it->back();
        it->pop_back();
        --m_freeCount;
        Stmt cached(this, sql, s);
        if (refusesWrites && !sqlite3_stmt_readonly(s))
            dberr::raise(dberr::ReadOnly, {}, jetSql, sql);
        return cached;
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        throw dberr::fromSqlite(m_db, rc, phase, jetSql, sql);
    }
    if (!s)  // empty text
        dberr::raise(dberr::SyntaxError, jetSql.isEmpty() ? sql : jetSql, jetSql, sql);
    if (tail) {
        while (*tail == ' ' || *tail == ';' || *tail == '\n' || *tail == '\r' || *tail == '\t')
            ++tail;
        if (*tail) {
            sqlite3_finalize(s);
            dberr::raise(dberr::SyntaxError, jetSql.isEmpty() ? sql : jetSql, jetSql, sql);
        }
    }
    Stmt fresh(this, sql, s);
    if (refusesWrites && !sqlite3_stmt_readonly(s))
        dberr::raise(dberr::ReadOnly, {}, jetSql, sql);  // kept for the next use
    return fresh;
}

void Connection::release(const QString& key, sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (m_freeCount >= 256) {
        for (auto& list : m_free)
            for (sqlite3_stmt* f : list)
                sqlite3_finalize(f);
        m_free.clear();
        m_freeCount = 0;
    }
    auto& list = m_free[key];
    if (list.size() >= 4) {
        sqlite3_finalize(s);
        return;
    }
    list.push_back(s);
    ++m_freeCount;
}

namespace {

// What one translation asked of a handle's schema, with the answers.
struct SchemaAnswers {
    QList<std::pair<QStringList, QList<bool>>> tableNames;               // hasTables
    QList<std::pair<QString, bool>> tableName;                           // hasTable
    QList<std::pair<QString, std::shared_ptr<const TableMeta>>> tables;  // columns
    // A view's description belongs to one handle, so no other handle gives the same
    // answer for it.
    bool shareable() const {
        for (const auto& t : tables)
            if (t.second && t.second->isView)
                return false;
        return true;
    }
};

// Answers the translator from a handle and writes down what it asked.
class RecordingLookup : public SchemaLookup {
public:
    RecordingLookup(const Connection& c, SchemaAnswers& answers) : m_c(c), m_answers(answers) {}
    bool hasTable(QStringView table) const override {
        const bool found = m_c.hasTable(table);
        m_answers.tableName.append({table.toString(), found});
        return found;
    }
    QList<bool> hasTables(const QStringList& names) const override {
        QList<bool> found = m_c.hasTables(names);
        m_answers.tableNames.append({names, found});
        return found;
    }
    QList<ColumnInfo> columns(QStringView table) const override {
        m_answers.tables.append({table.toString(), m_c.table(table)});
        return m_c.columns(table);
    }

private:
    const Connection& m_c;
    SchemaAnswers& m_answers;
};

// Translations of the process by text, each with the schema answers it was made from.
// The translator reads nothing but the text and those answers, so a handle whose
// schema gives the same answers (the same tables, by their shared descriptions) gets
// the same translation.
class SharedTranslations {
public:
    struct Entry {
        std::shared_ptr<const Translation> translation;
        std::shared_ptr<const SchemaAnswers> answers;
    };
    static SharedTranslations& instance() {
        static SharedTranslations translations;
        return translations;
    }
    QList<Entry> candidates(const QString& jetSql) {
        std::lock_guard lock(m_mutex);
        return m_entries.value(jetSql);
    }
    void remember(const QString& jetSql, Entry entry) {
        std::lock_guard lock(m_mutex);
        if (m_entries.size() >= 2000)  // statements built from typed values vary without end
            m_entries.clear();
        QList<Entry>& list = m_entries[jetSql];
        if (list.size() >= 4)
            list.removeFirst();
        list.append(std::move(entry));
    }

private:
    std::mutex m_mutex;
    QHash<QString, QList<Entry>> m_entries;
};

} // namespace

std::shared_ptr<const Translation> Connection::translate(const QString& jetSql) {
    auto it = m_translations.constFind(jetSql);
    if (it != m_translations.constEnd())
        return *it;
    std::shared_ptr<const Translation> t;
    const QList<SharedTranslations::Entry> known = SharedTranslations::instance().candidates(jetSql);
    if (!known.isEmpty()) {
        // The questions asked again, each once.
        QHash<QStringList, QList<bool>> tableNames;
        const auto sameAnswers = [&](const SchemaAnswers& a) {
            for (const auto& [names, found] : a.tableNames) {
                auto at = tableNames.find(names);
                if (at == tableNames.end())
                    at = tableNames.insert(names, hasTables(names));
                if (*at != found)
                    return false;
            }
            for (const auto& [name, found] : a.tableName)
                if (hasTable(name) != found)
                    return false;
            for (const auto& [name, meta] : a.tables)
                if (table(name) != meta)
                    return false;
            return true;
        };
        for (const SharedTranslations::Entry& e : known)
            if (sameAnswers(*e.answers)) {
                t = e.translation;
                break;
            }
    }
    if (!t) {
        auto answers = std::make_shared<SchemaAnswers>();
        const RecordingLookup lookup(*this, *answers);
        t = std::make_shared<const Translation>(translateJetSql(jetSql, lookup));
        if (answers->shareable())
            SharedTranslations::instance().remember(jetSql, {t, std::move(answers)});
    }
    if (m_translations.size() > 1000)
        m_translations.clear();
    m_translations.insert(jetSql, t);
    return t;
}

void Connection::adoptTranslation(const QString& jetSql, std::shared_ptr<const Translation> translation) {
    if (!translation || m_translations.contains(jetSql))
        return;
    if (m_translations.size() > 1000)
        m_translations.clear();
    m_translations.insert(jetSql, std::move(translation));
}

void Connection::exec(const QString& sql, Phase phase) {
    Stmt s = prepare(sql, phase);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(m_db, rc, phase, {}, sql);
}

std::shared_ptr<const DescribedColumns> Connection::described(const QString& key) const {
    return m_described.value(key);
}

void Connection::rememberDescribed(const QString& key, std::shared_ptr<const DescribedColumns> columns) {
    if (m_described.size() > 1000)
        m_described.clear();
    m_described.insert(key, std::move(columns));
}

void Connection::schemaChanged() {
    m_tables.clear();
    m_translations.clear();
    m_described.clear();
    // A cached statement describes its columns as they were when it was prepared
    // (until it is stepped): a "SELECT *" must see columns added since.
    for (auto& list : m_free)
        for (sqlite3_stmt* s : list)
            sqlite3_finalize(s);
    m_free.clear();
    m_freeCount = 0;
}

namespace {

QVariant parseDefault(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return {};
}

} // namespace

namespace {

// Table descriptions of the process by name, TEMP or not, and CREATE text.
class DescribedTables {
public:
    static DescribedTables& instance() {
        static DescribedTables tables;
        return tables;
    }
    std::shared_ptr<const TableMeta> find(const TableMeta& t) {
        std::lock_guard lock(m_mutex);
        return m_tables.value(keyOf(t));
    }
    void remember(std::shared_ptr<const TableMeta> t) {
        std::lock_guard lock(m_mutex);
        if (m_tables.size() >= 2000)  // tables made with passing names must not pile up
            m_tables.clear();
        m_tables.insert(keyOf(*t), std::move(t));
    }

private:
    static QString keyOf(const TableMeta& t) {
        return (t.isTemp ? QStringLiteral("temp\n") : QStringLiteral("\n")) + t.name + QLatin1Char('\n') + t.sql;
    }
    std::mutex m_mutex;
    QHash<QString, std::shared_ptr<const TableMeta>> m_tables;
};

} // namespace

std::shared_ptr<const TableMeta> Connection::table(QStringView name) const {
    const QString key = name.toString().toLower();
    auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return *it;
    auto* self = const_cast<Connection*>(this);
    auto meta = std::make_shared<TableMeta>();
    QByteArray schema;  // the file the table is in: "temp", "main" or an attached file's name
    {
        // A TEMP table of this handle hides a file's table of the same name, as every
        // unqualified name in a statement resolves to it first.
        Stmt s = self->prepare(QStringLiteral("SELECT type, name, sql, 1 FROM sqlite_temp_master WHERE name = ?1 COLLATE NOCASE "
                                              "AND type='table' UNION ALL "
                                              "SELECT type, name, sql, 0 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE "
                                              "AND type IN ('table','view')"), Phase::Read);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) {
            meta->isView = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), "view") == 0;
            meta->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
            meta->sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2)));
            meta->isTemp = sqlite3_column_int(s.get(), 3) != 0;
            schema = meta->isTemp ? QByteArrayLiteral("temp") : QByteArrayLiteral("main");
        } else if (rc == SQLITE_DONE) {
            // A table of a file attached to this handle (ldb::attachDatabase), found as
            // SQLite finds an unqualified name: after the TEMP tables and the handle's
            // own file's, in the order the files were attached.
            // (No statement when nothing is attached: index 2 on are the attached files.)
            QList<QByteArray> attached;
            for (int i = 2; const char* other = sqlite3_db_name(m_db, i); ++i)
                attached << QByteArray(other);
            for (const QByteArray& other : attached) {
                Stmt a = self->prepare(QStringLiteral("SELECT type, name, sql FROM ") + quoteIdent(QString::fromUtf8(other))
                                           + QStringLiteral(".sqlite_master WHERE name = ?1 COLLATE NOCASE "
                                                            "AND type IN ('table','view')"),
                                       Phase::Read);
                sqlite3_bind_text(a.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                rc = sqlite3_step(a.get());
                if (rc == SQLITE_ROW) {
                    meta->isView = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(a.get(), 0)), "view") == 0;
                    meta->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(a.get(), 1)));
                    meta->sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(a.get(), 2)));
                    schema = other;
                    break;
                }
                if (rc != SQLITE_DONE)
                    throw dberr::fromSqlite(m_db, rc, Phase::Read);
            }
            if (schema.isEmpty())
                return nullptr;
        } else {
            throw dberr::fromSqlite(m_db, rc, Phase::Read);
        }
    }
    // A table's description follows from its name and CREATE text alone (SQLite rewrites
    // the text on every ALTER TABLE), so the handles of every file share descriptions by
    // them. A view's columns follow from the tables it reads too: each handle describes
    // its views itself.
    if (!meta->isView) {
        if (auto known = DescribedTables::instance().find(*meta)) {
            m_tables.insert(key, known);
            return known;
        }
    }
    {
        Stmt s = self->prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, ?2)"),
                               Phase::Read);
        const QByteArray n = meta->name.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 2, schema.constData(), int(schema.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            ColumnMeta c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
            c.declType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
            parseDeclaredType(c.declType, c.type, c.size);
            c.required = sqlite3_column_int(s.get(), 2) != 0;
            if (sqlite3_column_type(s.get(), 3) != SQLITE_NULL) {
                c.defaultSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 3)));
                c.defaultValue = parseDefault(c.defaultSql);
            }
            c.primaryKey = sqlite3_column_int(s.get(), 4) != 0;
            c.allowZeroLength = !meta->sql.contains(QStringLiteral("CONSTRAINT ") + checkName(u"zl:", c.name));
            meta->columns.push_back(std::move(c));
        }
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(m_db, rc, Phase::Read);
    }
    if (!meta->isView) {
        for (int i = 0; i < int(meta->columns.size()); ++i) {
            ColumnMeta& c = meta->columns[i];
            if (!c.primaryKey)
                continue;
            int autoinc = 0;
            const QByteArray t = meta->name.toUtf8(), col = c.name.toUtf8();
            if (sqlite3_table_column_metadata(m_db, schema.constData(), t.constData(), col.constData(), nullptr, nullptr, nullptr,
                                              nullptr, &autoinc) == SQLITE_OK && autoinc) {
                c.autoIncrement = true;
                meta->autoColumn = i;
            }
        }
    }
    if (!meta->isView)
        DescribedTables::instance().remember(meta);
    m_tables.insert(key, meta);
    return meta;
}

bool Connection::hasTable(QStringView name) const {
    return table(name) != nullptr;
}

namespace {

// A name as SQLite's NOCASE compares it: only the ASCII letters folded.
QString foldedAscii(QStringView name) {
    QString out = name.toString();
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

} // namespace

QList<bool> Connection::hasTables(const QStringList& names) const {
    QList<bool> out(names.size(), false);
    bool open = false;
    for (qsizetype i = 0; i < names.size(); ++i)
        open |= !(out[i] = m_tables.contains(names[i].toLower()));
    if (!open)
        return out;
    // The names table() finds: TEMP tables, then the tables and views of the handle's
    // own file and of every attached file.
    auto* self = const_cast<Connection*>(this);
    QSet<QString> present;
    const auto collect = [&](const QString& sql) {
        Stmt s = self->prepare(sql, Phase::Read);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
            present.insert(foldedAscii(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)))));
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(m_db, rc, Phase::Read);
    };
    collect(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' UNION ALL "
                           "SELECT name FROM sqlite_master WHERE type IN ('table','view')"));
    QList<QByteArray> attached;
    for (int i = 2; const char* other = sqlite3_db_name(m_db, i); ++i)
        attached << QByteArray(other);
    for (const QByteArray& other : attached)
        collect(QStringLiteral("SELECT name FROM ") + quoteIdent(QString::fromUtf8(other)) +
                QStringLiteral(".sqlite_master WHERE type IN ('table','view')"));
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!out[i])
            out[i] = present.contains(foldedAscii(names[i]));
    return out;
}

QList<ColumnInfo> Connection::columns(QStringView name) const {
    QList<ColumnInfo> out;
    auto t = table(name);
    if (!t)
        return out;
    for (const ColumnMeta& c : t->columns)
        out.append(ColumnInfo{c.name, c.type, c.type == FieldType::Text ? c.size : 0, c.autoIncrement});
    return out;
}

} // namespace ldb
