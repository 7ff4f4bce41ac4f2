/*
 * Binds each replaceable call to the program's own settings, password, lock, dialog and map
 * modules through small lambdas. One set, built on first use, is handed out by reference, so a
 * member replaced through it takes effect for every later call made through the set. The lambdas
 * read paths and settings when they are called, not when they are bound.
 */
#include "shell/mainmenu/MainMenuLinks.h"

#include <QCoreApplication>

#include "core/accounts/AccountManagement.h"
#include "core/accounts/AccountTables.h"
#include "core/config/ConfigSetting.h"
#include "core/config/KtFile.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/syslib/SysLib_locks.h"
#include "core/accounts/cPassWord.h"
#include "shell/startup/dAboutBox.h"
#include "shell/startup/dExitBox.h"
#include "core/config/MapSetting.h"
#include "shell/mainmenu/fMainMnu.h"
#include "map/mPAtlasOcxHelper.h"
#include "core/accounts/dSVPassInp.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

MainMenuLinks defaults() {
    MainMenuLinks l;
    // The file path is asked for on each call, so the text follows the path in force at that
    // moment.
    l.SysCfgText = [](const QString& section, const QString& key) {
        cPrivateProfile ini;
        ini.setFileName(SettingsPaths::sysCfgFile());
        ini.setSectionName(section);
        ini.setKeyName(key);
        ini.setDefault(QString());
        return ini.GetString().trimmed();
    };
    l.OutlookMode = [] { return int(ConfigSetting.OutlookMode); };
    l.setOutlookMode = [](int mode) { ConfigSetting.OutlookMode = std::int16_t(mode); };
    // The three loads share one try block: a VbError in the first skips the other two, is shown
    // here and does not reach the caller.
    l.ReloadDataSetSettings = [] {
        try {
            SysFile::LoadConfig();
            SysFile::LoadHomepage();
            KtFile::ReadWindowUnit(SettingsPaths::sysDatFile());
        } catch (const VbError& e) {
            SettingsFile::showError(e);
        }
    };
    l.WriteWindowPos = [](const QString& path, int x, int y) {
        // Clamping comes before the narrowing to 16 bits: 40000 is stored as 32767, where a bare
        // cast would wrap it to -25536. The position goes into ConfigSetting first because the
        // write call is given only the path.
        ConfigSetting.WinX = std::int16_t(qBound(-32768, x, 32767));
        ConfigSetting.WinY = std::int16_t(qBound(-32768, y, 32767));
        KtFile::WriteWindowPos(path);
    };
    l.ReadWindowPos = [](int& x, int& y) {
        x = ConfigSetting.WinX;
        y = ConfigSetting.WinY;
    };
    l.WriteWindowStates = [](const QString& path) { KtFile::WriteWindowStates(path); };
    l.ClaimProtectLock = [](const QString& lock, const QString& user) { return SysLib::ClaimProtectLock(lock, user); };
    l.ReleaseProtectLock = [](const QString& lock, const QString& title) { SysLib::ReleaseProtectLock(lock, title); };

    l.PasswordShowInput = [](int kind) { return PassWord().ShowInput(kind); };
    l.PasswordShowSetup = [](int mode) {
        PassWord().setMode(mode);
        PassWord().ShowSetup();
    };
    // With no administrator password yet (a new installation) one is set first.
    l.AdminPasswordDialog = [] { return AccountManagement::ConfirmAdminPassword(); };
    l.ShowExitBox = [](QWidget* owner, const QString& caption) { return dExitBox::ShowBox(owner, caption); };
    l.ShowMessageWindow = [](const QString& message, const QString& title, int icon) {
        dAboutBox::ShowWindow(message, title, icon);
    };
    l.CloseMessageWindow = [] { dAboutBox::CloseWindow(); };
    // The chosen map product's control files; on Yes the registration tool runs and the
    // program ends.
    l.CheckMapControls = [](QWidget* menu) {
        // The callback keeps the plain menu pointer, so the menu must still exist when it runs. An
        // fMainMnu ends through its own Unload, another widget is just closed, and null does
        // nothing.
        mPAtlasOcxHelper::CheckPAMapOCX(menu, MapSetting.Area, 0, 0, false, [menu] {
            if (auto* m = qobject_cast<fMainMnu*>(menu))
                m->Unload();
            else if (menu)
                menu->close();
        });
    };
    // exit only tells the event loop to leave; it returns, and the caller's remaining statements
    // still run.
    l.EndProgram = [] { QCoreApplication::exit(0); };
    return l;
}

} // namespace

MainMenuLinks& mainMenuLinks() {
    static MainMenuLinks links = defaults();
    return links;
}

// Assigns into the existing object, so references already held stay valid while all replaced
// members are lost.
void resetMainMenuLinks() { mainMenuLinks() = defaults(); }
