#pragma once
// The main menu: the hub of the running program. Its picture buttons and its menu
// bar open the feature windows through the WindowRegistry; while a feature window
// runs the menu is hidden and it comes back when that window closes. Closing the
// menu ends the program (Unload runs the shut-down).
//
// Split by concern: fMainMnu.cpp (window, buttons, pictures), fMainMnu_toolbar.cpp
// (menu bar commands), fMainMnu_life.cpp (load, activation, data-set switch, close,
// shut-down), fMainMnu_watch.cpp (timers and step-mail control).

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <memory>

#include "platform/controls/MouseInput.h"
#include "ui/IFeatureWatch.h"
#include "ui/WindowRegistry.h"
#include "datamaint/IStepmailControl.h"
#include "stepmail/fStpScheduler.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class cStepmailManager;
class cTabOrder;
struct fTaskRequest;

class fMainMnu : public QMainWindow, public IStepmailOwner, public IStepmailControl, public IFeatureWatch {
    Q_OBJECT
public:
    explicit fMainMnu(QWidget* parent = nullptr);
    ~fMainMnu() override;

    // The one main menu of the run (nullptr before it is loaded and after it unloaded).
    static fMainMnu* instance();

    // Property kind the property-side windows open with (0 居住用, 1 事業用, 2 駐車場).
    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }

    // ---- window and feature buttons ----
    // False: busy (hourglass, menu bar and window disabled); true: usable again.
    void LockMenu(bool unlock);
    // The picture of ImageList1 under key; a missing key leaves the picture.
    void SetButtonPicture(QToolButton* button, const QString& key);
    // What a click on the named button runs (pbEstMast ... pbClose).
    void ButtonClick(const QString& buttonName);
    // The notice label's click.
    void InfoClick();
    QToolButton* button(const QString& name) const;
    QAction* tool(const QString& id) const;
    QString panelText(int panel) const;

    // ---- menu bar ----
    void ToolbarCommand(const QString& toolId);
    // Opens a web address in the browser; false (with a status-bar note) when it cannot.
    bool OpenUrl(const QString& url);
    bool LocalinfoConvExec();

    // ---- life ----
    // Runs once: settings, tab order, position, tools, step-mail manager, show, task window.
    void Load();
    // The activation steps (data set back after the search, level-5 rule, mailer
    // buttons, map check, status bar).
    void Activate();
    bool ConfirmClose();
    void RequestClose();
    void SwitchCustData();
    int ReadTaskIn() const;
    // After the task-tray settings were saved: closes the resident task window when
    // stationed is 1, else starts it with the given paths when it is not running.
    void ApplyTaskSettings(int stationed, const fTaskRequest& paths);
    // Closes the menu by code: the shut-down runs, without questions. Every other
    // window is closed first; when one refuses, nothing of the end is written and the
    // menu stays (false).
    bool Unload();
    bool isUnloaded() const { return m_unloaded; }
    // The desktop session ends (the session manager's commit-data request): no busy
    // check and no exit box; every compose window closes keeping a changed mail as an
    // unsent copy, then the shut-down runs as Unload does. False when a window refused.
    bool SessionEnding();

    // ---- companions ----
    void StepmailStartup() override;
    void StepmailRestart() override;
    void StepmailPause() override;
    void StepmailExit();
    cStepmailManager& StepmailManager();
    // One run of the sender-lock timer / the step-mail timer (their ticks call these).
    void SenderLockTick();
    void StepmailLockTick();
    QTimer* timer(const QString& name) const;

    // Watches a window opened for a feature: when it closes (or hides) and no other
    // watched window is on the screen, the menu is enabled and shown again.
    void watchFeatureWindow(QWidget* window) override;
    // The status bar's note (a feature not available, a companion missing).
    QString statusNote() const { return m_statusNote; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildButtons();
    void buildToolbar();
    void buildStatusBar();
    void setStatusNote(const QString& text);
    // After WindowRegistry::open: a feature not registered gives the status-bar note;
    // with hideMenu the menu hides while the returned window stays open. True when opened.
    bool featureOpened(bool registered, QWidget* window, const QString& caption, bool hideMenu);
    // Opens a feature without start values by name, as featureOpened describes.
    bool openFeature(const QString& feature, const QString& caption, bool hideMenu);
    void showStatusNote(const QString& text);
    FeatureRequest request() const;
    void refuse(const QString& title);
    void applyPropertyOnlyRule();
    void menuReturns();
    // Whether a watched feature window is on the screen.
    bool featureOnScreen() const;
    // Ends the watch of every watched window that is not on the screen (the feature ended).
    void stopWatchingHidden();
    // Keeps the program from ending when a feature's window closes while the menu is hidden.
    void holdProgram(bool held);
    // Whether a window of the program other than the menu and feature is on the screen.
    bool otherWindowShown(const QWidget* feature) const;
    // False when a window refused its close (the shut-down then stops).
    bool ShutdownSequence();
    bool closeOtherWindows();
    static bool composeWindowShown();
    fTaskRequest SetTaskPaths() const;
    void startTaskWindow(const fTaskRequest& paths);
    QString sysDatPath() const;
    QString companion(const QString& exeName) const;

    int m_syubetu = 0;
    QString m_savedSelectNumber;
    QHash<QString, QIcon> m_imageList;          // ImageList1
    QHash<QString, QToolButton*> m_buttons;
    QHash<QString, QAction*> m_tools;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QLabel* m_note = nullptr;
    // The hourglass kept over the menu while LockMenu holds it disabled.
    QObject* m_lockedPointer = nullptr;
    QTimer* m_noteTimer = nullptr;
    QLabel* m_lbInfo = nullptr;
    ClickWatch m_lbInfoClicks;
    QTimer* m_tmrStepmailLock = nullptr;
    QTimer* m_tmrSenderlock = nullptr;
    QTimer* m_tmrRegistryCheck = nullptr;
    std::unique_ptr<cStepmailManager> m_stepmail;
    std::unique_ptr<cTabOrder> m_tabOrder;
    QSet<QObject*> m_watched;
    QPointer<QWidget> m_taskWindow;
    QString m_statusNote;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_sessionEnding = false;
    bool m_closeAsked = false;  // a title-bar close's question is pending
    bool m_holdsProgram = false;
};

// Creates, loads and shows the main menu (the last step of the start-up).
fMainMnu* showMainMenu();
