#pragma once
// The resident task window "スケジュールタスク": loaded once after log-in beside the main
// menu and normally hidden; the user sees its tray icon. It receives mail every few
// minutes (fTask_mail.cpp), announces new mail (fTask_notice.cpp, fPopUp) and carries
// the schedule tabs. Its shell (loading, tray icon and menu, blink, sizes, pause and
// unload) is fTask_life.cpp, the icons fTask_icons.cpp.

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "schedule/ISchedulReload.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/ITaskWindow.h"
#include "ui/EndQuery.h"

class FlexGrid;
class ImageList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TrayIcon;
class cMciVideo;
class cTaskInfo;

class fTask : public QWidget, public ITaskWindow, public ISchedulReload, public IEndQuery {
    Q_OBJECT
public:
    // The edition letter of this build: it chooses the icon set.
    static constexpr char16_t kEdition = u'C';

    explicit fTask(QWidget* parent = nullptr);
    ~fTask() override;
    // The state pictures of the two schedule lists.
    const ImageList& ImgList() const { return *m_imgList; }

    // A loaded task window with the data set's paths (Form_Load has run).
    static fTask* Create(const QString& sysDat, const QString& sysCfg, const QString& mailFolder,
                         const QString& sysMail);

    // ---- set from outside before loading (PopUpTime, NonPopUp also later)
    void setMailFolder(const QString& v) { m_mailFolder = v; }
    void setSysMail(const QString& v) { m_sysMail = v; }
    void setSysDat(const QString& v) { m_sysDat = v; }
    void setSysCfg(const QString& v) { m_sysCfg = v; }
    void setPopUpTime(int v) { m_popUpTime = qint16(v); }
    void setNonTaskIn(int v) { m_nonTaskIn = qint16(v); }
    void setNonPopUp(int v) { m_nonPopUp = qint16(v); }
    int PopUpTime() const { return m_popUpTime; }
    int NonPopUp() const { return m_nonPopUp; }
    int NonTaskIn() const { return m_nonTaskIn; }

    void Load();
    // Changed task settings of the environment settings while loaded: the look-ahead,
    // the reminder switch and the mailer mode ("メールを確認" only for the own client).
    void ApplySettings(int popUpTime, int nonPopUp, int mailerMode);

    // ---- ITaskWindow / ISchedulReload
    int GetStatus() const override;
    // The program's end: refused while a receive runs (no later unload of its own); a
    // cancelled end also stops an unload that waits for a receive.
    bool QueryEnd() override;
    void EndCancelled() override;
    void SchedulLoopCheck() override;
    void setCustomerScheduleCaption(const QString& caption) override;
    void showCustomerScheduleTab() override;
    void TimerAction(int intAction) override;
    void MeIconChange(const QString& edition, int mailResult, bool connection) override;
    void ReloadSchedul() override;

    // ---- the schedule tabs
    // Rebuilds today's list in the list mode of the grid's Tag ("0" today only, any
    // other text today and carried over).
    void MakeTodaySchedulList();
    void ssAppear_Click(int index);
    void ssSelect_Click(int index);
    void pbReLoad_Click();
    void pbCustDisp_Click();
    // Double-clicks at the grid's mouse row and column: today's list shows the row's
    // customer on the customer tab; the customer tab opens the entry in the editor.
    void VsTodaySchedul_DblClick(int mouseRow, int mouseCol);
    void VsSelectCustSchedul_DblClick(int mouseRow, int mouseCol);
    // The customer tab's query for the customer in ssCustName's Tag: filter 0 history,
    // 1 plans, 2 all.
    QString CustSchedulSql(int filter);

    void AnotherFormCall(const QString& custNo, const QString& sql, int leftTwips, int topTwips);
    // Fills the tray record and adds the icon; an empty title means the product tip.
    void TaskIn(const QString& title);
    void DeleteIcon();

    // ---- schedule reminders and the monthly rule update
    QString GetFirstLoginDate();
    // The look-ahead limit "HH:MM" of today's reminders; "24:00" once it passes midnight.
    static QString ReminderLimit(const QTime& now, int popUpTime);
    void MonthlyRuleUpdate();
    // What the reminder's answer does (0 今すぐ確認, 1 後で確認); counts are its count lines.
    void ReminderAnswered(int answer, const QString& counts);
    // The whole comma-separated names of told (通知済) hold name.
    static bool IsTold(const QString& told, const QString& name);

