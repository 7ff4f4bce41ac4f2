#include "core/MainMenuLinks.h"

#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

#include <optional>

namespace {

// Stand-ins used while the store context and the settings module are not linked in:
// the base data set, a user without an account row (level 4), no start-up password.
QString& selectedSet() {
    static QString number;
    return number;
}

// The mailer mode as last stored by the program; read from the user's SysEnv.ini
// until then.
std::optional<int>& storedOutlookMode() {
    static std::optional<int> mode;
    return mode;
}

int outlookMode() {
    if (storedOutlookMode())
        return *storedOutlookMode();
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    ini.setSectionName(QStringLiteral("Mailer"));
    ini.setKeyName(QStringLiteral("OutlookMode"));
    ini.setDefault(0);
    return int(ini.GetInteger());
}

cPrivateProfile profile(const QString& file, const QString& section, const QString& key) {
    cPrivateProfile ini;
    ini.setFileName(file);
    ini.setSectionName(section);
    ini.setKeyName(key);
    return ini;
}

QString sysDatFile() { return AppFolder() + QStringLiteral("system\\SysDat") + selectedSet() + QStringLiteral(".ini"); }

MainMenuLinks defaults() {
    MainMenuLinks l;
    l.SelectNumber = [] { return selectedSet(); };
    l.setSelectNumber = [](const QString& n) { selectedSet() = n; };
    l.VPNReadAdminLevel = [] { return 4; };
    l.CheckFormAccessAuthority = [] { return false; };
    l.VPNReadUserNameGet = [] { return QStringLiteral("使用者未設定"); };
    l.VPNAdminNameGet = [] { return QStringLiteral("権限未設定"); };
    l.SelectCustDataNumber = [](int, bool& kept) { kept = true; };
    l.AddCaptionInfo = [](const QString& caption) { return caption; };
    l.SysCfgText = [](const QString& section, const QString& key) {
        auto ini = profile(AppFolder() + QStringLiteral("system\\SysCfg") + selectedSet() + QStringLiteral(".ini"),
                           section, key);
        ini.setDefault(QString());
        return ini.GetString().trimmed();
    };
    l.OutlookMode = [] { return outlookMode(); };
    l.setOutlookMode = [](int mode) { storedOutlookMode() = mode; };
    l.ReloadDataSetSettings = [] {};
    l.WriteWindowPos = [](const QString& path, int x, int y) {
        profile(path, QStringLiteral("Window"), QStringLiteral("WinX")).SetString(QString::number(x));
        profile(path, QStringLiteral("Window"), QStringLiteral("WinY")).SetString(QString::number(y));
    };
    l.ReadWindowPos = [](int& x, int& y) {
        auto ix = profile(sysDatFile(), QStringLiteral("Window"), QStringLiteral("WinX"));
        ix.setDefault(0);
        auto iy = profile(sysDatFile(), QStringLiteral("Window"), QStringLiteral("WinY"));
        iy.setDefault(0);
        x = ix.GetInteger();
        y = iy.GetInteger();
    };
    l.WriteWindowStates = [](const QString&) {};
    l.IsProtectLocked = [](const QString& lock, const QString& user) {
        auto ini = profile(AppFolder() + QStringLiteral("system\\protect"), QStringLiteral("protect"), lock);
        ini.setDefault(QString());
        const QString holder = ini.GetString();
        return !holder.isEmpty() && holder != user;
    };
    l.SetProtectLock = [](const QString& lock, const QString& user) {
        auto ini = profile(AppFolder() + QStringLiteral("system\\protect"), QStringLiteral("protect"), lock);
        if (user.isEmpty())
            ini.SetString(std::nullopt);
        else
            ini.SetString(user);
    };
    l.PasswordShowInput = [](int) { return true; };
    l.PasswordShowSetup = [](int) {};
    l.AdminPasswordDialog = [] { return -1; };
    l.WriteOperationLog = [](const QString&, const QString&) {};
    l.ShowExitBox = [](QWidget* owner, const QString& caption) {
        return MsgBox::show(QStringLiteral("プログラムを終了します\r\nよろしいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, caption,
                            owner) == MsgBox::vbOK;
    };
    l.ShowMessageWindow = [](const QString&, const QString&, int) {};
    l.CloseMessageWindow = [] {};
    l.CheckMapControls = [](QWidget*) {};
    return l;
}

} // namespace

MainMenuLinks& mainMenuLinks() {
    static MainMenuLinks links = defaults();
    return links;
}

void resetMainMenuLinks() {
    storedOutlookMode().reset();
    selectedSet().clear();
    mainMenuLinks() = defaults();
}
