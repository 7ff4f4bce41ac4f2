#pragma once
// The resident-task (task tray) settings of one data set: section Task of
// system\SysDat<n>.ini (PopUp, TaskIn, PopUpTime), read and written by the environment
// settings. TaskAction hands the settings to whoever runs the resident task window
// (setApplyHandler); without a handler it does nothing.

#include <QString>
#include <functional>

class cTaskInfo {
public:
    // The settings file (a system path text), system\SysDat<n>.ini.
    QString filePath;
    // Paths the resident task window is started with.
    QString SysDatFilePath;
    QString SysCfgFilePath;
    QString MailFolder;
    QString SysMailFilePath;
    int OutLookMode = 0;

    // PopUp: 1 = no reminder pop-ups.
    int SendTask = 0;
    // TaskIn: 1 = the resident task window does not stay in the task tray.
    int Stationed = 0;
    // PopUpTime: minutes before the set time at which a reminder is shown.
    int SendTime = 0;

    // Reads the three keys of filePath (defaults 1, 0, 0).
    void TaskInfoRead();
    // Writes the three keys into filePath; false when the file does not take them.
    bool TaskInfoWrite() const;
    // Applies the settings to the resident task window (unload it for Stationed 1,
    // else load it and hand it the lead time and the pop-up switch).
    void TaskAction() const;

    using ApplyHandler = std::function<void(const cTaskInfo&)>;
    // The owner of the resident task window; tests record the calls. Empty removes it.
    static void setApplyHandler(ApplyHandler handler);
};
