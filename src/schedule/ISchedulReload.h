#pragma once
// What the schedule editor asks of the windows that list schedules (the schedule
// window, the resident task window, the customer register): reload their lists
// after an entry was saved or its done state changed. Found with dynamic_cast.

class QWidget;

class ISchedulReload {
public:
    virtual ~ISchedulReload() = default;
    virtual void ReloadSchedul() = 0;
};

namespace SchedulReload {

// Calls ReloadSchedul of the window when it offers one (the interface, or the
// customer register's own member); errors are ignored. False when the window is
// null or offers none.
bool Call(QWidget* window);

} // namespace SchedulReload
