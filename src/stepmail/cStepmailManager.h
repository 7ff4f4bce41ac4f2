#pragma once
// Control of the step-mail delivery program through its status and request files in
// AppFolder(): stepmail_locked (the delivery program's status, a four-line info file
// refreshed while it runs) and stepmail_appmsg (requests from this program).
//
// This holds what the main menu drives: the settings (user, program file, argument,
// mailer mode), the clean-up of a stale status file and the pause / restart requests.
// The decision which user and PC deliver, and with it the start and the exit request
// of the delivery program, belongs to the step-mail scheduler; until it is linked in,
// ModuleRun and ModuleQuit start and stop nothing.

#include <QString>

class cStepmailManager {
public:
    QString UserName() const { return m_userName; }
    void setUserName(const QString& v) { m_userName = v; }
    QString ModuleName() const { return m_moduleName; }
    void setModuleName(const QString& v) { m_moduleName = v; }
    QString ModuleArgument() const { return m_moduleArgument; }
    void setModuleArgument(const QString& v) { m_moduleArgument = v; }
    int OutlookMode() const { return m_outlookMode; }
    void setOutlookMode(int v) { m_outlookMode = v; }

    // Every operation throws VbError 17 while UserName is empty.
    void ModuleRun();
    void ModuleReset();
    void ModulePause();
    void ModuleQuit();

    // True while the status file exists and was written within the last minute.
    bool IsModuleAlive() const;

private:
    void requireUser(const char* source) const;
    QString m_userName;
    QString m_moduleName;
    QString m_moduleArgument;
    int m_outlookMode = 0;
};
