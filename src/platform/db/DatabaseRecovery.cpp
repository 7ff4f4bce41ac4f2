#include "platform/db/DatabaseRecovery.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/JetSql.h"
#include "platform/db/SchemaRegistry.h"

namespace ldb {

namespace {

QString ident(const QString& name) { return quoteIdent(name); }

struct RawDb {
    sqlite3* h = nullptr;
    ~RawDb() { if (h) sqlite3_close_v2(h); }
};

struct RawStmt {
    sqlite3_stmt* s = nullptr;
    ~RawStmt() { if (s) sqlite3_finalize(s); }
    bool prepare(sqlite3* db, const QString& sql) {
        const QByteArray u = sql.toUtf8();
        return sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) == SQLITE_OK;
    }
};

QStringList columnsOf(sqlite3* db, const QString& table) {
    QStringList cols;
    RawStmt st;
    if (!st.prepare(db, QStringLiteral("PRAGMA table_info(%1)").arg(ident(table))))
        return cols;
    while (sqlite3_step(st.s) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1)));
    return cols;
}

bool hasTable(sqlite3* db, const QString& table) {
    RawStmt st;
    if (!st.prepare(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE")))
        return false;
    const QByteArray u = table.toUtf8();
    sqlite3_bind_text(st.s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_ROW;
}

// Prepares exactly one statement: false when the text is not one statement (anything
// but blanks and semicolons after it) or does not compile.
bool prepareOne(RawStmt& st, sqlite3* db, const QString& sql) {
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st.s, &tail) != SQLITE_OK || !st.s)
        return false;
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != ';' && *tail != '\n' && *tail != '\r' && *tail != '\t')
            return false;
    return true;
}

bool runOne(sqlite3* db, const QString& sql) {
    RawStmt st;
    return prepareOne(st, db, sql) && sqlite3_step(st.s) == SQLITE_DONE;
}

// While a table's stored text is compiled and run, the only actions allowed are
// creating that one table of the main database and writing the schema entry it needs.
struct CreateOnly {
    QByteArray table;
    static int check(void* self, int action, const char* a, const char*, const char* db, const char*) {
        const auto* me = static_cast<const CreateOnly*>(self);
        const bool mainDb = db && qstrcmp(db, "main") == 0;
        const bool thisTable = a && sqlite3_stricmp(a, me->table.constData()) == 0;
        if (action == SQLITE_CREATE_TABLE && mainDb && thisTable)
            return SQLITE_OK;
        if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_READ) && mainDb && a
            && qstrcmp(a, "sqlite_master") == 0)
            return SQLITE_OK;
        // Its own columns and the functions its checks and defaults name (creating the
        // table evaluates none of them).
        if ((action == SQLITE_READ && thisTable) || action == SQLITE_FUNCTION)
            return SQLITE_OK;
        return SQLITE_DENY;
    }
};

// Creates a table from its text stored in the damaged file when that text is one
// CREATE TABLE statement of that table and nothing else.
bool createFromStoredText(sqlite3* dst, const QString& table, const QString& sql) {
    CreateOnly only{table.toUtf8()};
    sqlite3_set_authorizer(dst, &CreateOnly::check, &only);
    RawStmt st;
    const bool ok = prepareOne(st, dst, sql) && sqlite3_step(st.s) == SQLITE_DONE;
    sqlite3_finalize(st.s);
    st.s = nullptr;
    sqlite3_set_authorizer(dst, nullptr, nullptr);
    return ok && hasTable(dst, table);
}

