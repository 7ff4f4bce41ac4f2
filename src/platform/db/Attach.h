#pragma once
// Work that must change two database files at once (the main and the mail database):
// the second file is attached to the first file's handle for that work.
//
//     ldb::attachDatabase(db, mail, "maildb");   // outside a transaction
//     { ldb::Transaction tx(db); ... statements on db name both files' tables ...; tx.commit(); }
//     ldb::detachDatabase(db, "maildb");
//
// While attached, statements, recordsets and the column look-up of db find the other
// file's tables by their plain names (after db's TEMP tables and its own file's), and
// a transaction of db's workspace commits or rolls back both files as one (SQLite's
// rollback journals with a super-journal): both files change, or neither does.

#include <QString>

namespace ldb {

class Database;

// other must be open (its password was checked when it was opened). 3219 inside a
// transaction (SQLite cannot attach there); 3420 when as is not a plain name.
void attachDatabase(Database& db, const Database& other, const QString& as);
// Nothing when nothing is attached under that name; 3219 inside a transaction.
void detachDatabase(Database& db, const QString& as);

} // namespace ldb
