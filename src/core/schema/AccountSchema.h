#pragma once
// The account tables of the main database (VPN管理者マスタ, VPNマスタ,
// VPN共通定義マスタ) and データパスマスタ, declared in the schema registry, and the
// rows a new database starts with.

namespace ldb { class Database; class SchemaRegistry; }

namespace AccountSchema {

// Declares the tables (SystemSchema::registerTables calls it).
void registerTables(ldb::SchemaRegistry& registry);

// The rows a new main database needs: the five authority names (VPNマスタ kind 1) when
// it has none, and the row VPNID 1 of VPN共通定義マスタ when missing. Idempotent.
void ensureSeedRows(ldb::Database& db);

} // namespace AccountSchema
