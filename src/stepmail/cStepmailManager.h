#pragma once
// The main program's one controller of the step-mail delivery program (q5_stepmail).
//
// The two programs meet through three control files in AppFolder(), each a four-line
// info file of cModfileInfo (time, user, GUID, text):
//   0 stepmail_locked  the delivery program's lock file, rewritten while it runs
//   1 stepmail_modmsg  messages of the delivery program ("app stepmail refresh.")
//   2 stepmail_appmsg  requests of a main program ("mod exit request.", ...)
// and through the one binding row of ステップ認証マスタ in the main database: only the
// manager whose user and PC match that row starts the delivery program.
//
// The delivery program is looked up with Launcher::findProgram (the installation
// folder or an administrator's absolute path, never AppFolder) and started with the
// argument, AppFolder as working folder and as Q5TAV_FOLDER. Only processes of the
// current login user are counted or ended.
//
// Operations marked "needs user" throw VbError 17 at once while UserName is empty;
// the others handle their own failures (a WARN or ERROR line of the global logger
// with the operation's name) and answer their neutral result.

#include <QList>
#include <QString>

#include "platform/db/Database.h"
#include "platform/os/ProcessTable.h"

class cStepmailManager {
public:
    // Builds the three control-file paths and reads the PC code.
    cStepmailManager();

    QString UserName() const { return m_userName; }
    void setUserName(const QString& v) { m_userName = v; }
    QString SerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString& v) { m_serialNumber = v; }
    QString ModuleName() const { return m_moduleName; }
    void setModuleName(const QString& v) { m_moduleName = v; }
    QString ModuleArgument() const { return m_moduleArgument; }
    void setModuleArgument(const QString& v) { m_moduleArgument = v; }
    int OutlookMode() const { return m_outlookMode; }
    void setOutlookMode(int v) { m_outlookMode = v; }
    qint64 ProcessId() const { return m_processId; }
    // The file name of the main program whose copies ModuleQuit counts (this
    // program's executable unless set).
    QString MainProgramName() const;
    void setMainProgramName(const QString& v) { m_mainProgramName = v; }

    // The waits of these operations (0.2 s before a start and after an exit request,
    // 0.5 s after a resume request, 2 s after a pause request) let paints and timers
    // run but hold the user's input until they return (mShellKt::WaitSeconds with
    // holdInput). While one of them works, a call of ModuleRun, ModuleReset,
    // ModulePause or ModuleExit that a timer makes meanwhile returns at once, so that
    // no second request replaces the one being waited for.
    //
    // The start-up decision (needs user), run once a minute by the main menu.
    void ModuleRun();
    // Asks the delivery program to exit when this is the delivery user's last main
    // program (needs user); it runs also inside another operation's wait.
    void ModuleQuit();
    // Resume, pause and exit requests, written only while the delivery program is
    // alive (needs user).
    void ModuleReset();
    void ModulePause();
    void ModuleExit();

    // How this user and PC relate to the binding: 0 none set, 5 both match, 4 user
    // matches on another PC, 3 PC matches for another user, 1 neither (needs user).
    int CheckDeliveryAuth();
    // The binding row; false when there is none (the table is created on first use).
    bool GetStepmailAuth(QString& user, QString& code);
    // Writes the binding row in one transaction; false when it could not.
    bool SetStepmailAuth(const QString& user, const QString& code);
    // 0 no delivery user, 1 set and the delivery program alive, 2 set and not alive
    // (needs user).
    int GetDeliveryUserState(QString& user, QString& code);

    // The delivery program's newest message text, each message once; empty when
    // there is none or the delivery program is not alive (needs user).
    QString ReadModuleMessage();
    // Writes the request file anew with the request text (needs user).
    void SendModuleRequest(const QString& text);

    static bool CreateStepmailAuthorityTable(ldb::Database& db);
    static bool ExistsTable(const ldb::Database& db, const QString& name);
    // The PC code: this machine's id as text; empty when the platform gives none.
    static QString GetSerialNumber();

    // Compacts db\StepmailLogDB.mdb through a compacted copy, keeping a backup copy;
    // any failure leaves the log database as it was.
    void LogDatabaseCompact();
    // The delivery program's path as it would be started; empty when not installed.
    QString ModulePath() const;
    bool ModuleExists() const { return !ModulePath().isEmpty(); }

    QString GetModfilePath(int index) const;
    bool ModfileExists(int index);
    // The control file is fresh: its stamp lies in the current or the previous clock
    // minute, or in the future.
    bool ModfileArraival(int index);
    // Item 0 the stamp as "yyyy/mm/dd hh:mm:ss", 1 the user, 2 the GUID, 3 the text.
    QString GetModfileValue(int index, int item);

    void StartProcess();
    void KillProcess();

    // Processes of the name (".exe" and letter case ignored) owned by this user.
    static int CountProcess(const QString& exeName);
    static bool IsProcessAlive(const QString& exeName) { return CountProcess(exeName) != 0; }
    // A process of the name owned by this user works on this data folder: its
    // Q5TAV_FOLDER (the manager starts it with one), or without one its working
    // folder, is AppFolder(). Each data folder has a delivery program of its own, so
    // StartProcess looks only for that one.
    static bool IsDeliveryAlive(const QString& exeName);
    // The name of the lock the delivery program holds while it runs: one per user and
    // data folder ("q5_stepmail-<user>-<16 hex digits of the folder>").
    static QString DeliveryInstanceName();
    // Adds the processes of the name (every process for an empty name) to list; with
    // ownerOnly only those of this user. Answers the number added.
    static int GetProcesses(QList<ProcessTable::Entry>& list, const QString& exeName, bool ownerOnly);
    static QString GetWindowsUserName();

    // True while the lock file is fresh.
    bool IsModuleAlive() { return ModfileArraival(0); }

private:
    struct Busy;
    // The exit request and its wait (ModuleExit inside ModuleRun and ModuleQuit).
    void requestExit();
    void requireUser(const char* source) const;
    bool lockNamesThisUser();
    // ProcessId is cleared when its process (pid, name, owner) no longer runs.
    void forgetEndedProcess();
    bool ownProcessRunning(qint64 pid) const;
    QString moduleBaseName() const;
    QString readModfile(int index, bool* ok);

    QString m_userName;
    QString m_serialNumber;
    QString m_moduleName;
    QString m_moduleArgument;
    QString m_mainProgramName;
    int m_outlookMode = 0;
    qint64 m_processId = 0;
    QString m_paths[3];
    QString m_lastMessageTime;
    QString m_lastMessageText;
    bool m_busy = false;  // a decision or request is at work (Busy)
    bool m_warningShown = false;

    // ---- The delivery program's side ----
public:
    // The step-mail log database's password (StepmailLogDbPassword of dbconfig.ini,
    // the shipped value for an installation written before the key existed).
    static QString LogDbPassword();
};

