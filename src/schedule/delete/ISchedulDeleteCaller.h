#pragma once
// What the bulk schedule deletion (fSchedulDelSet) needs of the window that opened it,
// the data maintenance window fDBDel: the call when the deletion window unloads
// (the caller enables itself again there) and the caller's data control on the main
// database, closed before the dated copy of the main database and reconnected after it.

namespace ldb {
class DataSource;
}

class ISchedulDeleteCaller {
public:
    virtual ~ISchedulDeleteCaller() = default;
    virtual void SchdeulDelForm_Return() = 0;
    // Data1 of the caller; nullptr when it has none.
    virtual ldb::DataSource* MaintenanceData() = 0;
};
