#pragma once
// What other windows ask of the resident task window (fTask): the main menu its
// status, an immediate reminder check and the tray menu on a desktop without a tray, the schedule list fill its customer
// schedule tab. The task window is found among the top-level windows by this
// interface.

#include <QString>

class QMenu;

class ITaskWindow {
public:
    virtual ~ITaskWindow() = default;
    // 1 while mail receiving or the reminder check runs, else 0.
    virtual int GetStatus() const = 0;
    // One reminder check at once.
    virtual void SchedulLoopCheck() = 0;
    // The caption of the customer schedule tab's panel (ssCustName).
    virtual void setCustomerScheduleCaption(const QString& caption) { (void)caption; }
    // Brings the customer schedule tab (tab 2 of ssAttb) to the front.
    virtual void showCustomerScheduleTab() {}
    // The tray icon's menu when the desktop has no tray to show it (the main menu
    // offers it in its tool menu instead), else nullptr. The menu belongs to the task
    // window and goes with it.
    virtual QMenu* standInMenu() { return nullptr; }

    // --- what the mail main window asks of it ---
    // 1 enables the mail and reminder timers (restarting the receive interval), any
    // other value disables both.
    virtual void TimerAction(int value) { (void)value; }
    // The tray icon: edition letter (C, B, T), result state (1 new mail, 2 error mail,
    // 3 plain) and whether a connection is being made.
    virtual void MeIconChange(const QString& edition, int state, bool connecting) {
        (void)edition;
        (void)state;
        (void)connecting;
    }
};
