#pragma once
// A data folder of a benchmark signed in as the user "bench": the databases prepared
// in the folder and the main database opened.

#include <QString>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/os/AppEnv.h"

namespace BenchSupport {

inline void openUserFolder(const QString& folder, ldb::Database& db) {
    AppEnv::setAppFolder(folder);
    AppEnv::setUserName(QStringLiteral("bench"));
    mShellKt::PrepareDatabases();
    mShellKt::OpenMainDatabase(db);
}

} // namespace BenchSupport
