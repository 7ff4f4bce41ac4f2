#pragma once
// Edit locks of the settings windows several users must not edit at once. The locks
// live in AppFolder() + "system\protect", section "protect", one key per lock name
// ("Environment", "Management") holding the user who took it. Advisory only: there
// is no atomic test-and-set and no time-out.

#include <QString>

namespace SysLib {

// True when the lock's key holds a non-empty name that differs (exactly,
// case-sensitively) from userName. A user is never locked out by his own lock.
bool IsProtectLocked(const QString& lockName, const QString& userName);
// A non-empty userName takes the lock (writes the key); an empty one gives it back
// (deletes the key).
void SetProtectLock(const QString& lockName, const QString& userName);

// The opener's first two steps for a guarded window: when another user holds the
// lock, shows the error box (title as given) and returns false without touching the
// lock; otherwise takes the lock for WindowsUserName() and returns true.
bool TakeProtectLock(const QString& lockName, const QString& title);

} // namespace SysLib
