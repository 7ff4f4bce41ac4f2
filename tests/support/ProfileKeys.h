#pragma once
// One key of a settings file below the test's AppFolder, written and read through
// the system's own profile reader (a relative path such as "system\\HpSet.ini").

#include <QString>

#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

inline void writeProfileKey(const QString& relative, const QString& section, const QString& key,
                            const QString& value) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + relative);
    ini.setSectionName(section);
    ini.setKeyName(key);
    ini.SetString(value);
}

// The key's text, or `missing` when the file, the section or the key is not there.
inline QString readProfileKey(const QString& relative, const QString& section, const QString& key,
                              const QString& missing) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + relative);
    ini.setSectionName(section);
    ini.setKeyName(key);
    ini.setDefault(missing);
    return ini.GetString();
}
