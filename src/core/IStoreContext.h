#pragma once
// The store context: which customer data set is selected. One object for the whole
// run, reached through StoreContext(). (The selection of data sets, the login user
// and the rights checks join it with the accounts.)

#include <QString>

class IStoreContext {
public:
    virtual ~IStoreContext() = default;
    // The selected data set's number: empty for the base set, else "1", "2" ...
    // It is appended to per-set table and settings file names.
    virtual QString SelectNumber() const = 0;
    // Accepts the empty text or one to three digits; anything else throws VbError 5
    // and changes nothing.
    virtual void setSelectNumber(const QString& number) = 0;
};

// The one store context of the program.
IStoreContext& StoreContext();
