#include "schedule/ISchedulReload.h"

#include <exception>

#include "schedule/IScheduleLinks.h"

namespace SchedulReload {

bool Call(QWidget* window) {
    if (window == nullptr)
        return false;
    try {
        if (auto* target = dynamic_cast<ISchedulReload*>(window)) {
            target->ReloadSchedul();
            return true;
        }
        // The customer register reloads through its own member.
        if (IScheduleLinks* links = IScheduleLinks::instance())
            return links->reloadCustomerSchedul(window);
    } catch (const std::exception&) {
        // A caller's reload failing must not stop the editor closing.
    }
    return false;
}

} // namespace SchedulReload
