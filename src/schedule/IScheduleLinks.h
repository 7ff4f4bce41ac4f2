#pragma once
// What the schedule editor asks of the windows of the features above schedule: the
// property register of one property, the customer register of one customer and its
// schedule list, the main customer register on one customer. The program installs its one instance at start; tests install a
// double. Without an instance nothing opens and no customer register reloads.

#include <QString>

class QWidget;

class IScheduleLinks {
public:
    virtual ~IScheduleLinks() = default;

    // Opens a property with owner as its owner (the property register's ShowSingle);
    // the window, or nullptr when it did not stay open.
    virtual QWidget* openProperty(qint32 bukkenNo, bool readOnly, QWidget* owner) = 0;
    // Opens the customer register of the customer (its instance mode), captioned caption.
    virtual void openCustomer(const QString& custNo, const QString& caption) = 0;
    // Reloads the schedule list of window when it is a customer register; false otherwise.
    virtual bool reloadCustomerSchedul(QWidget* window) = 0;
    // Loads the customer into the visible main customer register (not one opened for a
    // single customer), its list positioned on the customer and the register in editing
    // mode; false when no such register is open.
    virtual bool loadIntoMainRegister(const QString& custNo) = 0;

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IScheduleLinks* instance();
    static void setInstance(IScheduleLinks* links);
};
