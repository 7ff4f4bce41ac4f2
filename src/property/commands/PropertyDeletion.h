#pragma once
// The database part of deleting one property, shared by the register's delete command
// and the maintenance window's bulk delete. It runs inside the caller's transaction and
// touches no file: the caller deletes the image files after its commit.

#include <QtGlobal>

namespace ldb {
class Database;
class Recordset;
} // namespace ldb

namespace PropertyDeletion {

// The property row rs (open on T_取扱物件 or T_不要物件) with what hangs on it. all: also the
// class history, coordinates, price history, partner downloads, both deletion histories
// and the image rows; the fee rows of its class and the row itself always. Errors reach
// the caller.
void DeleteRow(ldb::Database& db, ldb::Recordset& rs, bool all);

struct Outcome {
    bool found = false;   // the property had a row in the table of its class
    qint32 touNo = 0;     // the building it was taken out of (0: none)
};

// Property no of class cls (0 通常: T_取扱物件, else T_不要物件): DeleteRow with all, then
// takes it out of its building and marks the building changed. A missing row deletes
// nothing. Errors reach the caller, who rolls the transaction back.
Outcome DeleteRecord(ldb::Database& db, qint32 no, int cls);

} // namespace PropertyDeletion
