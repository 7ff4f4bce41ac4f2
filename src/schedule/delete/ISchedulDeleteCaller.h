#pragma once
// What the bulk schedule deletion (fSchedulDelSet) needs of the window that opened it,
// the data maintenance window fDBDel: the call when the deletion window unloads
// (the caller enables itself again there) and the caller's data control on the main
// database, closed before the dated copy of the main database and reconnected after it.

#include <QDate>
#include <QObject>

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

// The date the deletion windows offer: a year before today (the 28th where that day
// does not exist in that year).
inline QDate DeletionPresetDate(const QDate& today) {
    const QDate back(today.year() - 1, today.month(), today.day());
    return back.isValid() ? back : QDate(today.year() - 1, today.month(), 28);
}

// Tells the window that opened a deletion window, when it is a caller, that the deletion
// window has unloaded; a failure there stays with the caller.
inline void NotifyDeletionReturn(QObject* caller) {
    if (auto* c = dynamic_cast<ISchedulDeleteCaller*>(caller)) {
        try {
            c->SchdeulDelForm_Return();
        } catch (...) {
        }
    }
}
