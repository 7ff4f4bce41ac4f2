/*
 * Looks up two file names in settings files, each with a built-in name to fall back on. Neither
 * function checks that the named file exists.
 */
#include "core/syslib/SysLib_settings.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/os/mShlwVB.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

namespace SysLib {

QString GetLogoPath(bool withAppFolder) {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysCfgFile(QString()));
    ini.setSectionName(QStringLiteral("Printer"));
    ini.setKeyName(QStringLiteral("Logo"));
    ini.setDefault(QString());
    // Only the file-name part counts: a hand-edited "..\x.bmp" stays in the icon folder.
    QString name = mShlwVB::StripPath(ini.GetString());
    // Tested after the path is stripped; with the empty default above, a missing key and an empty
    // value both end at the standard name.
    if (name.isEmpty())
        name = QStringLiteral("Logo.bmp");
    const QString relative = ImageObject().ICONSourcePath() + name;
    return withAppFolder ? AppFolder() + relative : relative;
}

QString GetFaxTemplate(int kind) {
    // The two tables run in parallel, indexed by kind: kind 1 reads the key "Kyaku" and falls back
    // to "Fax_K.dot". A new kind needs an entry in both and a wider range check below.
    static const char* const keys[8] = {"Moto", "Kyaku", "Kokyaku", "Syoudan", "Seiyaku", "Heyadome", "Kakaku", "Owner"};
    static const char* const defaults[8] = {"Fax_M.dot", "Fax_K.dot", "Fax_C.dot", "Fax_C.dot",
                                            "Fax_C.dot", "Fax_C.dot", "Fax_C.dot", "Fax_O.dot"};
    if (kind < 0 || kind > 7)
        return QString();
    return SettingsFile(SettingsPaths::sysDatFile())
        .readText(QStringLiteral("YousiNini"), QLatin1String(keys[kind]), QLatin1String(defaults[kind]));
}

} // namespace SysLib
