/*
 * Gives a test one object that is both the database to run SQL on and the schema the translator
 * asks about. table() creates the SQLite table and records the same columns for hasTable() and
 * columns(), so the two views agree; a table made through exec() alone stays unknown to the
 * look-up. rows() is the base of value() and errorOf(), and SQLite failures travel between them as
 * std::runtime_error.
 */
#pragma once
// An in-memory SQLite database with the system's functions registered, and a
// tiny schema look-up over the tables the test declares.

#include "platform/db/JetSql.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>
#include <stdexcept>

class SqlFixture : public ldb::SchemaLookup {
public:
    SqlFixture() {
        sqlite3_open(":memory:", &m_db);
        // Registration belongs to the connection and has to come before table(), whose text
        // columns name the JETTEXT collation.
        ldb::registerJetFunctions(m_db);
    }
    // sqlite3_close refuses while statements are still open, so a statement prepared through db()
    // must be finalized before the fixture goes.
    ~SqlFixture() override { sqlite3_close(m_db); }
    // A copy would close the same connection a second time.
    SqlFixture(const SqlFixture&) = delete;
    SqlFixture& operator=(const SqlFixture&) = delete;

    sqlite3* db() const { return m_db; }

    // Declares a table: "name", {{"col", FieldType, size}, ...}; Text/Memo columns get JETTEXT.
    void table(const QString& name, const QList<ldb::ColumnInfo>& cols) {
        QString ddl = QStringLiteral("CREATE TABLE \"%1\" (").arg(name);
        for (int i = 0; i < cols.size(); ++i) {
            const auto& c = cols[i];
            if (i)
                ddl += u',';
            ddl += u'"' + c.name + u'"';
            switch (c.type) {
            case ldb::FieldType::Text:
            case ldb::FieldType::Memo: ddl += QStringLiteral(" TEXT COLLATE JETTEXT"); break;
            case ldb::FieldType::Date: ddl += QStringLiteral(" DATETIME"); break;
            case ldb::FieldType::Double:
            case ldb::FieldType::Single:
            case ldb::FieldType::Currency: ddl += QStringLiteral(" REAL"); break;
            // Booleans land here too and are stored as integers, True being -1. INTEGER PRIMARY
            // KEY can stand once per table, so at most one column may be autoIncrement.
            default: ddl += c.autoIncrement ? QStringLiteral(" INTEGER PRIMARY KEY") : QStringLiteral(" INTEGER"); break;
            }
        }
        ddl += u')';
        exec(ddl);
        // Recorded after exec(), so a table that SQLite refused is not reported as existing. The
        // lower-case key makes look-ups ignore case.
        m_tables.insert(name.toLower(), cols);
    }

    void exec(const QString& sql) {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = std::string(err ? err : "?") + " in: " + sql.toStdString();
            sqlite3_free(err);
            throw std::runtime_error(msg);
        }
    }

    // Runs SQLite text; each row joined by '|', Null as "<null>".
    QStringList rows(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        // Prepares the first statement of the text only. On failure st stays null, so there is
        // nothing to finalize before the throw.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql.toStdString());
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Null is told apart first, because its text pointer is null and would otherwise
                // read like an empty string.
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    cells << QStringLiteral("<null>");
                else
                    cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            out << cells.join(u'|');
        }
        // The message is copied before finalize, and the throw waits until after it, so a failing
        // statement does not stay open.
        const std::string err = sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(err);
        return out;
    }

    // One value of a one-row query.
    QString value(const QString& sql) {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QStringLiteral("<none>") : r.front();
    }

    // The error message a statement fails with (empty when it succeeds).
    QString errorOf(const QString& sql) {
        try {
            rows(sql);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    bool hasTable(QStringView t) const override { return m_tables.contains(t.toString().toLower()); }
    QList<ldb::ColumnInfo> columns(QStringView t) const override { return m_tables.value(t.toString().toLower()); }

private:
    sqlite3* m_db = nullptr;
    QHash<QString, QList<ldb::ColumnInfo>> m_tables;
};
