#pragma once
// The receive lock of module mMail: keeps two automatic receivers of one user apart,
// also across processes (a NamedMutex; a lock left by a process that died is taken
// over).

#include <QString>

#include <memory>

#include "platform/os/NamedMutex.h"

namespace mMail {

using ReceiveLockHandle = std::unique_ptr<NamedMutex>;

// The lock's name for the resident receiver of a user: "mail_protect_C_" + the login
// name in lower case.
QString ReceiveLockName(const QString& loginName);

// True with the lock in handle; false (handle left empty) when another holder has it.
bool TryLockDuplicateMailProtect(ReceiveLockHandle& handle, const QString& name);
// Releases a held lock and empties the handle; an empty handle does nothing.
void UnlockDuplicateMailProtect(ReceiveLockHandle& handle);

} // namespace mMail
