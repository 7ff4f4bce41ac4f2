#pragma once
// System path texts of the settings files under AppFolder() + "system\".
// Per-data-set files carry the set number (IStoreContext::SelectNumber) before
// ".ini"; the base set's number is empty, so it uses the base files themselves.

#include <QString>

namespace SettingsPaths {

// AppFolder() + "system\" + name.
QString systemFile(const QString& name);
// system\SysCfg<n>.ini / system\SysDat<n>.ini of the given set number.
QString sysCfgFile(const QString& selectNumber);
QString sysDatFile(const QString& selectNumber);
// The same for the selected data set (StoreContext().SelectNumber()).
QString sysCfgFile();
QString sysDatFile();
// system\<user> + suffix for the running user ("WinDat.ini", "SysEnv.ini").
QString userFile(const QString& suffix);

} // namespace SettingsPaths
