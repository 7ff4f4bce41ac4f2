#pragma once
// A write that fails inside the database, for tests of what a failed change leaves
// behind: a trigger on table raises ABORT for the rows the condition (SQLite text
// over NEW) selects. The statement that writes such a row fails; earlier writes of
// the same change stay unless the change is rolled back.

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

// event: "INSERT", "UPDATE" or "DELETE" (whose condition reads OLD).
inline void failWritesWhen(const ldb::Database& db, const QString& table, const char* event, const QString& condition) {
    static int count = 0;
    const QString sql = QStringLiteral("CREATE TRIGGER forced_failure_%1 BEFORE %2 ON \"%3\" WHEN %4 "
                                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                            .arg(++count)
                            .arg(QString::fromLatin1(event), table, condition);
    char* error = nullptr;
    const int rc = sqlite3_exec(db.connection()->handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
}

// Removes every failing write set up by failWritesWhen on db's file.
inline void clearForcedFailures(const ldb::Database& db) {
    sqlite3* handle = db.connection()->handle();
    QStringList names;
    sqlite3_exec(
        handle, "SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE 'forced\\_failure\\_%' ESCAPE '\\'",
        [](void* out, int, char** values, char**) {
            static_cast<QStringList*>(out)->append(QString::fromUtf8(values[0]));
            return 0;
        },
        &names, nullptr);
    for (const QString& name : names)
        ASSERT_EQ(sqlite3_exec(handle, ("DROP TRIGGER \"" + name + "\"").toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
}

// A read that fails inside the database: while installed, every statement prepared on db's
// handle that counts (Count(*)) and reads table.column is refused ("not authorized").
// Other statements, the plain reads of the same table included, go on as usual.
inline void failCountingReadsOf(const ldb::Database& db, const QString& table, const QString& column) {
    struct Rule {
        QByteArray table, column;
        bool counting = false;
    };
    static Rule rule;
    rule = {table.toUtf8(), column.toUtf8(), false};
    sqlite3_set_authorizer(
        db.connection()->handle(),
        [](void*, int action, const char* a, const char* b, const char*, const char*) {
            if (action == SQLITE_SELECT)
                rule.counting = false;
            else if (action == SQLITE_FUNCTION && b && sqlite3_stricmp(b, "count") == 0)
                rule.counting = true;
            else if (action == SQLITE_READ && rule.counting && a && b && rule.table == a && rule.column == b)
                return SQLITE_DENY;
            return SQLITE_OK;
        },
        nullptr);
}

inline void clearForcedReadFailures(const ldb::Database& db) {
    sqlite3_set_authorizer(db.connection()->handle(), nullptr, nullptr);
}


// A read that fails inside the database: while one is alive, every statement run on db's
// handle whose SQL text (as prepared, after the translation) contains marker stops at its
// first steps with the database's "interrupted" error; other statements run as usual.
class FailingStatements {
public:
    FailingStatements(const ldb::Database& db, const QString& marker)
        : m_handle(db.connection()->handle()), m_marker(marker.toUtf8()) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &FailingStatements::started, this);
        sqlite3_progress_handler(m_handle, 1, &FailingStatements::step, this);
    }
    ~FailingStatements() {
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    FailingStatements(const FailingStatements&) = delete;
    FailingStatements& operator=(const FailingStatements&) = delete;
    // How many statements were stopped.
    int stopped() const { return m_stopped; }

private:
    static int started(unsigned, void* self, void*, void* sql) {
        auto* me = static_cast<FailingStatements*>(self);
        const QByteArray text(static_cast<const char*>(sql));
        // A trigger's run is reported as a comment: it belongs to the statement before it.
        if (!text.startsWith("--"))
            me->m_failing = text.contains(me->m_marker);
        return 0;
    }
    static int step(void* self) {
        auto* me = static_cast<FailingStatements*>(self);
        if (!me->m_failing)
            return 0;
        me->m_failing = false;
        ++me->m_stopped;
        return 1;
    }

    sqlite3* m_handle;
    QByteArray m_marker;
    bool m_failing = false;
    int m_stopped = 0;
};
