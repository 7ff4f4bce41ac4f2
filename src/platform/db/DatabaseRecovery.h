#pragma once
// Recovery of a damaged database file: a new file is made from the schema registry
// (with the given password) and every row that can still be read from the damaged
// file is copied into it, table by table. Tables the registry knows (per-store ones
// too) are made from the registry. Any other table is made from its stored text
// only when that text is one CREATE TABLE statement of that table and nothing else,
// otherwise from its column list; no other text of the damaged file is ever run.
// Rows a new table starts with (a counter row) give way to the damaged file's rows.

#include <QString>

namespace ldb {

struct RecoveryReport {
    int tables = 0;       // tables whose rows were copied
    qint64 rows = 0;      // rows copied
    int damagedTables = 0; // tables where reading stopped at damage
    bool unreadable = false; // not even the table list could be read: the new file is empty
};

// Writes the recovered copy of src into the new file dst (which must not exist).
// kind is the schema registry's database kind. When not even src's table list can be
// read, dst holds the registry's tables without rows (report.unreadable). Raises
// DbError when src cannot be opened at all or dst cannot be written; dst is then removed.
RecoveryReport recoverDatabase(const QString& src, const QString& dst, const QString& password, const QString& kind);

} // namespace ldb
