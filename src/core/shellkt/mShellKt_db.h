#pragma once
// Database connections of module mShellKt: the openers, the closers, the data-source
// connectors and the table utilities every operation uses.
//
// Each opener returns a new Database handle onto the workspace's shared handle of
// the file, so a transaction of the default workspace covers it. Passwords come
// from the settings file system\dbconfig.ini (section Database); they are never
// shown or logged.

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"

namespace mShellKt {

void OpenMainDatabase(ldb::Database& db, bool mail = false);
// The file OpenMainDatabase opens.
QString MainDatabasePath(bool mail = false);
void OpenWorkDatabase(ldb::Database& db);
void OpenYouTubeDatabase(ldb::Database& db);
void OpenPellorinDatabase(const QString& path, ldb::Database& db);
void OpenSproutDatabase(const QString& path, ldb::Database& db);

void ConnectDataControl(ldb::DataSource& control);
void ConnectWorkDataControl(ldb::DataSource& control);

// Closes the set recordsets (rs1..rs4) first, then the set databases, clearing each.
void CloseDbObjects(ldb::Database& db1, ldb::Recordset& rs1, ldb::Database& db2, ldb::Recordset& rs2,
                    ldb::Database& db3, ldb::Recordset& rs3, ldb::Database& db4, ldb::Recordset& rs4);

inline void closeAndClear(ldb::Database& d) { if (d.isSet()) { d.close(); d = {}; } }
inline void closeAndClear(ldb::Recordset& r) { if (r.isSet()) { r.close(); r = {}; } }
inline void closeAndClear(ldb::DataSource& d) { d.close(); }

// Closes the given objects from the last to the first, clearing each; unset ones are skipped.
inline void CloseObjects() {}
template <typename First, typename... Rest>
void CloseObjects(First& first, Rest&... rest) {
    CloseObjects(rest...);
    closeAndClear(first);
}

// The number of data sets: matches of prefix + an optional 1-3 digit number in the
// names of the user tables (case-insensitive, not anchored).
short CountNumberedTables(const ldb::Database& db, const QString& prefix);

// Drops tableName and every table whose name contains namePart; failures ignored.
// db may be unset (the main database is then opened and closed here).
void DropTempTables(const QString& tableName, const QString& namePart, ldb::Database& db);

// Whether the portal companion's database exists and has a login account.
bool DispPellorinCtl();

// The database password setting of a key (MainDbPassword, YouTubeDbPassword,
// PellorinDbPassword, SproutDbPassword).
QString DbPassword(const QString& key);

// Creates the folder db\ and the main and mail databases when missing (with the
// main password) and brings them and every store's tables up to the schema registry.
// The mail database gets the per-set tables of every numbered data set the main
// database holds too (送信済みリスト1..n without a gap), a set made since the last
// start included.
void PrepareDatabases(const QStringList& stores = {QString()});

} // namespace mShellKt
