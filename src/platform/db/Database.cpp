/*
 * Turns field, table and index definitions into SQLite DDL and back, and runs the system's SQL
 * text on a shared Connection. Calls reach the connection through impl(), which raises on a closed
 * handle, and borrow cached statements that return themselves on destruction. Tables, columns and
 * indexes built from definitions are written inside atomically(), which also drops the
 * connection's cached descriptions. Extra field properties, which SQLite's schema has no place
 * for, sit in _meta_fields. tableDef() rebuilds a definition from what the writers here stored, so
 * names such as the index prefix are part of the file format.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>

#include "platform/db/DatabaseImpl.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/SqlText.h"
#include "platform/db/ValueConversion.h"

namespace ldb {

using dberr::Phase;

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
// The two reserved extra characters are the enclosing quotes; doubled ones may grow the string
// further.
QString quoteIdent(QStringView name) {
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : name) {
        out += c;
        if (c == QLatin1Char('"'))
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// Joins first and quotes the whole, so u"size:" and Name give "size:Name" as one identifier.
QString checkName(QStringView kind, QStringView field) { return quoteIdent(kind.toString() + field.toString()); }

// The text lands in the file's schema and is what parseDeclaredType() reads back, so changing a
// spelling here affects existing tables. A Text field without a positive size is declared as
// VARCHAR(255).
QString declaredType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME_TEXT");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldType::LongBinary: return QStringLiteral("LONGBLOB");
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    }
    return QStringLiteral("LONGTEXT");
}

namespace {

bool isNumeric(FieldType t) {
    return t == FieldType::Boolean || t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long
           || t == FieldType::Currency || t == FieldType::Single || t == FieldType::Double;
}

// Gives the literal for a DEFAULT clause, or an empty string when there is no default or it does
// not convert to the field's type; columnDefinition() then writes no clause.
QString defaultSql(const FieldDef& f) {
    QVariant v = f.defaultValue;
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        // A text default may come as an expression: ="N/A" loses its equals sign, then its outer
        // quotes, and ends as N/A. The size test keeps a lone quote character from counting as
        // both the opening and the closing one.
        if (s.startsWith(QLatin1Char('=')))
            s = s.mid(1).trimmed();
        if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
            s = s.mid(1, s.size() - 2);
        v = s;
    }
    const QVariant stored = values::toStored(v, f.type, 0);
    if (!stored.isValid())
        return {};
    // Seventeen significant digits are enough to read any double back unchanged; 0.1 is written as
    // 0.10000000000000001. Numbers go in unquoted, since the type check on the column refuses
    // text.
    if (isNumeric(f.type))
        return stored.typeId() == QMetaType::Double ? QString::number(stored.toDouble(), 'g', 17)
                                                    : QString::number(stored.toLongLong());
    return sqltext::quoteText(stored.toString());
}

} // namespace

QString columnDefinition(const FieldDef& f, bool inlinePrimaryKey) {
    const QString n = quoteIdent(f.name);
    QString sql = n + QLatin1Char(' ') + declaredType(f);
    // An inline key returns at once, without NOT NULL, default, collation or checks. SQLite
    // accepts AUTOINCREMENT only on a column declared INTEGER, which is what declaredType() gives
    // for Long.
    if (inlinePrimaryKey) {
        sql += f.autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
        return sql;
    }
    const QString def = defaultSql(f);
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    if (!def.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + def;
    // With the collation on the column itself, plain comparisons, sorting and indexes on it follow
    // that collation without naming it.
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    // The checks are named after their column ("type:<name>", quoted like every name):
    // the description of a table reads the zero-length rule back from its name. A number
    // column refuses text and blobs; written as two comparisons (a list of three made
    // SQLite build a look-up table for every row written, the bulk of a wide INSERT).
    if (isNumeric(f.type))
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(typeof(%2) NOT IN ('text','blob'))")
                   .arg(checkName(u"type:", f.name), n);
    // The pattern looks at the first character only: '2024-01-05' passes, while 'abc' and the
    // empty string fail. NULL is let through explicitly.
    if (f.type == FieldType::Date)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(%2 IS NULL OR %2 GLOB '[0-9]*')").arg(checkName(u"type:", f.name), n);
    // The limit must be the same fallback as in declaredType(), 255 for an unset size. A NULL
    // value passes this check and the next one, because SQLite rejects a row only when a CHECK is
    // false, not when it is NULL.
    if (f.type == FieldType::Text)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2)<=%3)")
                   .arg(checkName(u"size:", f.name), n)
                   .arg(f.size > 0 ? f.size : 255);
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(%2<>'')").arg(checkName(u"zl:", f.name), n);
    return sql;
}

// close() empties conn but leaves d in place, so both are tested. Members that come through here
// raise InvalidObject on a closed handle; isOpen() is the way to ask without an exception.
DatabaseImpl& Database::impl() const {
    if (!d || !d->conn)
        dberr::raise(dberr::InvalidObject);
    return *d;
}

QString Database::name() const { return impl().conn->path(); }
Workspace* Database::workspace() const { return impl().workspace; }
std::shared_ptr<Connection> Database::connection() const { return impl().conn; }
bool Database::isOpen() const { return d && d->conn; }

// Gives up this reference only: the Connection lives on while another shared_ptr holds it. Closing
// twice does nothing more.
void Database::close() {
    if (d)
        d->conn.reset();
}

// open() runs before the wrapper is made, so a failing source throws and the caller never receives
// a half-opened recordset.
Recordset Database::openRecordset(const QString& source, RecordsetKind kind, int options, const QVariantList& params) {
    auto r = std::make_shared<RecordsetImpl>(impl().conn, source, kind, options, params);
    r->open();
    return Recordset(std::move(r));
}

namespace {

// The value column has no declared type, so SQLite applies no conversion and a number or a text
// keeps its own storage class.
void ensureMetaFields(Connection& c) {
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS _meta_fields (tbl TEXT NOT NULL, col TEXT NOT NULL, "
                          "prop TEXT NOT NULL, value, PRIMARY KEY (tbl, col, prop))"));
}

void writeProperties(Connection& c, const QString& table, const FieldDef& f) {
    // Fields without properties leave the file without a _meta_fields table, which is why readers
    // look for it before they query it.
    if (f.properties.isEmpty())
        return;
    ensureMetaFields(c);
    Stmt s = c.prepare(QStringLiteral("INSERT OR REPLACE INTO _meta_fields (tbl, col, prop, value) VALUES (?1,?2,?3,?4)"),
                       Phase::Write);
    // One statement serves all properties. The reset at the end of each round is required, as
    // SQLite refuses new bindings on a statement that has been stepped and not reset. A property
    // already present for the same table and column is replaced.
    for (auto it = f.properties.begin(); it != f.properties.end(); ++it) {
        values::bind(s.get(), 1, table);
        values::bind(s.get(), 2, f.name);
        values::bind(s.get(), 3, it.key());
        values::bind(s.get(), 4, it.value());
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(c.handle(), rc, Phase::Write);
        sqlite3_reset(s.get());
    }
}

// Runs f inside a savepoint of its own: all of it or nothing.
template <typename F>
void atomically(Connection& c, F&& f) {
    // A savepoint nests inside an open workspace transaction, where a plain BEGIN would fail; with
    // none open it starts one itself.
    c.exec(QStringLiteral("SAVEPOINT ldb_ddl"));
    try {
        f();
    } catch (...) {
        // ROLLBACK TO undoes the work but keeps the savepoint on the stack, so RELEASE must
        // follow. An error during this clean-up is swallowed so that the caller sees the original
        // one.
        try {
            c.exec(QStringLiteral("ROLLBACK TO ldb_ddl"));
            c.exec(QStringLiteral("RELEASE ldb_ddl"));
        } catch (...) {
        }
        // Needed after a rollback too: f may have caused descriptions of tables to be cached that
        // no longer exist.
        c.schemaChanged();
        throw;
    }
    c.exec(QStringLiteral("RELEASE ldb_ddl"));
    c.schemaChanged();
}

// Index names are unique across a whole SQLite database, not per table, so the table name is put
// in front: ByDate on Orders becomes "Orders.ByDate", and tableDef() strips it again. For a TEMP
// table the schema goes before the index name, because SQLite's syntax allows none on the table
// after ON.
QString indexSql(const QString& table, const IndexDef& ix, bool temp = false) {
    QStringList cols;
    for (const QString& f : ix.fields)
        cols << quoteIdent(f);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(ix.unique || ix.primary ? QStringLiteral("UNIQUE ") : QString(), temp ? QStringLiteral("temp.") : QString(),
             quoteIdent(table + QLatin1Char('.') + ix.name), quoteIdent(table), cols.join(QLatin1Char(',')));
}

// Works out the columns of a new table from a prepared SELECT that is never stepped. The type
// comes from the first source that knows it: the description of the base column, the translator's
// hint, the declared type, else Memo. Only name, type and size are filled in, so keys, defaults
// and AutoNumbers are not copied from the source.
QString selectIntoColumns(Connection& c, sqlite3_stmt* s, const Translation& tr, QList<FieldDef>& out) {
    const int n = sqlite3_column_count(s);
    QStringList names;
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = QString::fromUtf8(sqlite3_column_name(s, i));
        bool known = false;
        if (const char* t = sqlite3_column_table_name(s, i)) {
            if (auto meta = c.table(QString::fromUtf8(t))) {
                const int bi = meta->indexOf(QString::fromUtf8(sqlite3_column_origin_name(s, i)));
                if (bi >= 0) {
                    const ColumnMeta& m = meta->columns[size_t(bi)];
                    f.type = m.type;
                    f.size = m.size;
                    known = true;
                }
            }
        }
        // Hints are matched by position, so they count only when there is exactly one for each
        // result column.
        if (!known && tr.hints.size() == n && tr.hints[i].typeKnown) {
            f.type = tr.hints[i].type;
            f.size = tr.hints[i].size;
            known = true;
        }
        if (!known) {
            if (const char* decl = sqlite3_column_decltype(s, i)) {
                parseDeclaredType(QString::fromUtf8(decl), f.type, f.size);
            } else {
                f.type = FieldType::Memo;
            }
        }
        // Names repeated by a join keep one column each.
        QString name = f.name;
        // Result columns ID, ID1, ID become ID, ID1, ID2: the third tries ID1, finds it taken and
        // moves on. Case is ignored because SQLite treats id and ID as the same column.
        for (int k = 1; names.contains(name, Qt::CaseInsensitive); ++k)
            name = f.name + QString::number(k);
        f.name = name;
        names << name;
        out.append(f);
    }
    return {};
}

} // namespace

qint64 Database::execute(const QString& sql, const QVariantList& params) {
    try {
        return executeStatement(sql, params);
    } catch (const DbError& e) {
        // A statement that writes and waits past the timeout is the update lock error,
        // whichever step (reading the schema or writing) was blocked.
        if (e.number() != dberr::LockFailed)
            throw;
        // Only the number and message change; the source, the SQLite code and both SQL texts are
        // carried over for diagnosis.
        throw DbError(dberr::Locked, dberr::message(dberr::Locked), e.source(), e.sqliteCode(), e.jetSql(), e.sqliteSql());
    }
}

// SELECT is refused before anything runs, SELECT INTO becomes a CREATE TABLE plus an INSERT, and
// the rest runs as one translated statement. The result is the number of rows written, or 0 for
// statements that are not row changes.
qint64 Database::executeStatement(const QString& sql, const QVariantList& params) {
    Connection& c = *impl().conn;
    auto tr = c.translate(sql);
    if (tr->kind == StatementKind::Select)
        dberr::raise(dberr::CannotExecuteSelect, {}, sql, tr->sql);
    if (tr->kind == StatementKind::SelectInto) {
        if (c.table(tr->intoTable))
            dberr::raise(dberr::TableExists, tr->intoTable, sql, tr->sql);
        qint64 rows = 0;
        atomically(c, [&] {
            QList<FieldDef> fields;
            {
                // Compiled only to describe its columns, so no parameters are bound. The inner
                // block hands the statement back before the table is created.
                Stmt s = c.prepare(tr->sql, Phase::Read, sql);
                selectIntoColumns(c, s.get(), *tr, fields);
            }
            QStringList defs, names;
            for (const FieldDef& f : fields) {
                defs << columnDefinition(f, false);
                names << quoteIdent(f.name);
            }
            c.exec(QStringLiteral("CREATE TABLE ") + quoteIdent(tr->intoTable) + QStringLiteral(" (")
                   + defs.join(QLatin1Char(',')) + QLatin1Char(')'));
            // The SELECT follows the column list directly, so names must stay in the order of the
            // result columns. This can be prepared only after the CREATE above, since SQLite
            // resolves the target table while compiling.
            const QString ins = QStringLiteral("INSERT INTO ") + quoteIdent(tr->intoTable) + QStringLiteral(" (")
                                + names.join(QLatin1Char(',')) + QStringLiteral(") ") + tr->sql;
            Stmt s = c.prepare(ins, Phase::Write, sql);
            for (int i = 0; i < params.size(); ++i)
                values::bind(s.get(), i + 1, params[i]);
            const int rc = sqlite3_step(s.get());
            if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(c.handle(), rc, Phase::Write, sql, ins);
            rows = sqlite3_changes64(c.handle());
        });
        return rows;
    }
    // Looked up before the statement runs, because afterwards the table is gone and nothing tells
    // whether it was a TEMP one.
    bool droppedTemp = false;
    if (tr->kind == StatementKind::DropTable && !tr->targetTable.isEmpty())
        if (auto t = c.table(tr->targetTable))
            droppedTemp = t->isTemp;
    Stmt s = c.prepare(tr->sql, Phase::Write, sql);
    for (int i = 0; i < params.size(); ++i)
        values::bind(s.get(), i + 1, params[i]);
    int rc;
    // Rows a statement may return are discarded, but it must be stepped to the end for its work to
    // complete.
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, Phase::Write, sql, tr->sql);
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so after a CREATE it would
    // still report that older number; other kinds therefore give 0.
    const qint64 changed = (tr->kind == StatementKind::Insert || tr->kind == StatementKind::Update
                            || tr->kind == StatementKind::Delete) ? sqlite3_changes64(c.handle()) : 0;
    s.reset();
    if (tr->kind == StatementKind::DropTable || tr->kind == StatementKind::Other) {
        // a dropped TEMP table leaves the properties of the file's tables alone
        if (tr->kind == StatementKind::DropTable && !tr->targetTable.isEmpty() && !droppedTemp && c.table(u"_meta_fields"))
            c.exec(QStringLiteral("DELETE FROM _meta_fields WHERE tbl=") + sqltext::quoteText(tr->targetTable));
        c.schemaChanged();
    }
    return changed;
}

// Fills the translation and statement caches so that a later execute() of the same text can skip
// both steps; nothing is run. Statements other than the three row changes are only translated.
void Database::prepare(const QString& sql) {
    Connection& c = *impl().conn;
    auto tr = c.translate(sql);
    if (tr->kind == StatementKind::Select)
        dberr::raise(dberr::CannotExecuteSelect, {}, sql, tr->sql);
    if (tr->kind == StatementKind::Insert || tr->kind == StatementKind::Update || tr->kind == StatementKind::Delete) {
        Stmt s = c.prepare(tr->sql, Phase::Write, sql);  // goes back into the handle's cache here
    }
}

// SQLite judges the compiled statement, so the answer does not depend on how the text begins.
// Nothing is executed.
bool Database::isReadOnlyStatement(const QString& sql) {
    Connection& c = *impl().conn;
    auto tr = c.translate(sql);
    Stmt s = c.prepare(tr->sql, Phase::Read, sql);
    return sqlite3_stmt_readonly(s.get()) != 0;
}

QList<TableDefInfo> Database::tableDefs() const {
    Connection& c = *impl().conn;
    QList<TableDefInfo> out;
    // The prefixes are compared with substr because an underscore is a wildcard in LIKE. TEMP
    // tables do not appear, as SQLite lists them in sqlite_temp_master.
    Stmt s = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,7)<>'sqlite_' "
                                      "AND substr(name,1,6)<>'_meta_' ORDER BY name"), Phase::Read);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out.append(TableDefInfo{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))), 0});
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
    return out;
}

// Unlike tableDefs(), this also accepts a TEMP table, since the connection's lookup finds those
// first.
bool Database::tableExists(QStringView name) const {
    auto t = impl().conn->table(name);
    return t && !t->isView && !name.startsWith(u"_meta_") && !name.startsWith(u"sqlite_");
}

QStringList Database::queryDefs() const {
    Connection& c = *impl().conn;
    QStringList out;
    Stmt s = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='view' ORDER BY name"), Phase::Read);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
    return out;
}

// Puts the definition together from the cached description, the rows in _meta_fields and SQLite's
// index list. A view counts as not found.
TableDef Database::tableDef(const QString& name) const {
    Connection& c = *impl().conn;
    auto meta = c.table(name);
    if (!meta || meta->isView)
        dberr::raise(dberr::ObjectNotFound, name);
    TableDef def;
    def.name = meta->name;
    for (const ColumnMeta& m : meta->columns) {
        FieldDef f;
        f.name = m.name;
        f.type = m.type;
        f.size = m.type == FieldType::Text ? m.size : 0;
        f.autoIncrement = m.autoIncrement;
        f.required = m.required;
        f.allowZeroLength = m.allowZeroLength;
        f.defaultValue = values::fromStored(m.defaultValue, m.type);
        def.fields.append(f);
    }
    // Properties are keyed by table name alone, so a TEMP table must not pick up those of a file
    // table with the same name.
    if (!meta->isTemp && c.table(u"_meta_fields")) {
        Stmt s = c.prepare(QStringLiteral("SELECT col, prop, value FROM _meta_fields WHERE tbl=?1"), Phase::Read);
        values::bind(s.get(), 1, meta->name);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
            for (FieldDef& f : def.fields)
                if (f.name == col)
                    f.properties.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1))),
                                        values::columnValue(s.get(), 2, FieldType::Memo));
        }
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
    }
    // Primary key and indexes.
    QStringList pk;
    for (const ColumnMeta& m : meta->columns)
        if (m.primaryKey)
            pk << m.name;
    // createTableOn() does not store the name of a primary index, so the key comes back under this
    // fixed one.
    if (!pk.isEmpty())
        def.indexes.append(IndexDef{QStringLiteral("PrimaryKey"), pk, true, true});
    // Origin 'c' keeps indexes made by CREATE INDEX and drops those SQLite builds for key
    // constraints. There is one row per indexed column, and the ordering keeps the columns of one
    // index together and in sequence.
    Stmt s = c.prepare(QStringLiteral("SELECT il.name, il.\"unique\", ii.name FROM pragma_index_list(?1) il, "
                                      "pragma_index_info(il.name) ii WHERE il.origin='c' ORDER BY il.seq, ii.seqno"),
                       Phase::Read);
    values::bind(s.get(), 1, meta->name);
    const QString prefix = meta->name + QLatin1Char('.');
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        QString ixName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        if (ixName.startsWith(prefix))
            ixName = ixName.mid(prefix.size());
        const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2)));
        // Rows (ByName, Last) and (ByName, First) become one index with two fields. The primary
        // test keeps an ordinary index that happens to be called PrimaryKey from being merged into
        // the key entry.
        if (!def.indexes.isEmpty() && def.indexes.last().name == ixName && !def.indexes.last().primary)
            def.indexes.last().fields << col;
        else
            def.indexes.append(IndexDef{ixName, {col}, sqlite3_column_int(s.get(), 1) != 0, false});
    }
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
    return def;
}

void Database::createTable(const TableDef& def) { createTableOn(def, false); }

void Database::createTempTable(const TableDef& def) { createTableOn(def, true); }

// The text must already be SQLite's SQL, as it is not translated. If a view of that name exists,
// it keeps its old definition and no error is raised.
void Database::createTempView(const QString& name, const QString& sql) {
    Connection& c = *impl().conn;
    atomically(c, [&] { c.exec(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS ") + quoteIdent(name) + QStringLiteral(" AS ") + sql); });
}

QStringList Database::tempTableNames() const {
    Connection& c = *impl().conn;
    QStringList out;
    Stmt s = c.prepare(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' ORDER BY name"), Phase::Read);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(c.handle(), rc, Phase::Read);
    return out;
}

void Database::createTableOn(const TableDef& def, bool temp) {
    Connection& c = *impl().conn;
    // A TEMP table may hide a file table of the same name, so only another TEMP table stops it. A
    // file table is refused for any match, including a view or a TEMP table.
    if (auto existing = c.table(def.name); existing && (!temp || existing->isTemp))
        dberr::raise(dberr::TableExists, def.name);
    // One AutoNumber or one whole-number primary field becomes the row key.
    int keyField = -1;
    QStringList primary;
    for (const IndexDef& ix : def.indexes)
        if (ix.primary)
            primary = ix.fields;
    // An AutoNumber field is the inline key when no primary index is given or when it is that
    // index's only field.
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.autoIncrement && (primary.isEmpty() || (primary.size() == 1 && primary[0] == f.name)))
            keyField = i;
    }
    if (keyField < 0 && primary.size() == 1)
        for (int i = 0; i < def.fields.size(); ++i)
            if (def.fields[i].name == primary[0]
                && (def.fields[i].type == FieldType::Long || def.fields[i].type == FieldType::Integer))
                keyField = i;
    QStringList parts;
    for (int i = 0; i < def.fields.size(); ++i)
        parts << columnDefinition(def.fields[i], i == keyField);
    // SQLite allows one PRIMARY KEY per table, so this clause is written only when no column
    // carries it inline. Fields OrderNo and Line give PRIMARY KEY ("OrderNo","Line").
    if (keyField < 0 && !primary.isEmpty()) {
        QStringList cols;
        for (const QString& f : primary)
            cols << quoteIdent(f);
        parts << QStringLiteral("PRIMARY KEY (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Table, indexes and properties stand or fall together: a failing index also removes the
    // table. Primary indexes are skipped, as the table definition already holds them.
    atomically(c, [&] {
        c.exec((temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ")) + quoteIdent(def.name)
               + QStringLiteral(" (") + parts.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const IndexDef& ix : def.indexes)
            if (!ix.primary)
                c.exec(indexSql(def.name, ix, temp));
        if (!temp)
            for (const FieldDef& f : def.fields)
                writeProperties(c, def.name, f);
    });
}

void Database::appendField(const QString& table, const FieldDef& field) {
    Connection& c = *impl().conn;
    auto meta = c.table(table);
    if (!meta)
        dberr::raise(dberr::ObjectNotFound, table);
    atomically(c, [&] {
        // SQLite refuses to add a NOT NULL column without a default to a table that has rows, so a
        // required field needs one there. The declared table name is used so that the properties
        // are stored under the key tableDef() reads.
        c.exec(QStringLiteral("ALTER TABLE ") + quoteIdent(meta->name) + QStringLiteral(" ADD COLUMN ")
               + columnDefinition(field, false));
        writeProperties(c, meta->name, field);
    });
}

// There is no check beforehand: a missing table or a name already in use comes back as the DbError
// from exec, after the savepoint has been undone.
void Database::createIndex(const QString& table, const IndexDef& index) {
    Connection& c = *impl().conn;
    atomically(c, [&] { c.exec(indexSql(table, index)); });
}

} // namespace ldb
