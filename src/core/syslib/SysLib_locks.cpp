/*
 * Keeps edit locks as keys of one INI file; no lock state is held in memory. A guarded window
 * calls TakeProtectLock before it opens and ReleaseProtectLock when it is done, but only after a
 * take that returned true, because the release deletes the key without looking at its holder.
 */
#include "core/syslib/SysLib_locks.h"

#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"

namespace SysLib {

namespace {

const QString kSection = QStringLiteral("protect");

QString lockFile() { return SettingsPaths::systemFile(QStringLiteral("protect")); }

// The default is empty, so a missing key reads the same as a lock nobody holds.
cPrivateProfile lockProfile(const QString& lockName) {
    cPrivateProfile ini;
    ini.setFileName(lockFile());
    ini.setSectionName(kSection);
    ini.setKeyName(lockName);
    ini.setDefault(QString());
    return ini;
}

} // namespace

// Only a look at the present holder. To take a lock use ClaimProtectLock, since another user could
// write the key between this look and a later write.
bool IsProtectLocked(const QString& lockName, const QString& userName) {
    const QString holder = lockProfile(lockName).GetString();
    return !holder.isEmpty() && holder != userName;
}

bool SetProtectLock(const QString& lockName, const QString& userName) {
    // A key that already says so is not written again.
    return IniFile::writeKeys(AppEnv::nativePath(lockFile()), kSection,
                              {{lockName, userName.isEmpty() ? std::nullopt : std::optional<QString>(userName)}});
}

bool ClaimProtectLock(const QString& lockName, const QString& userName) {
    return IniFile::claimKey(AppEnv::nativePath(lockFile()), kSection, lockName, userName) == IniFile::Claim::Taken;
}

bool TakeProtectLock(const QString& lockName, const QString& title) {
    if (!ClaimProtectLock(lockName, WindowsUserName())) {
        MsgBox::show(QStringLiteral("現在、他のユーザーが編集しているため開けません。\n"
                                    "しばらく時間をおいてから再度、開いてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, title);
        return false;
    }
    return true;
}

void ReleaseProtectLock(const QString& lockName, const QString& title) {
    try {
        // A refused write comes back as false and is turned into an AppError here, which is caught
        // below and shown, so it does not reach the code closing the window.
        IniFile::requireWritten(SetProtectLock(lockName, QString()), QStringLiteral("SysLib.ReleaseProtectLock"));
    } catch (const AppError& e) {
        showError(e, {.title = title, .procedure = QStringLiteral("SysLib.ReleaseProtectLock")});
    }
}

} // namespace SysLib
