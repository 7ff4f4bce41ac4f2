#pragma once
// SQLite's own check of the file behind a database handle: "ok" when it is sound.
#include <QString>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

inline QString integrityOf(const ldb::Database& db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db.connection()->handle(), "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK)
        return QStringLiteral("(not checked)");
    const QString result = sqlite3_step(s) == SQLITE_ROW
                               ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
                               : QStringLiteral("(no answer)");
    sqlite3_finalize(s);
    return result;
}
