#pragma once
// The master tables the shared lookups read and write: railway lines and stations,
// sub-kinds, specials and features, selection lists, evaluation items, pictures,
// map positions, buildings and their deletion history, the per-store customer,
// schedule and action tables, and the columns of the property tables these
// lookups use. Owners of a table extend its declaration in the registry.

namespace ldb { class SchemaRegistry; }

namespace MasterSchema {

// Declares the tables in the registry (idempotent: a second call adds nothing).
void registerTables(ldb::SchemaRegistry& registry);

} // namespace MasterSchema
