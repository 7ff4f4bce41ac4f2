#pragma once
// A write that fails inside the database, for tests of what a failed change leaves
// behind: a trigger on table raises ABORT for the rows the condition (SQLite text
// over NEW) selects. The statement that writes such a row fails; earlier writes of
// the same change stay unless the change is rolled back.

#include <sqlite3.h>

#include <QString>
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
