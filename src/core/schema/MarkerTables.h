#pragma once
// Marker tables of the one-time data fixes: a fix that has run leaves a table of its
// name in the main database (one text column Number, never a row). A new main
// database is created with every marker, so none of the fixes runs there.

#include <QString>
#include <QStringList>

namespace ldb { class Database; }

namespace MarkerTables {

inline const QString kMarkerContactStatus = QStringLiteral("接客処理済");
inline const QString kMarkerAddressQuery = QStringLiteral("FixAddressQuery");
inline const QString kMarkerTouFix = QStringLiteral("TouFixData");
inline const QString kMarkerPellorinCopy = QStringLiteral("PellorinFixCopy");

// The names of every marker table.
QStringList markerTables();
// Creates the marker tables db lacks (for a newly created main database).
void CreateMarkerTables(ldb::Database& db);
// Appends the marker table name (3010 when a table of that name exists).
void CreateMarker(ldb::Database& db, const QString& name);
// Whether db has a non-system table of that name, letter case ignored.
bool TableExists(const ldb::Database& db, const QString& name);

} // namespace MarkerTables
