#pragma once
// The master tables: railway lines and stations, sub-kinds, specials and features,
// selection lists, evaluation items, floor plans, pictures, map positions, the
// deletion history of buildings and the per-store action table.

#include <QList>
#include <QStringList>

namespace ldb { class Database; class SchemaRegistry; }

namespace MasterSchema {

// Declares the tables in the registry (idempotent: a second call adds nothing).
void registerTables(ldb::SchemaRegistry& registry);

// The sub-kind names a new database starts with, 種目マスタ ID 0 to 3: the two
// residential sub-kinds, then the two business ones.
QStringList subKindNames();
// A selection list of the base ランクマスタ a new database starts with.
struct SeedList {
    int list;
    QStringList names;
};
QList<SeedList> seedLists();

// The start-up gives the main database, new or made before, what it lacks of these:
// each 種目マスタ row ID 0 to 3 that is missing, and each of these selection lists
// that has no row at all (a list the office has filled keeps its rows). Idempotent.
void ensureSeedRows(ldb::Database& db);

} // namespace MasterSchema