// Creates a table from the damaged file's column list: quoted names, the types this
// layer writes for what they declare, the primary key.
bool createFromColumns(sqlite3* src, sqlite3* dst, const QString& table) {
    RawStmt st;
    if (!st.prepare(src, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid")))
        return false;
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st.s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    QStringList parts;
    QMap<int, QString> key;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        FieldDef f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
        parseDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1))), f.type, f.size);
        QString column = ident(f.name) + QLatin1Char(' ') + declaredType(f);
        if (f.type == FieldType::Text || f.type == FieldType::Memo)
            column += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        parts << column;
        if (const int pk = sqlite3_column_int(st.s, 2); pk > 0)
            key.insert(pk, ident(f.name));
    }
    if (parts.isEmpty())
        return false;
    if (!key.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (") + key.values().join(u',') + QLatin1Char(')');
    return runOne(dst, QStringLiteral("CREATE TABLE ") + ident(table) + QStringLiteral(" (") + parts.join(u',')
                           + QLatin1Char(')'));
}

// Names of the damaged file that are never copied: SQLite's own tables and the
// file's own record (format, locale, the password verifier of the new file).
bool isInternal(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
           || name.compare(QLatin1String("_meta_db"), Qt::CaseInsensitive) == 0;
}

// Copies the rows of one table that still read: forwards until the first damaged
// page, then backwards from the end until damage again. Returns rows copied;
// damaged is set when reading stopped at an error.
qint64 copyRows(sqlite3* src, sqlite3* dst, const QString& table, const QStringList& cols, bool& damaged) {
    damaged = false;
    QStringList quoted;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) {
        quoted << ident(cols[i]);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    RawStmt ins;
    if (!ins.prepare(dst, QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                              .arg(ident(table), quoted.join(u','), marks.join(u','))))
        return 0;
    qint64 copied = 0;
    const auto pass = [&](const QString& order) {
        RawStmt sel;
        if (!sel.prepare(src, QStringLiteral("SELECT %1 FROM %2 %3").arg(quoted.join(u','), ident(table), order))) {
            damaged = true;
            return;
        }
        for (;;) {
            const int rc = sqlite3_step(sel.s);
            if (rc == SQLITE_DONE)
                return;
            if (rc != SQLITE_ROW) {
                damaged = true;
                return;
            }
            for (int i = 0; i < cols.size(); ++i)
                sqlite3_bind_value(ins.s, i + 1, sqlite3_column_value(sel.s, i));
            if (sqlite3_step(ins.s) == SQLITE_DONE && sqlite3_changes(dst) > 0)
                ++copied;
            sqlite3_reset(ins.s);
            sqlite3_clear_bindings(ins.s);
        }
    };
    pass(QStringLiteral("ORDER BY rowid"));
    if (damaged) {
        pass(QStringLiteral("ORDER BY rowid DESC"));
        damaged = true;
    }
    return copied;
}

} // namespace

RecoveryReport recoverDatabase(const QString& src, const QString& dst, const QString& password, const QString& kind) {
    RecoveryReport report;
    RawDb in;
    const QByteArray srcPath = QFile::encodeName(src);
    if (sqlite3_open_v2(srcPath.constData(), &in.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        dberr::raise(dberr::UnrecognizedFormat, src);
    makeDefensive(in.h);
    // The damaged file's table list. When even that cannot be read, nothing of the
    // file can be found: the new file is made from the registry alone (the caller
    // keeps the damaged file).
    QList<std::pair<QString, QString>> tables;
    RawStmt st;
    if (!st.prepare(in.h, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table'"))) {
        report.unreadable = true;
    } else {
        int rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1)));
            if (isInternal(name))
                continue;
            tables.append({name, sql});
        }
        if (rc != SQLITE_DONE && tables.isEmpty())
            report.unreadable = true;
    }
    sqlite3_finalize(st.s);
    st.s = nullptr;

    Database out;
    try {
        out = Engine::instance().createDatabase(dst, password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password,
                                                QStringLiteral("ja-JP"));
        SchemaRegistry::instance().ensure(out, kind);
        sqlite3* h = out.connection()->handle();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Tables the registry knows are made from the registry; any other from its
        // stored text only when that is one CREATE TABLE of that table, else from its
        // column list. Nothing else of the damaged file is run.
        const SchemaRegistry& registry = SchemaRegistry::instance();
        for (const auto& [name, sql] : tables) {
            if (!hasTable(h, name)) {
                if (const std::optional<TableDef> def = registry.definition(kind, name)) {
                    try {
                        out.createTable(*def);
                    } catch (const DbError&) {
                        continue;
                    }
                } else if (!createFromStoredText(h, name, sql) && !createFromColumns(in.h, h, name)) {
                    continue;
                }
            }
            const QStringList have = columnsOf(h, name);
            QStringList common;
            for (const QString& c : columnsOf(in.h, name))
                if (have.contains(c))
                    common << c;
            if (common.isEmpty())
                continue;
            // Rows a new table starts with (a counter row) give way to the damaged
            // file's rows; they stay only when none of those can be read.
            const bool replaceSeeds = !name.startsWith(QLatin1String("_meta_"), Qt::CaseInsensitive);
            if (replaceSeeds) {
                runOne(h, QStringLiteral("SAVEPOINT recover_table"));
                runOne(h, QStringLiteral("DELETE FROM ") + ident(name));
            }
            bool damaged = false;
            const qint64 copied = copyRows(in.h, h, name, common, damaged);
            if (replaceSeeds) {
                if (copied == 0)
                    runOne(h, QStringLiteral("ROLLBACK TO recover_table"));
                runOne(h, QStringLiteral("RELEASE recover_table"));
            }
            report.rows += copied;
            ++report.tables;
            if (damaged)
                ++report.damagedTables;
        }
        out.connection()->schemaChanged();
        if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw DbError(3043, QStringLiteral("復元したデータを書き込めませんでした。"), dst);
        }
        out.close();
    } catch (...) {
        if (out.isSet())
            out.close();
        QFile::remove(dst);
        throw;
    }
    return report;
}

} // namespace ldb
