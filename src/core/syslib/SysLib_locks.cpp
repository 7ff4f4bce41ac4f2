#include "core/syslib/SysLib_locks.h"

#include "core/config/SettingsPaths.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

namespace SysLib {

namespace {

cPrivateProfile lockProfile(const QString& lockName) {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::systemFile(QStringLiteral("protect")));
    ini.setSectionName(QStringLiteral("protect"));
    ini.setKeyName(lockName);
    ini.setDefault(QString());
    return ini;
}

} // namespace

bool IsProtectLocked(const QString& lockName, const QString& userName) {
    const QString holder = lockProfile(lockName).GetString();
    return !holder.isEmpty() && holder != userName;
}

void SetProtectLock(const QString& lockName, const QString& userName) {
    const cPrivateProfile ini = lockProfile(lockName);
    if (userName.isEmpty())
        ini.DeleteKeyName();
    else
        ini.SetString(userName);
}

bool TakeProtectLock(const QString& lockName, const QString& title) {
    if (IsProtectLocked(lockName, WindowsUserName())) {
        MsgBox::show(QStringLiteral("現在、他のユーザーが編集しているため開けません。\n"
                                    "しばらく時間をおいてから再度、開いてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, title);
        return false;
    }
    SetProtectLock(lockName, WindowsUserName());
    return true;
}

} // namespace SysLib
