#pragma once
// What the main menu and the version window need of neighbouring modules that have no
// replaceable service of their own, as one set of replaceable calls. The defaults bind
// to the program's own modules; tests (and modules that arrive later) replace single
// members. Each member keeps the name of the call it stands for.
//
// Services with their own replaceable instance are used directly and replaced there by
// tests: the store context (StoreContext / setStoreContext), the message service
// (MsgBox::setHandler), the launcher (Launcher::setInstance), the operation log
// (mLogData::Write / setSink) and the clock (Clock::setFixed).

#include <QString>
#include <functional>

class QWidget;

struct MainMenuLinks {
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
    // Edit locks of system\protect: SysLib.ClaimProtectLock (true: taken) and
    // SysLib.ReleaseProtectLock (a refusal shown under the title).
    std::function<bool(const QString& lockName, const QString& user)> ClaimProtectLock;
    std::function<void(const QString& lockName, const QString& title)> ReleaseProtectLock;

    // Passwords: cPassWord.ShowInput(kind) and ShowSetup for a mode.
    std::function<bool(int kind)> PasswordShowInput;
    std::function<void(int mode)> PasswordShowSetup;
    // Administrator password check before user management (0 = confirmed).
    std::function<int()> AdminPasswordDialog;

    // dExitBox.ShowBox: true when the user chose OK.
    std::function<bool(QWidget* owner, const QString& caption)> ShowExitBox;
    // dAboutBox.ShowWindow / CloseWindow.
    std::function<void(const QString& message, const QString& title, int icon)> ShowMessageWindow;
    std::function<void()> CloseMessageWindow;

    // The map-control registration check of the chosen map product.
    std::function<void(QWidget* menu)> CheckMapControls;

    // The program's end once the shut-down is done: the event loop ends.
    std::function<void()> EndProgram;
};

// The links every window uses.
MainMenuLinks& mainMenuLinks();
// Puts the program's own bindings back (tests).
void resetMainMenuLinks();