    // ---- mail receiving
    void Action_MailRead(const TaskMailOptions& options);
    int MailReadControl(const TaskMailOptions& options);
    int MailReadConfirm(const TaskMailOptions& options);
    int MailReadProcess(const TaskMailOptions& options);

    // ---- timer ticks (the timers call them; tests drive them)
    void timMail_Timer();
    void time_modify_Timer();
    void TimerSound_Timer();
    void TimerUnloadWait_Timer();

    // ---- tray actions and the task menu
    void ShowTaskMenu(const QPoint& at);
    void ShowSchedulWindow();
    // Writes the tray menu's choices; false (the error shown) when the file refused them.
    bool TaskInfoSave();
    void TaskInfoLoad();

    // The protect file of an account: AppFolder() + "mail\mail_protect<n>".
    static QString MailProtectPath(int acountNo);
    // The product tip, "<product>賃貸版".
    static QString DefaultTip();
    // One of the ten tray icons by key ("CHINTAI", "CHINTAI_NEWMAIL", "CONNECT", ...).
    static QIcon TaskIcon(const QString& key);

    TrayIcon* tray() const { return m_tray.get(); }
    // The desktop shows the tray icon (a loaded window whose icon is available).
    bool trayShown() const;
    // Where the schedule is opened on a desktop without a tray: the main menu's stand-in.
    static QString standInWay();
    // ITaskWindow: the task menu while no tray carries it, else nullptr.
    QMenu* standInMenu() override;
    // The key of the icon the window shows now.
    const QString& IconKey() const { return m_iconKey; }
    int LastMailResult() const { return m_lastMailResult; }
    qint32 TimerCount() const { return m_timerCount; }
    QMenu* TaskMenu() const { return m_menu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void fitMinimumToFrame();
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    QTimer* addTimer(const QString& name, int interval, void (fTask::*tick)());
    void setWindowIcon(const QString& key);
    void modifyTray();
    void startBlink();
    void stopBlink();
    bool receiving() const;
    bool Form_Unload();
    void release();
    void MailReadInit();
    void ReadMessageContents();
    bool CreateMailProtectFile(const QString& path);
    void DeleteMailProtectFile(const QString& path);
    void NewMailImpress(int count, const TaskMailOptions& options);
    void showScheduleFailure();
    void buildScheduleTabs(QWidget* tab1, QWidget* tab2);
    void SetModeButtonTips();
    QToolButton* modeButton(const QString& name, int index) const;
    void pressButton(const QString& name, int count, int index);
    void fillCustSchedul(const QString& sql, bool taskFlag);
    void VsTodaySchedul_MouseMove();
    void reloadCustomerRegisters();
    void ResizeControls();
    void mnuClick(const QString& item);
    QString logLine(const char* procedure) const;

    QString m_mailFolder, m_sysMail, m_sysDat, m_sysCfg;
    qint16 m_popUpTime = 0, m_nonTaskIn = 0, m_nonPopUp = 0;
    qint16 m_messageContents = 0;
    qint32 m_errMailCount = 0;
    qint32 m_timerCount = 0;
    qint32 m_lastMailResult = 0;
    qint32 m_unloadWaitCount = 0;

    std::unique_ptr<cTaskInfo> m_taskInfo;
    std::unique_ptr<ITaskReceiver> m_receiver;
    std::unique_ptr<cMciVideo> m_mciVideo;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<ImageList> m_imgList;

    QString m_iconKey;
    QIcon m_windowIcon;
    QString m_tip;
    bool m_iconDark = false;
    bool m_receivingNow = false;  // the receiver works on an account
    bool m_inRun = false;         // a receive run of this window is under way
    bool m_checking = false;      // the reminder check runs (the Tag of timer)
    bool m_unloaded = false;      // unloaded while its receive still ran
    bool m_forceUnload = false;
    QPointer<QWidget> m_notice;
    QStringList m_protectFiles;   // protect files this window created and has not removed

    QHash<QString, QTimer*> m_timers;
    QTabWidget* m_ssAttb = nullptr;
    FlexGrid* m_today = nullptr;
    FlexGrid* m_custSchedul = nullptr;
    QLabel* m_ssCustName = nullptr;
    QLabel* m_ssTask = nullptr;
    QPushButton* m_ssBack = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QString, QAction*> m_items;
};
