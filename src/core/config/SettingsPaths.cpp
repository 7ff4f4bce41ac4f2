#include "core/config/SettingsPaths.h"

#include "core/accounts/IStoreContext.h"
#include "platform/os/AppEnv.h"

namespace SettingsPaths {

QString systemFile(const QString& name) { return AppFolder() + QStringLiteral("system\\") + name; }

QString sysCfgFile(const QString& selectNumber) {
    return systemFile(QStringLiteral("SysCfg") + selectNumber + QStringLiteral(".ini"));
}

QString sysDatFile(const QString& selectNumber) {
    return systemFile(QStringLiteral("SysDat") + selectNumber + QStringLiteral(".ini"));
}

QString sysCfgFile() { return sysCfgFile(StoreContext().SelectNumber()); }
QString sysDatFile() { return sysDatFile(StoreContext().SelectNumber()); }

QString userFile(const QString& suffix) { return systemFile(WindowsUserName() + suffix); }

} // namespace SettingsPaths
