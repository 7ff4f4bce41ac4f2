/*
 * Keeps table, view and seed definitions for each kind of database file and brings a file into
 * line with them. Registration fills two lists in memory, and version condenses the entries of one
 * kind into a number. ensure compares that number with the file's user_version and, where they
 * differ or an object is missing, creates or extends the tables, remakes changed views and writes
 * the new stamp in one transaction. Tables that exist keep their rows: they gain columns and
 * indexes in place, or are rebuilt through a copy where SQLite cannot alter them. Definitions have
 * to be registered before ensure runs, since it sees only what the lists hold then.
 */
#include "platform/db/SchemaRegistry.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValueConversion.h"

namespace ldb {

// A function-local static is built on first call, so code that registers during static
// initialisation finds it ready.
SchemaRegistry& SchemaRegistry::instance() {
    static SchemaRegistry r;
    return r;
}

SchemaRegistry::SchemaRegistry() = default;

// A second registration of the same kind and name is merged into the first: only fields and
// indexes not yet known are added. For a field present in both, the first type, size and default
// stand, and so does the first perStore.
void SchemaRegistry::registerTable(const QString& kind, const TableDef& table, bool perStore) {
    for (Entry& e : m_tables) {
        if (e.kind != kind || e.table.name.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        for (const FieldDef& f : table.fields) {
            bool have = false;
            for (const FieldDef& g : e.table.fields)
                have |= g.name.compare(f.name, Qt::CaseInsensitive) == 0;
            if (!have)
                e.table.fields.append(f);
        }
        // Index names are compared exactly, while table and field names ignore case.
        for (const IndexDef& ix : table.indexes) {
            bool have = false;
            for (const IndexDef& g : e.table.indexes)
                have |= g.name == ix.name;
            if (!have)
                e.table.indexes.append(ix);
        }
        return;
    }
    // The order of registration matters later: ensure creates tables in it, and version hashes in
    // it.
    m_tables.append(Entry{kind, table, perStore, {}});
}

// Replaces the rows given before for that table. The table has to be registered first, as rows for
// an unknown one are not kept.
void SchemaRegistry::registerSeedRows(const QString& kind, const QString& table, const QList<QVariantMap>& rows,
                                      SeedCopies copies) {
    for (Entry& e : m_tables)
        if (e.kind == kind && e.table.name.compare(table, Qt::CaseInsensitive) == 0) {
            e.seeds = rows;
            e.seedCopies = copies;
            return;
        }
}

// A view registered again keeps its place in the list and takes the new SQL, which also changes
// the version and so makes ensure look at the file again.
void SchemaRegistry::registerView(const QString& kind, const QString& name, const QString& sql) {
    for (View& v : m_views)
        if (v.kind == kind && v.name == name) {
            v.sql = sql;
            return;
        }
    m_views.append(View{kind, name, sql});
}

QList<TableDef> SchemaRegistry::tables(const QString& kind) const {
    QList<TableDef> out;
    for (const Entry& e : m_tables)
        if (e.kind == kind)
            out.append(e.table);
    return out;
}

// Looks for the name as registered first, and only then for a per-store table with a store number
// behind its name. So a table registered as Sales1 wins over store 1 of a per-store Sales.
std::optional<TableDef> SchemaRegistry::definition(const QString& kind, const QString& name) const {
    for (const Entry& e : m_tables)
        if (e.kind == kind && e.table.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.table;
    for (const Entry& e : m_tables) {
        if (e.kind != kind || !e.perStore || !name.startsWith(e.table.name, Qt::CaseInsensitive))
            continue;
        const QStringView store = QStringView(name).mid(e.table.name.size());
        // The suffix must be one to three ASCII digits. For a per-store Sales, Sales012 gives the
        // definition renamed to Sales012, while Sales1234 and SalesX give nothing.
        bool digits = !store.isEmpty() && store.size() <= 3;
        for (QChar c : store)
            digits = digits && c >= u'0' && c <= u'9';
        if (digits) {
            TableDef def = e.table;
            def.name += store.toString();
            return def;
        }
    }
    return std::nullopt;
}

// Returns the name under which the temporary object can be used. Tables are searched before views,
// and the other name in as applies to tables only: a view keeps its registered name.
QString SchemaRegistry::ensureTemp(Database& db, const QString& name, const QString& as) const {
    std::optional<TableDef> def = definition(Temp, name);
    if (!def) {
        for (const View& v : m_views)
            if (v.kind == Temp && v.name.compare(name, Qt::CaseInsensitive) == 0) {
                db.createTempView(v.name, v.sql);
                return v.name;
            }
        // This call must not return: def is empty here and is dereferenced just below.
        dberr::raise(dberr::ObjectNotFound, name);
    }
    if (!as.isEmpty())
        def->name = as;
    // A temporary table already there is left with its rows; emptying it is up to the caller.
    if (!db.tempTableNames().contains(def->name, Qt::CaseInsensitive))
        db.createTempTable(*def);
    return def->name;
}

// False means either a table shared by all stores or a name that is not registered for this kind.
bool SchemaRegistry::isPerStore(const QString& kind, const QString& table) const {
    for (const Entry& e : m_tables)
        if (e.kind == kind && e.table.name.compare(table, Qt::CaseInsensitive) == 0)
            return e.perStore;
    return false;
}

QStringList SchemaRegistry::views(const QString& kind) const {
    QStringList out;
    for (const View& v : m_views)
        if (v.kind == kind)
            out << v.name;
    return out;
}

// The stamp is only compared for equality and says nothing about which of two is newer. Whatever
// is hashed here makes ensure go over a file again when it changes, including the order of tables,
// fields and indexes.
int SchemaRegistry::version(const QString& kind) const {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const Entry& e : m_tables) {
        if (e.kind != kind)
            continue;
        h.addData(e.table.name.toUtf8());
        h.addData(QByteArray(e.perStore ? "s" : "b"));
        for (const FieldDef& f : e.table.fields)
            h.addData(columnDefinition(f, false).toUtf8());
        for (const IndexDef& ix : e.table.indexes)
            h.addData((ix.name + ix.fields.join(QLatin1Char(','))).toUtf8());
        // A QVariantMap is walked in key order, so the same row always hashes the same. Changed
        // seeds change the stamp, but ensureTable inserts them only into a table it has just
        // created.
        for (const QVariantMap& row : e.seeds)
            for (auto it = row.begin(); it != row.end(); ++it)
                h.addData((it.key() + QLatin1Char('=') + it.value().toString()).toUtf8());
        if (e.seedCopies == SeedCopies::BaseOnly)
            h.addData(QByteArray("seed:base"));
    }
    for (const View& v : m_views)
        if (v.kind == kind)
            h.addData((v.name + v.sql).toUtf8());
    const QByteArray r = h.result();
    // The first four hash bytes, high byte first, become a positive odd number. The mask clears
    // the sign bit and the final 1 rules out zero, which is the user_version of a new file. Bytes
    // 80 00 00 02 give 2 after the mask and 3 after the or.
    return int((quint32(quint8(r[0])) << 24 | quint32(quint8(r[1])) << 16 | quint32(quint8(r[2])) << 8
                | quint32(quint8(r[3]))) & 0x7fffffff) | 1;
}

// Creates and seeds a table that is absent; one that exists is only extended and gets no seed
// rows. Columns and indexes the definition does not know stay as they are.
void SchemaRegistry::ensureTable(Database& db, const TableDef& def, const QList<QVariantMap>& seeds) {
    if (!db.tableExists(def.name)) {
        db.createTable(def);
        Connection& c = *db.connection();
        for (const QVariantMap& row : seeds) {
            QStringList names, marks;
            // Names and marks are built in the same walk order as the binding below, so a row with
            // Code and Name gives ?1 and ?2 and the values are bound in that order.
            for (auto it = row.begin(); it != row.end(); ++it) {
                names << quoteIdent(it.key());
                marks << QStringLiteral("?%1").arg(marks.size() + 1);
            }
            // A row with no values needs its own form, as SQLite does not accept an empty column
            // list.
            const QString sql = names.isEmpty()
                ? QStringLiteral("INSERT INTO ") + quoteIdent(def.name) + QStringLiteral(" DEFAULT VALUES")
                : QStringLiteral("INSERT INTO ") + quoteIdent(def.name) + QStringLiteral(" (") + names.join(QLatin1Char(','))
                      + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
            Stmt s = c.prepare(sql, dberr::Phase::Write);
            int i = 0;
            for (auto it = row.begin(); it != row.end(); ++it)
                values::bind(s.get(), ++i, it.value());
            const int rc = sqlite3_step(s.get());
            // The exception leaves ensure before its stamp and commit, so a half-seeded table is
            // not recorded as done.
            if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(c.handle(), rc, dberr::Phase::Write, sql, sql);
        }
        return;
    }
    // Has to run before the table's definition is read: otherwise the loop below would find the
    // key column missing and append it as a plain column.
    addAutoNumberKey(db, def);
    const TableDef have = db.tableDef(def.name);
    for (const FieldDef& f : def.fields) {
        bool present = false;
        for (const FieldDef& g : have.fields)
            present |= g.name.compare(f.name, Qt::CaseInsensitive) == 0;
        if (!present) {
            // SQLite cannot add a primary key column with ALTER TABLE, so a field that gets this
            // far is added as an ordinary one.
            FieldDef add = f;
            add.autoIncrement = false;
            db.appendField(def.name, add);
        }
    }
    for (const IndexDef& ix : def.indexes) {
        // A primary key cannot be added to an existing SQLite table by making an index;
        // addAutoNumberKey covers the one case that is handled.
        if (ix.primary)
            continue;
        bool present = false;
        for (const IndexDef& g : have.indexes)
            present |= g.name == ix.name;
        if (!present)
            db.createIndex(def.name, ix);
    }
    widenTextColumns(db, def);
}

namespace {

// A size of zero or less means 255, so a field without a size and one declared with 255 count as
// equal when widths are compared.
int textSize(const FieldDef& f) { return f.size > 0 ? f.size : 255; }

// The CREATE statements as SQLite stores them. Indexes it makes itself for UNIQUE or PRIMARY KEY
// have a null sql and are left out, since they come back with the table. The table name is
// compared with case, so callers pass the spelling found in the file.
QStringList schemaStatements(Connection& c, const QString& type, const QString& table) {
    QStringList out;
    Stmt s = c.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type=?1 AND tbl_name=?2 AND sql IS NOT NULL"),
                       dberr::Phase::Read);
    const QByteArray t = type.toUtf8(), n = table.toUtf8();
    sqlite3_bind_text(s.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    return out;
}

} // namespace

namespace {

// Puts a copy of the table in its place: create makes the copy (named copy), the rows go
// over (columns: the copy's columns filled from the table's columns of the same names,
// in table order; empty: all of them, by position), then the table goes and the copy
// takes its name, its indexes and triggers made again; all inside one savepoint.
void replaceByCopy(Connection& c, const QString& table, const QString& copy, const QString& create,
                   const QStringList& columns) {
    // Read before anything is changed, because DROP TABLE also removes these entries from
    // sqlite_master.
    const QStringList indexes = schemaStatements(c, QStringLiteral("index"), table);
    const QStringList triggers = schemaStatements(c, QStringLiteral("trigger"), table);
    // An AutoNumber's high-water mark goes with the dropped table: it is put back.
    qint64 sequence = -1;
    // sqlite_sequence exists only once a file has had an AUTOINCREMENT table, and preparing a
    // query on it would fail before that. Without a row for this table sequence stays -1 and
    // nothing is put back.
    if (!schemaStatements(c, QStringLiteral("table"), QStringLiteral("sqlite_sequence")).isEmpty()) {
        Stmt s = c.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?1"), dberr::Phase::Read);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s.get()) == SQLITE_ROW)
            sequence = sqlite3_column_int64(s.get(), 0);
    }
    QString copyRows;
    // Copying by position is right only if the copy has the same columns in the same order, as
    // when widening.
    if (columns.isEmpty()) {
        copyRows = QStringLiteral("INSERT INTO ") + quoteIdent(copy) + QStringLiteral(" SELECT * FROM ") + quoteIdent(table);
    } else {
        QStringList quoted;
        for (const QString& column : columns)
            quoted << quoteIdent(column);
        const QString list = quoted.join(QLatin1Char(','));
        // A new key is not in the list, so SQLite numbers it as the rows arrive. Sorting by rowid
        // keeps the old order: rows 2, 5 and 9 become 1, 2 and 3.
        copyRows = QStringLiteral("INSERT INTO ") + quoteIdent(copy) + QStringLiteral(" (") + list
                   + QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") + quoteIdent(table)
                   + QStringLiteral(" ORDER BY rowid");
    }

    // A savepoint can be nested in the transaction that ensure already holds, where a BEGIN would
    // fail.
    c.exec(QStringLiteral("SAVEPOINT ldb_rebuild"));
    try {
        c.exec(create);
        c.exec(copyRows);
        c.exec(QStringLiteral("DROP TABLE ") + quoteIdent(table));
        // Views naming the table are left as they are: the legacy rename checks none of
        // them while the name is briefly missing.
        c.exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        c.exec(QStringLiteral("ALTER TABLE ") + quoteIdent(copy) + QStringLiteral(" RENAME TO ") + quoteIdent(table));
        c.exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
        // The stored statements name the original table, so they can run only after the copy has
        // taken that name.
        for (const QString& sql : indexes + triggers)
            c.exec(sql);
        // With rows copied up to key 40 and an old mark of 57, max keeps 57 and the next row gets
        // 58, so the number of a deleted row is not given out again.
        if (sequence >= 0) {
            Stmt s = c.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?1) WHERE name=?2"),
                               dberr::Phase::Write);
            const QByteArray n = table.toUtf8();
            sqlite3_bind_int64(s.get(), 1, sequence);
            sqlite3_bind_text(s.get(), 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(s.get());
            if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(c.handle(), rc, dberr::Phase::Write, QString(), QString());
        }
        c.exec(QStringLiteral("RELEASE ldb_rebuild"));
    } catch (...) {
        // An error while cleaning up is swallowed here so that the throw below passes on the one
        // that caused it.
        try {
            c.exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it
            // closes it.
            c.exec(QStringLiteral("ROLLBACK TO ldb_rebuild"));
            c.exec(QStringLiteral("RELEASE ldb_rebuild"));
        } catch (...) {
        }
        c.schemaChanged();
        throw;
    }
    c.schemaChanged();
}

} // namespace

// Raises the size of Text columns that are narrower in the file than in the definition, and never
// narrows one. SQLite cannot alter a column's type or CHECK, so the stored CREATE statement is
// edited as text and the table rebuilt from it. All columns are edited first, so one rebuild
// serves them all.
void SchemaRegistry::widenTextColumns(Database& db, const TableDef& def) {
    const TableDef have = db.tableDef(def.name);
    const QString table = have.name.isEmpty() ? def.name : have.name;
    Connection& c = *db.connection();
    const QStringList tables = schemaStatements(c, QStringLiteral("table"), table);
    // No statement is found for a view or an absent table, and then there is nothing to widen.
    if (tables.size() != 1)
        return;
    // The file's statement with each narrower size check made the registry's.
    QString create = tables.first();
    bool wider = false;
    for (const FieldDef& f : def.fields) {
        if (f.type != FieldType::Text)
            continue;
        for (const FieldDef& g : have.fields) {
            if (g.type != FieldType::Text || g.name.compare(f.name, Qt::CaseInsensitive) != 0
                || textSize(g) >= textSize(f))
                continue;
            // the declared type, which the layer reads the size from, and the check
            const QString type = quoteIdent(g.name) + QStringLiteral(" VARCHAR(");
            const QString check = QStringLiteral("CONSTRAINT %1 CHECK(length(%2)<=")
                                      .arg(checkName(u"size:", g.name), quoteIdent(g.name));
            const QString oldType = type + QString::number(textSize(g)) + QLatin1Char(')');
            const QString oldCheck = check + QString::number(textSize(g)) + QLatin1Char(')');
            // Both places must be found in exactly this form, or the column is left alone: going
            // from 50 to 255 changes VARCHAR(50) and the limit <=50 together, so that the declared
            // size and the check agree.
            if (create.contains(oldType) && create.contains(oldCheck)) {
                create.replace(oldType, type + QString::number(textSize(f)) + QLatin1Char(')'));
                create.replace(oldCheck, check + QString::number(textSize(f)) + QLatin1Char(')'));
                wider = true;
            }
        }
    }
    // The name is replaced by position, so the statement has to begin with exactly this text; one
    // written in another way is not rebuilt.
    const QString head = QStringLiteral("CREATE TABLE ") + quoteIdent(table);
    if (!wider || !create.startsWith(head))
        return;
    const QString copy = table + QStringLiteral("_ldb_widen");
    create.replace(0, head.size(), QStringLiteral("CREATE TABLE ") + quoteIdent(copy));
    replaceByCopy(c, table, copy, create, {});
}

// Gives a table that has no primary key the definition's AutoNumber column and numbers its rows.
// It applies only if the primary index has one field and that field is autoIncrement. True means
// the table was rebuilt; false that it was left as it is.
bool SchemaRegistry::addAutoNumberKey(Database& db, const TableDef& def) {
    const FieldDef* key = nullptr;
    for (const IndexDef& ix : def.indexes)
        if (ix.primary && ix.fields.size() == 1)
            for (const FieldDef& f : def.fields)
                if (f.autoIncrement && f.name.compare(ix.fields.first(), Qt::CaseInsensitive) == 0)
                    key = &f;
    if (!key)
        return false;
    Connection& c = *db.connection();
    const std::shared_ptr<const TableMeta> meta = c.table(def.name);
    if (!meta || meta->isView || meta->isTemp)
        return false;
    // Collects the existing columns for the copy. The new key is not among them, which leaves its
    // values to SQLite.
    QStringList columns;
    for (const ColumnMeta& m : meta->columns) {
        // a key of the file's own, or the column already there (added plainly by an
        // earlier build): the table stays as it is
        if (m.primaryKey || m.name.compare(key->name, Qt::CaseInsensitive) == 0)
            return false;
        columns << m.name;
    }
    const QString table = meta->name;
    const QStringList tables = schemaStatements(c, QStringLiteral("table"), table);
    const QString head = QStringLiteral("CREATE TABLE ") + quoteIdent(table);
    if (tables.size() != 1 || !tables.first().startsWith(head))
        return false;
    // The file's statement under the copy's name with the key as its first column.
    QString create = tables.first();
    // The bracket that opens the column list. Only white space may stand between it and the name,
    // or the statement is not of the form that can be edited here.
    const qsizetype open = create.indexOf(QLatin1Char('('), head.size());
    if (open < 0 || !create.mid(head.size(), open - head.size()).trimmed().isEmpty())
        return false;
    const QString copy = table + QStringLiteral("_ldb_key");
    // The text after the bracket is kept whole, with its constraints and closing bracket: a list
    // (A, B) becomes (key, A, B).
    create = QStringLiteral("CREATE TABLE ") + quoteIdent(copy) + QStringLiteral(" (") + columnDefinition(*key, true)
             + QLatin1Char(',') + create.mid(open + 1);
    replaceByCopy(c, table, copy, create, columns);
    return true;
}

// Makes the per-store tables for one store, such as one added later. The version does not depend
// on the stores, so the file's stamp stays valid. No transaction is opened here; a caller who
// wants the tables made as a unit has to hold one.
void SchemaRegistry::ensureStore(Database& db, const QString& kind, const QString& store) {
    for (const Entry& e : m_tables)
        if (e.kind == kind && e.perStore) {
            TableDef def = e.table;
            def.name += store;
            ensureTable(db, def, e.seedsFor(store));
        }
}

namespace {

// One sink for the whole process, empty until setNoticeOut is called; ensure skips the notice
// while it is empty.
SchemaRegistry::NoticeSink& noticeSink() {
    static SchemaRegistry::NoticeSink sink;
    return sink;
}

} // namespace

void SchemaRegistry::setNoticeOut(NoticeSink sink) { noticeSink() = std::move(sink); }

// Compares names only, ignoring case. A missing column or an outdated view does not show here;
// changed definitions are noticed through the stamp. For a per-store table the name with each
// store's suffix is looked for, not the bare one.
QStringList SchemaRegistry::missingObjects(Connection& c, const QString& kind, const QStringList& stores) const {
    QSet<QString> have;
    {
        Stmt s = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"),
                           dberr::Phase::Read);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
            have.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))).toLower());
        // A read that broke off early would make existing tables look missing, so it is an error
        // and not a short list.
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(c.handle(), rc, dberr::Phase::Read);
    }
    QStringList missing;
    auto check = [&](const QString& name) {
        if (!have.contains(name.toLower()))
            missing << name;
    };
    for (const Entry& e : m_tables) {
        if (e.kind != kind)
            continue;
        if (!e.perStore)
            check(e.table.name);
        else
            for (const QString& store : stores)
                check(e.table.name + store);
    }
    for (const View& v : m_views)
        if (v.kind == kind)
            check(v.name);
    return missing;
}

