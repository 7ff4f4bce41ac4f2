/*
 * Creates a cEvents object with its three switches already set and hands it over; nothing here
 * keeps or deletes it.
 */
#include "core/syslib/SysLib_events.h"

#include "core/input/cEvents.h"

namespace SysLib {

cEvents* NewEvents(bool NonChangeBackColor, bool NonLostFocusEvent, bool ChangeEvent) {
    auto* e = new cEvents;
    e->setNonChangeBackColor(NonChangeBackColor);
    e->setNonLostFocusEvent(NonLostFocusEvent);
    e->setChangeEvent(ChangeEvent);
    return e;
}

} // namespace SysLib
