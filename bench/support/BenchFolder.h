#pragma once
// The data folder of a benchmark: a temporary one of its own with the system tables
// registered and the databases prepared, or a given one signed in as the user "bench"
// with the main database opened.

#include <QString>
#include <QTemporaryDir>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"

namespace BenchSupport {

// A benchmark's fixture derives from it and fills the databases in its own constructor.
struct DataFolder {
    QTemporaryDir dir;
    DataFolder() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
    }
};

// Rent wishes 1..count of a customer in 顧客希望管理: rooms to let in 港区, the lower rent by
// the customer and the upper one by the wish.
inline void addRentWishes(ldb::Database& db, int customer, int count) {
    for (int w = 1; w <= count; ++w)
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min,賃料max,住所) "
                                  "VALUES (?,?,0,?,?,'港区')"),
                   {customer, w, 50000 + 1000 * (customer % 50), 90000 + 1000 * w});
}

inline void openUserFolder(const QString& folder, ldb::Database& db) {
    AppEnv::setAppFolder(folder);
    AppEnv::setUserName(QStringLiteral("bench"));
    mShellKt::PrepareDatabases();
    mShellKt::OpenMainDatabase(db);
}

} // namespace BenchSupport