namespace {

// A stamp that cannot be read counts as a different one, which sends ensure on to the full check.
bool stampedWith(Connection& c, int want) {
    Stmt s = c.prepare(QStringLiteral("PRAGMA user_version"), dberr::Phase::Read);
    return sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_int(s.get(), 0) == want;
}

} // namespace

void SchemaRegistry::ensure(Database& db, const QString& kind, const QStringList& stores) {
    Connection& c = *db.connection();
    const int want = version(kind);
    // This first look takes no write lock, so opening a file that is up to date does not wait for
    // other writers.
    if (stampedWith(c, want)) {
        // An up-to-date stamp still lets a table that went missing be made again.
        const QStringList missing = missingObjects(c, kind, stores);
        if (missing.isEmpty())
            return;
        if (const NoticeSink& sink = noticeSink())
            sink(QStringLiteral("SchemaRegistry: %1 に無かった %2 を作成します。")
                     .arg(QFileInfo(c.path()).fileName(), missing.join(QStringLiteral(", "))));
    }
    try {
        // The write lock first: another PC starting at the same moment may be bringing
        // the same file up to date. It is waited for, and what it did is looked at again
        // under the lock, so the work is done once and never half.
        Transaction tx(db);
        // Another process may have changed the tables while this one waited for the lock, so the
        // connection is told before the file is looked at again.
        c.schemaChanged();
        if (stampedWith(c, want) && missingObjects(c, kind, stores).isEmpty()) {
            tx.commit();
            return;
        }
        // Goes over all tables of the kind even if only one was missing; ensureTable adds just
        // what is absent from each. With no stores given, per-store tables are passed over.
        for (const Entry& e : m_tables) {
            if (e.kind != kind)
                continue;
            if (!e.perStore) {
                ensureTable(db, e.table, e.seeds);
            } else {
                for (const QString& store : stores) {
                    TableDef def = e.table;
                    def.name += store;
                    ensureTable(db, def, e.seedsFor(store));
                }
            }
        }
        for (const View& v : m_views) {
            if (v.kind != kind)
                continue;
            // SQLite keeps the text of a view as it was created, so comparing it with the newly
            // built statement shows whether the view has changed. Any difference in the text, even
            // in spacing, has it dropped and made again.
            const QString create = QStringLiteral("CREATE VIEW ") + quoteIdent(v.name) + QStringLiteral(" AS ") + v.sql;
            Stmt s = c.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='view' AND name=?1"),
                               dberr::Phase::Read);
            const QByteArray n = v.name.toUtf8();
            sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            const bool exists = sqlite3_step(s.get()) == SQLITE_ROW;
            const bool same = exists && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))) == create;
            // Ends the read of sqlite_master before the DROP and CREATE below write to it; the
            // text was already compared above.
            s.reset();
            if (same)
                continue;
            if (exists)
                c.exec(QStringLiteral("DROP VIEW ") + quoteIdent(v.name));
            c.exec(create);
        }
        // Written after all tables and views. user_version is part of the database file and takes
        // part in the transaction, so a failure rolls it back with the rest and the next start
        // tries again.
        c.exec(QStringLiteral("PRAGMA user_version=%1").arg(want));
        if (m_schemaLevel > 0) {
            Stmt meta = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_meta_db'"),
                                  dberr::Phase::Read);
            const bool hasMeta = sqlite3_step(meta.get()) == SQLITE_ROW;
            meta.reset();
            // The level only goes up: with 3 stored and a level of 5 it becomes 5, while a stored
            // 7 stays when the level is 5.
            if (hasMeta)
                c.exec(QStringLiteral("INSERT INTO _meta_db (key, value) VALUES ('schema', %1) ON CONFLICT(key) "
                                      "DO UPDATE SET value=excluded.value WHERE value < excluded.value")
                           .arg(m_schemaLevel));
        }
        tx.commit();
    } catch (...) {
        // The transaction object is already destroyed when this runs, so the connection is told
        // after the transaction has ended.
        c.schemaChanged();
        throw;
    }
    c.schemaChanged();
}

} // namespace ldb
