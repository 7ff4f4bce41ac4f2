#include "platform/db/DatabaseRecovery.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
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
    if (!st.prepare(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1")))
        return false;
    const QByteArray u = table.toUtf8();
    sqlite3_bind_text(st.s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_ROW;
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
            if (name.startsWith(QLatin1String("sqlite_")) || name == QLatin1String("_meta_db"))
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
        for (const auto& [name, sql] : tables) {
            if (!hasTable(h, name)) {
                const QByteArray u = sql.toUtf8();
                if (sqlite3_exec(h, u.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    continue;
            }
            const QStringList have = columnsOf(h, name);
            QStringList common;
            for (const QString& c : columnsOf(in.h, name))
                if (have.contains(c))
                    common << c;
            if (common.isEmpty())
                continue;
            bool damaged = false;
            report.rows += copyRows(in.h, h, name, common, damaged);
            ++report.tables;
            if (damaged)
                ++report.damagedTables;
        }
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
