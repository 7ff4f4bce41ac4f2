// The per-user settings files: system\<user>SysEnv.ini and system\<user>WinDat.ini.
#include "shell/startup/fOpening.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include "core/config/KtFile.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace {

QString sysPath(const QString& name) { return AppFolder() + QStringLiteral("system\\") + name; }

// The keys the per-user file takes over from the shared file.
const QList<std::pair<QString, QStringList>>& takenOver() {
    static const QList<std::pair<QString, QStringList>> keys = {
        {QStringLiteral("Mailer"), {QStringLiteral("OutlookMode")}},
        {QStringLiteral("MAP"),
         {QStringLiteral("地域"), QStringLiteral("エリア"), QStringLiteral("スケール"), QStringLiteral("色"),
          QStringLiteral("緯度"), QStringLiteral("経度")}},
        {QStringLiteral("MAP_W2"),
         {QStringLiteral("MapPath"), QStringLiteral("GeoAddress"), QStringLiteral("GeoPinpoint"),
          QStringLiteral("GeoNormalize"), QStringLiteral("MapCachPath"), QStringLiteral("MapCashSize")}},
    };
    return keys;
}

} // namespace

void fOpening::PreparePerUserIni() {
    CreatePerUserSysEnv(sysPath(QStringLiteral("SysEnv.ini")), sysPath(WindowsUserName() + QStringLiteral("SysEnv.ini")));
    // The window placement file is seeded from the shared one when the user has none
    // (the copy is complete when it returns).
    KtFile::SeedUserWindowFile();
}

void fOpening::CreatePerUserSysEnv(const QString& sharedFile, const QString& userFile) {
    const QString shared = AppEnv::nativePath(sharedFile);
    const QString user = AppEnv::nativePath(userFile);
    if (!QFile::exists(shared)) {
        // Migration: the mailer mode from SysCfg.ini and the map sections from SysInf.ini.
        const QString cfg = AppEnv::appPath(QStringLiteral("system\\SysCfg.ini"));
        const QString inf = AppEnv::appPath(QStringLiteral("system\\SysInf.ini"));
        const int mode = IniFile::readInt(cfg, u"Option", u"OutlookMode", 0);
        if (QFile::exists(cfg))
            IniFile::deleteKey(cfg, u"Option", u"OutlookMode");
        IniFile::writeString(shared, u"Mailer", u"OutlookMode", QString::number(mode));
        try {
            KtFile::ReadMapSettings(inf);
        } catch (...) {
        }
        if (QFile::exists(inf)) {
            IniFile::deleteSection(inf, u"MAP");
            IniFile::deleteSection(inf, u"MAP_W2");
        }
        KtFile::WriteMapSettings(shared);
        IniFile::writeString(shared, u"INFORMATION", u"Version", QStringLiteral("V6"));
        WaitForFile(shared);
    }
    if (!QFile::exists(shared))
        return;
    // Every key taken over that the per-user file lacks is seeded from the shared file,
    // also when the file already exists (an earlier start may have written only
    // [Option] AutoUpdate into it).
    for (const auto& [section, keys] : takenOver()) {
        for (const QString& key : keys) {
            if (IniFile::value(user, section, key).has_value())
                continue;
            const std::optional<QString> v = IniFile::value(shared, section, key);
            if (v.has_value())
                IniFile::writeString(user, section, key, *v);
            else if (section == QLatin1String("Mailer"))
                IniFile::writeString(user, section, key, QStringLiteral("0"));
        }
    }
    if (!IniFile::value(user, u"INFORMATION", u"Version").has_value())
        IniFile::writeString(user, u"INFORMATION", u"Version", QStringLiteral("V6"));
}

bool fOpening::WaitForFile(const QString& path, int ms) {
    const QString native = AppEnv::nativePath(path);
    QElapsedTimer t;
    t.start();
    bool found = false;
    mShellKt::WaitUntil([&] { return (found = QFile::exists(native)) || t.elapsed() > ms; });
    return found;
}
