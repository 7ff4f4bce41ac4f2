#pragma once
// What the REINS import window (fReinsGet) asks of the window that opened it, the
// property register: when the import window closes, the register's list is searched
// again with the query text of its own builder, and the property it showed is read
// again into its detail controls. The import window holds the register as a QPointer
// and finds this interface on it by dynamic_cast.

#include <QString>

namespace ldb {
class Database;
class Recordset;
} // namespace ldb

class IReinsGetOwner {
public:
    virtual ~IReinsGetOwner() = default;

    // Lists the properties of the query text in the register's list (force: even when
    // the text is the one already listed).
    virtual void DBQuery_Search(const QString& sql, bool force) = 0;
    // Copies the current row of rs (a row of the base query "lst0" or "lst1") into the
    // register's detail controls. True when an error interrupted the load.
    virtual bool Database_Read(ldb::Database& db, ldb::Recordset& rs) = 0;
};
