#pragma once
// The master tables: railway lines and stations, sub-kinds, specials and features,
// selection lists, evaluation items, floor plans, pictures, map positions, the
// deletion history of buildings and the per-store action table.

namespace ldb { class SchemaRegistry; }

namespace MasterSchema {

// Declares the tables in the registry (idempotent: a second call adds nothing).
void registerTables(ldb::SchemaRegistry& registry);

} // namespace MasterSchema
