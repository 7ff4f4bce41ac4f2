#pragma once
// One SQLite handle onto one database file, shared by every Database handle of a
// workspace that opens that file. Holds the statement and translation caches, the
// table descriptions the layer and the translator look up, and the file's shared
// advisory lock. Internal to the database layer.

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/DbErrors.h"
#include "platform/db/JetSql.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ldb {

struct ColumnMeta {
    QString name;
    QString declType;
    FieldType type = FieldType::Text;
    int size = 0;
    bool autoIncrement = false;
    bool required = false;
    bool allowZeroLength = true;
    bool primaryKey = false;
    QVariant defaultValue;  // the declared default when it is a plain literal
    QString defaultSql;
};

struct TableMeta {
    QString name;  // as declared
    bool isView = false;
    bool isTemp = false;   // a TEMP table of this handle (found before the file's tables)
    QString sql;
    std::vector<ColumnMeta> columns;
    int autoColumn = -1;   // the AutoNumber column
    int indexOf(QStringView column) const;  // case-insensitive; -1 when none
};

// Reads a declared column type of this layer ("VARCHAR(50)", "BOOLEAN", ...).
void parseDeclaredType(QStringView decl, FieldType& type, int& size);

class Connection;
struct DescribedColumns;

// A prepared statement borrowed from a connection's cache; returned on destruction.
class Stmt {
public:
    Stmt() = default;
    Stmt(Connection* c, QString key, sqlite3_stmt* s) : m_conn(c), m_key(std::move(key)), m_stmt(s) {}
    Stmt(Stmt&& o) noexcept { swap(o); }
    Stmt& operator=(Stmt&& o) noexcept { reset(); swap(o); return *this; }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { reset(); }
    sqlite3_stmt* get() const { return m_stmt; }
    const QString& sql() const { return m_key; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void reset();

private:
    void swap(Stmt& o) noexcept { std::swap(m_conn, o.m_conn); std::swap(m_key, o.m_key); std::swap(m_stmt, o.m_stmt); }
    Connection* m_conn = nullptr;
    QString m_key;
    sqlite3_stmt* m_stmt = nullptr;
};

class Connection : public SchemaLookup {
public:
    // Opens the file (which must exist). Throws DbError.
    // lockHeld: the caller already holds the file's advisory lock exclusively.
    static std::shared_ptr<Connection> open(const QString& path, bool exclusive, bool readOnly, bool lockHeld = false);
    ~Connection() override;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    bool exclusive() const { return m_exclusive; }
    bool readOnly() const { return m_readOnly; }

    // A handle no one uses any more, kept open for the next open of its file: rest()
    // tells whether it may be kept (shared, writable, no transaction, TEMP object or
    // attached file), and if so lets go of the file's shared lock meanwhile, so other
    // users can take the file exclusively as if the handle were closed. resume() takes
    // the shared lock again (waiting like an open; 3045 past the busy timeout) and
    // tells whether the handle still has the file its path names: false when the file
    // was replaced, renamed or deleted while it rested (then only a fresh open serves).
    // Another user's schema change or password change while it rested is picked up.
    bool rest();
    bool resume();

    // A prepared statement for SQLite text (cached per connection).
    Stmt prepare(const QString& sql, dberr::Phase phase, const QString& jetSql = {});
    // The translation of the system's SQL text (cached by text).
    std::shared_ptr<const Translation> translate(const QString& jetSql);
    // The translations cached now, and one made on another handle onto the same file
    // with the same schema, kept unless this handle has its own for the text.
    QHash<QString, std::shared_ptr<const Translation>> translations() const { return m_translations; }
    void adoptTranslation(const QString& jetSql, std::shared_ptr<const Translation> translation);
    // The column descriptions of a result, kept per statement text until the schema
    // changes (a recordset opened again on the same text describes nothing anew).
    std::shared_ptr<const DescribedColumns> described(const QString& key) const;
    void rememberDescribed(const QString& key, std::shared_ptr<const DescribedColumns> columns);
    // Runs SQLite text without results; throws DbError.
    void exec(const QString& sql, dberr::Phase phase = dberr::Phase::Write);

    // Description of a table or view; nullptr when there is none.
    std::shared_ptr<const TableMeta> table(QStringView name) const;
    // Forget cached descriptions and translations after a schema change.
    void schemaChanged();

    bool hasTable(QStringView table) const override;
    QList<ColumnInfo> columns(QStringView table) const override;
    // hasTable for many names with one look at the schema tables.
    QList<bool> hasTables(const QStringList& names) const override;

    // AutoNumbers reserved inside the current transaction (the write lock is held
    // after the first, so the rest are counted here); cleared when it ends.
    QHash<QString, qint64> reservedSeq;

    // Workspace transaction levels applied on this handle.
    int txDepth = 0;
    // Set while the handle is in a read-only transaction: prepare refuses a statement that
    // would write (3027). A flag of ours rather than PRAGMA query_only, whose every change
    // expires each prepared statement of the handle, so that the cached ones are compiled
    // again after every read-only level.
    bool refusesWrites = false;
    // The files attached to this handle (Attach.h), by name: their write locks are taken
    // through this handle, so their own handles begin a transaction without one.
    QHash<QString, QString> attachedPaths;
    // Key of the password last verified on this handle (a hash, never the password).
    QByteArray verifiedKey;
    // The file's password verifier, read once when the handle is first opened: the
    // password cannot change while any handle has the file (that needs the exclusive
    // lock), so later opens on this handle check against it without reading the file.
    QByteArray verifier;
    bool verifierRead = false;

private:
    friend class Stmt;
    Connection() = default;
    void release(const QString& key, sqlite3_stmt* s);

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_lockFd = -1;
    bool m_exclusive = false;
    bool m_readOnly = false;
    // The file the handle opened (device and inode), and its schema version at rest.
    quint64 m_device = 0, m_inode = 0;
    qint64 m_restSchema = -1;
    QHash<QString, std::vector<sqlite3_stmt*>> m_free;
    int m_freeCount = 0;
    QHash<QString, std::shared_ptr<const Translation>> m_translations;
    QHash<QString, std::shared_ptr<const DescribedColumns>> m_described;
    mutable QHash<QString, std::shared_ptr<const TableMeta>> m_tables;
};

// Switches on SQLite's defensive mode on a handle: no SQL text run on it can write
// the schema table or the file's pages directly. Every handle the layer opens gets it.
void makeDefensive(sqlite3* db);

// The sidecar lock file of a database file ("x.mdb" -> "x.ldb").
QString lockFilePath(const QString& dbPath);

} // namespace ldb
