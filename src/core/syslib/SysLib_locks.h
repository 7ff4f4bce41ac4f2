#pragma once
// Edit locks of the settings windows several users must not edit at once. The locks
// live in AppFolder() + "system\protect", section "protect", one key per lock name
// ("Environment", "Management") holding the user who took it. A take looks at the
// holder and writes the key under the file's lock, so two users taking one lock at once
// cannot both get it; a lock whose key the file refuses is not taken. There is no
// time-out.

#include <QString>

namespace SysLib {

// True when the lock's key holds a non-empty name that differs (exactly,
// case-sensitively) from userName. A user is never locked out by his own lock.
bool IsProtectLocked(const QString& lockName, const QString& userName);
// A non-empty userName writes the key (taking the lock, or taking it over); an empty
// one gives it back (deletes the key). False when the file refuses the write.
bool SetProtectLock(const QString& lockName, const QString& userName);
// Takes the lock for userName unless another user holds it: true when he holds it now,
// false when another user does or the file refuses the key.
bool ClaimProtectLock(const QString& lockName, const QString& userName);

// The opener's first two steps for a guarded window: takes the lock for
// WindowsUserName() (ClaimProtectLock); when another user holds it, or the file refuses
// it, shows the error box (title as given) and returns false without touching the lock.
bool TakeProtectLock(const QString& lockName, const QString& title);
// Gives the lock back; a file that refuses it (the lock would keep the others out) is
// shown as error 75 under the title.
void ReleaseProtectLock(const QString& lockName, const QString& title);

} // namespace SysLib
