#pragma once
// What the main menu and the version window need of neighbouring modules, as one set
// of replaceable calls. The defaults bind to the program's own services; tests (and
// modules that arrive later) replace single members. Each member keeps the name of the
// service it stands for.

#include <QString>
#include <functional>

class QWidget;

struct MainMenuLinks {
    // Store context: selected data set, the login user's account and rights.
    std::function<QString()> SelectNumber;
    std::function<void(const QString&)> setSelectNumber;
    std::function<int()> VPNReadAdminLevel;
    std::function<bool()> CheckFormAccessAuthority;
    std::function<QString()> VPNReadUserNameGet;
    std::function<QString()> VPNAdminNameGet;
    // Mode 1: the data-set choice; flag true when kept or cancelled.
    std::function<void(int, bool&)> SelectCustDataNumber;
    std::function<QString(const QString&)> AddCaptionInfo;

    // Settings records: a trimmed text of the selected set's SysCfg<n>.ini (SystemName,
    // ProgramName, Company, Tel, Email ...) and the per-user mailer mode (OutlookMode).
    std::function<QString(const QString& section, const QString& key)> SysCfgText;
    std::function<int()> OutlookMode;
    std::function<void(int)> setOutlookMode;

    // Settings: reload of the selected set's shared settings (SysFile.LoadConfig,
    // SysFile.LoadHomepage, KtFile.ReadWindowUnit on SysDat<n>.ini).
    std::function<void()> ReloadDataSetSettings;
    // KtFile.WriteWindowPos / WriteWindowStates.
    std::function<void(const QString& sysDatPath, int winX, int winY)> WriteWindowPos;
    std::function<void(int& winX, int& winY)> ReadWindowPos;
    std::function<void(const QString& winDatPath)> WriteWindowStates;
    // Edit locks of system\protect.
    std::function<bool(const QString& lockName, const QString& user)> IsProtectLocked;
    std::function<void(const QString& lockName, const QString& user)> SetProtectLock;

    // Passwords: cPassWord.ShowInput(kind) and ShowSetup for a mode.
    std::function<bool(int kind)> PasswordShowInput;
    std::function<void(int mode)> PasswordShowSetup;
    // Administrator password check before user management (0 = confirmed).
    std::function<int()> AdminPasswordDialog;

    // Operation log (mLogData.WriteProc with the program's switch).
    std::function<void(const QString& action, const QString& func01)> WriteOperationLog;

    // dExitBox.ShowBox: true when the user chose OK.
    std::function<bool(QWidget* owner, const QString& caption)> ShowExitBox;
    // dAboutBox.ShowWindow / CloseWindow.
    std::function<void(const QString& message, const QString& title, int icon)> ShowMessageWindow;
    std::function<void()> CloseMessageWindow;

    // The map-control registration check (nothing to register on this platform).
    std::function<void(QWidget* menu)> CheckMapControls;
};

// The links every window uses.
MainMenuLinks& mainMenuLinks();
// Puts the program's own bindings back (tests).
void resetMainMenuLinks();
