// fMainMnu: loading, activation, the data-set switch, the close request and the
// shut-down.

#include "shell/mainmenu/fMainMnu.h"
#include "ui/EndQuery.h"
#include "ui/WindowRegistry.h"
#include "shell/mainmenu/FeatureWindows.h"

#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "schedule/ITaskWindow.h"
#include "mail/fMailMast.h"
#include "mail/compose/fMailSend.h"
#include "map/fPAtlasMapsRequest.h"
#include "ui/Twips.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "shell/mainmenu/SharedGlobals.h"
#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_windows.h"
#include "core/input/cTabOrder.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "stepmail/cStepmailManager.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QToolButton>

QString fMainMnu::sysDatPath() const {
    return AppFolder() + QStringLiteral("system\\SysDat") + StoreContext().SelectNumber() + QStringLiteral(".ini");
}

int fMainMnu::ReadTaskIn() const {
    return SettingsFile(sysDatPath()).readLong(QStringLiteral("Task"), QStringLiteral("TaskIn"), 0);
}

fTaskRequest fMainMnu::SetTaskPaths() const {
    const QString n = StoreContext().SelectNumber();
    const QString system = AppFolder() + QStringLiteral("system\\");
    fTaskRequest paths;
    paths.SysDat = system + QStringLiteral("SysDat") + n + QStringLiteral(".ini");
    paths.SysCfg = system + QStringLiteral("SysCfg") + n + QStringLiteral(".ini");
    paths.MailFolder = QStringLiteral("mail") + n + QStringLiteral("\\");
    paths.SysMail = system + WindowsUserName() + QStringLiteral("SysMail.ini");
    return paths;
}

void fMainMnu::ApplyTaskSettings(int stationed, const fTaskRequest& paths) {
    if (stationed == 1) {
        if (m_taskWindow)
            m_taskWindow->close();
    } else if (!m_taskWindow) {
        startTaskWindow(paths);
    }
}

void fMainMnu::startTaskWindow(const fTaskRequest& paths) {
    QWidget* window = nullptr;
    if (!WindowRegistry::open(request(), paths, window))
        return;
    m_taskWindow = window;
    // On a desktop without a system tray the tool menu carries the tray icon's menu
    // (the task window, mail receiving); it leaves with the task window.
    auto* task = dynamic_cast<ITaskWindow*>(window);
    QMenu* standIn = task ? task->standInMenu() : nullptr;
    auto* tool = menuBar()->findChild<QMenu*>(QStringLiteral("ID_Tool"));
    if (standIn && tool) {
        auto* separator = new QAction(standIn);
        separator->setSeparator(true);
        tool->addAction(separator);
        tool->addMenu(standIn);
    }
}

void fMainMnu::Load() {
    if (m_loaded)
        return;
    m_loaded = true;
#ifndef QT_NO_SESSIONMANAGER
    // The desktop session ends: the shut-down runs without the exit box.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!SessionEnding())
            manager.cancel();
    });
#endif
    MainMenuLinks& links = mainMenuLinks();
    m_syubetu = SettingsFile(sysDatPath()).readLong(QStringLiteral("Initial"), QStringLiteral("IniSyu"), 0);

    int winX = 0;
    int winY = 0;
    links.ReadWindowPos(winX, winY);
    QPoint at = WindowFrame::outerCorner(this);
    if (winX > -300)
        at.setX(winX / int(TwipsPerPixel));
    if (winY > -300)
        at.setY(winY / int(TwipsPerPixel));
    WindowFrame::moveOuter(this, at);

    m_tools.value(QStringLiteral("ID_File_Close"))->setText(QStringLiteral("＠kelto-Tavlen") + QStringLiteral("の終了(&C)"));
    m_tools.value(QStringLiteral("ID_Tool_Localinfo"))->setVisible(!companion(QStringLiteral("q5_localinfo.exe")).isEmpty());
    m_tools.value(QStringLiteral("ID_Tool_Evaluation"))
        ->setVisible(links.SysCfgText(QStringLiteral("Option"), QStringLiteral("EvaluationFunction")).toInt() == 1);
    // The flyer printing and the mail template windows are not in every build: without
    // theirs, the button and the entry stay disabled and say why in their tooltip.
    if (!WindowRegistry::isRegistered(QStringLiteral("fAdvPrint"))) {
        QToolButton* b = m_buttons.value(QStringLiteral("pbChirashi"));
        b->setEnabled(false);
        b->setToolTip(WindowRegistry::unavailableText(b->property("PictureKey").toString()));
    }
    if (!WindowRegistry::isRegistered(QStringLiteral("fTemplateMast"))) {
        QAction* a = m_tools.value(QStringLiteral("ID_Tool_TemplateModelSet"));
        a->setEnabled(false);
        a->setToolTip(WindowRegistry::unavailableText(QStringLiteral("メールテンプレート設定")));
    }

    cStepmailManager& manager = StepmailManager();
    manager.setUserName(WindowsUserName());
    manager.setModuleName(QStringLiteral("q5_stepmail.exe"));
    manager.setModuleArgument(QStringLiteral("-qx"));
    manager.setOutlookMode(links.OutlookMode());

    show();
    // Its size is known once shown: the whole menu within the screen.
    SysLib::KeepOnScreen(this);
    Activate();

    if (ReadTaskIn() == 0) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        if (links.OutlookMode() == 2) {
            const QString sysMail = AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini");
            if (SettingsFile(sysMail).readLong(QStringLiteral("Property"), QStringLiteral("OpeningMailRead"), 0) == 1)
                m_buttons.value(QStringLiteral("pbClose"))->setProperty("Tag", QStringLiteral("1"));
        }
        startTaskWindow(SetTaskPaths());
        if (auto* task = dynamic_cast<ITaskWindow*>(m_taskWindow.data()))
            task->SchedulLoopCheck();
        m_buttons.value(QStringLiteral("pbClose"))->setProperty("Tag", QString());
        QApplication::restoreOverrideCursor();
    }

    m_tmrStepmailLock->setInterval(500);
    m_tmrStepmailLock->start();
    m_tmrSenderlock->start();
}

void fMainMnu::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // On the screen again (a feature may show its opener itself): the menu is the
    // program's last window once more.
    if (!e->spontaneous())
        holdProgram(false);
}

void fMainMnu::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    // Hidden by code while the program goes on (for a feature, for a tool it starts): no
    // other window's close ends the program; it ends only through the menu's unload.
    if (!e->spontaneous() && !m_unloading && !m_unloaded)
        holdProgram(true);
}

void fMainMnu::applyPropertyOnlyRule() {
    static const char* const kButtons[] = {"pbSerch", "pbPrint", "pbDataAnalysis", "pbCustMast", "pbCustList",
                                           "pbSchedul", "pbAgent", "pbChirashi", "pbKeltoMailer", "pbHPupld",
                                           "pbDataMainte", "pbCustSelect", "pbDinamicHP", "pbStepMail"};
    static const char* const kTools[] = {"ID_Tool_MailSet", "ID_Tool_TemplateModelSet", "ID_Tool_OwnerPassWord",
                                         "ID_Tool_PasWord", "ID_Tool_Management", "ID_Tool_LogDisp",
                                         "ID_Tool_Evaluation", "ID_Tool_Localinfo"};
    for (const char* name : kButtons) {
        QToolButton* b = m_buttons.value(QString::fromLatin1(name));
        // A disabled button keeps the picture it shows now.
        const QIcon current = b->icon();
        b->setIcon(QIcon(current.pixmap(b->iconSize())));
        b->setEnabled(false);
    }
    for (const char* id : kTools)
        m_tools.value(QString::fromLatin1(id))->setEnabled(false);
}

void fMainMnu::Activate() {
    MainMenuLinks& links = mainMenuLinks();
    IStoreContext& store = StoreContext();
    QToolButton* serch = m_buttons.value(QStringLiteral("pbSerch"));
    if (!serch->property("Tag").toString().isEmpty()) {
        store.setSelectNumber(m_savedSelectNumber);
        serch->setProperty("Tag", QString());
    }
    if (store.VPNReadAdminLevel() == 5)
        applyPropertyOnlyRule();
    const int mode = links.OutlookMode();
    m_buttons.value(QStringLiteral("pbKeltoMailer"))->setVisible(mode == 2);
    m_buttons.value(QStringLiteral("pbStepMail"))->setVisible(mode == 2);
    m_tmrRegistryCheck->start();
    if (StepmailManager().OutlookMode() != mode)
        StepmailManager().setOutlookMode(mode);
    m_panel1->setText(QStringLiteral("Name：") + store.VPNReadUserNameGet());
    m_panel2->setText(QStringLiteral("Auth：") + store.VPNAdminNameGet());
}

void fMainMnu::SwitchCustData() {
    MainMenuLinks& links = mainMenuLinks();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QApplication::processEvents();
    setEnabled(false);
    links.ShowMessageWindow(QStringLiteral("顧客データ切替中．．．"), QString(), 2);

    QWidget* mail = nullptr;
    const bool mailWasOpen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fMailMast" || QLatin1String(w->metaObject()->className()) == u"fMailMast") {
                mail = w;
                return true;
            }
        return false;
    }();
    // The window's unload writes its folder and customer of the old data set back.
    if (mailWasOpen)
        mail->close();
    if (m_taskWindow)
        m_taskWindow->close();

    links.ReloadDataSetSettings();
    // So the next start selects no saved folder or customer of the old data set.
    fMailMast::ClearSavedSelections(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini"));

    if (ReadTaskIn() == 0)
        startTaskWindow(SetTaskPaths());
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ") + StoreContext().SelectNumber() + QStringLiteral(" WHERE 顧客種別=0");
    if (mailWasOpen && links.OutlookMode() == 2)
        ButtonClick(QStringLiteral("pbKeltoMailer"));

    links.CloseMessageWindow();
    setEnabled(true);
    show();
    QApplication::restoreOverrideCursor();
    Activate();
}

bool fMainMnu::ConfirmClose() {
    if (m_buttons.value(QStringLiteral("pbClose"))->property("Tag").toString() == u"1") {
        MsgBox::show(QStringLiteral("メール読込中です。\r\nタスクアイコンが表示されてから再度行って下さい。"),
                     MsgBox::vbExclamation, QStringLiteral("起動時メール読込中"), this);
        return true;
    }
    if (auto* task = dynamic_cast<ITaskWindow*>(m_taskWindow.data()); task != nullptr && task->GetStatus() == 1) {
        MsgBox::show(QStringLiteral("スケジュールまたはメールが処理中です。\r\nしばらくしてから再度行って下さい。"),
                     MsgBox::vbExclamation, QStringLiteral("タスク処理中"), this);
        return true;
    }
    return false;
}

void fMainMnu::RequestClose() {
    if (ConfirmClose())
        return;
    MainMenuLinks& links = mainMenuLinks();
    if (links.ShowExitBox(this, links.SysCfgText(QStringLiteral("SYSTEM"), QStringLiteral("SystemName"))))
        Unload();
}

void fMainMnu::closeEvent(QCloseEvent* e) {
    if (m_unloading || m_unloaded) {
        e->accept();
        return;
    }
    // A close while the ending session shuts down waits for that shut-down.
    if (m_sessionEnding) {
        e->ignore();
        return;
    }
    // The user closes from the title bar: the same questions as the exit button. They are
    // asked after the refused close has been handed back to the window system, so the menu
    // stays on the screen and drawn; a second close while they are open asks nothing more.
    e->ignore();
    if (m_closeAsked)
        return;
    m_closeAsked = true;
    QTimer::singleShot(0, this, [this] {
        RequestClose();
        m_closeAsked = false;
        if (m_unloading || m_unloaded)
            return;
        // Cancel: the menu as it was, in front and working.
        setEnabled(true);
        show();
        raise();
        activateWindow();
        update();
    });
}

bool fMainMnu::Unload() {
    if (m_unloaded)
        return true;
    if (m_unloading)
        return false;
    m_unloading = true;
    const bool wasVisible = isVisible();
    const bool wasEnabled = isEnabled();
    const bool senderLock = m_tmrSenderlock->isActive();
    const bool stepmailLock = m_tmrStepmailLock->isActive();
    const bool registryCheck = m_tmrRegistryCheck->isActive();
    if (!ShutdownSequence()) {
        // A window refused: the program goes on as it was before the end.
        m_unloading = false;
        if (senderLock)
            m_tmrSenderlock->start();
        if (stepmailLock)
            m_tmrStepmailLock->start();
        if (registryCheck)
            m_tmrRegistryCheck->start();
        setEnabled(wasEnabled);
        // The menu comes back only when the features it was hidden for went.
        if (!wasVisible && !featureOnScreen())
            menuReturns();
        else if (!isVisible())
            holdProgram(true);
        return false;
    }
    m_unloaded = true;
    close();
    // The program ends here also when the menu was hidden for a feature: the feature's
    // windows closed while the menu held the program, and no window's close ends it now.
    // Compose windows left open go on: the program ends when the last of them has
    // closed through its own save question.
    holdProgram(false);
    if (QThread::currentThread()->loopLevel() > 0) {
        if (!composeWindowShown())
            mainMenuLinks().EndProgram();
        else
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* compose = qobject_cast<fMailSend*>(w))
                    connect(compose, &fMailSend::modalClosed, qApp, [] {
                        // the closing window is still on the screen while it signals
                        QTimer::singleShot(0, qApp, [] {
                            if (!composeWindowShown())
                                mainMenuLinks().EndProgram();
                        });
                    });
    }
    return true;
}

bool fMainMnu::composeWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<fMailSend*>(w) != nullptr && w->isVisible())
            return true;
    return false;
}

bool fMainMnu::SessionEnding() {
    if (m_unloaded)
        return true;
    m_sessionEnding = true;
    const QWidgetList all = mShellKt::LoadedForms();  // asked in the order they were loaded
    QList<QPointer<QWidget>> windows(all.begin(), all.end());
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (auto* compose = qobject_cast<fMailSend*>(w.data()); compose != nullptr && compose->isVisible())
            compose->CloseAtSessionEnd();
    const bool ended = Unload();
    m_sessionEnding = false;
    return ended;
}

namespace {

bool isNamed(const QWidget* w, QLatin1String name) {
    return w->objectName() == name || QLatin1String(w->metaObject()->className()) == name;
}

// The end's answer of a window: it went (closed, hidden or unloaded) or it stays on
// the screen, which refuses.
bool closesAway(QWidget* w) {
    QPointer<QWidget> window(w);
    window->close();
    return window.isNull() || !window->isVisible();
}

} // namespace

bool fMainMnu::closeOtherWindows() {
    // The windows that end with the program: those on the screen, the features watched
    // (also while hidden) and the task window; the shown ones first, so that a window
    // that hides its opener closes before that opener. Each kind in the order of loading.
    const auto endingWindows = [this](bool alsoHidden) {
        QList<QWidget*> shown, hidden;
        for (QWidget* w : mShellKt::LoadedForms()) {
            if (w == this || !w->isWindow() || isNamed(w, QLatin1String("fMailMast")) ||
                isNamed(w, QLatin1String("fMailSend")) || isNamed(w, QLatin1String("fPAtlasMaps")))
                continue;
            if (w->isVisible())
                shown << w;
            else if (alsoHidden && (m_watched.contains(w) || w == m_taskWindow))
                hidden << w;
        }
        return shown + hidden;
    };

    // Every window answers first (the map window's unsaved entry included); nothing
    // closes before all agreed.
    QList<QPointer<QWidget>> asked;
    const auto cancel = [&asked] {
        for (const QPointer<QWidget>& w : std::as_const(asked))
            if (auto* q = dynamic_cast<IEndQuery*>(w.data()))
                q->EndCancelled();
        return false;
    };
    const QWidgetList all = mShellKt::LoadedForms();  // in the order they were loaded
    QList<QPointer<QWidget>> toAsk(all.begin(), all.end());
    for (const QPointer<QWidget>& w : std::as_const(toAsk)) {
        auto* query = dynamic_cast<IEndQuery*>(w.data());
        if (query == nullptr || w == this)
            continue;
        asked << w;
        if (!query->QueryEnd())
            return cancel();
    }

    // Then every window goes, except the mail windows: compose windows stay open, the
    // mail window closes its compose windows itself below. A window that stays on the
    // screen after its close refuses and stops the end. A window that shows another
    // again as it goes (a search its opener) is followed by a second round.
    for (int round = 0; round < 3; ++round) {
        const QList<QWidget*> windows = endingWindows(round == 0);
        if (windows.isEmpty())
            break;
        QList<QPointer<QWidget>> guarded(windows.begin(), windows.end());
        for (const QPointer<QWidget>& w : std::as_const(guarded))
            if (w && !closesAway(w))
                return cancel();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isNamed(w, QLatin1String("fMailMast")))
            continue;
        ProgramEnding = true;
        gblnMailForceClose = true;
        if (!closesAway(w)) {
            ProgramEnding = false;
            gblnMailForceClose = false;
            return cancel();
        }
        break;
    }

    // The map window unloads last: it agreed above.
    QWidget* map = nullptr;
    WindowRegistry::open(request(), fPAtlasMapsUnloadRequest{}, map);
    if (map != nullptr)
        return cancel();
    return true;
}

bool fMainMnu::ShutdownSequence() {
    MainMenuLinks& links = mainMenuLinks();
    m_tmrSenderlock->stop();
    m_tmrStepmailLock->stop();
    m_tmrRegistryCheck->stop();
    // Every window answers before anything of the end is written.
    if (!closeOtherWindows())
        return false;
    WaitPointer wait;

    // A minimised menu keeps the position saved before; a position far off to the
    // left or top is not saved.
    int winX = 0;
    int winY = 0;
    links.ReadWindowPos(winX, winY);
    if (!isMinimized()) {
        const QPoint at = WindowFrame::outerCorner(this);
        if (at.x() * int(TwipsPerPixel) > -300)
            winX = at.x() * int(TwipsPerPixel);
        if (at.y() * int(TwipsPerPixel) > -300)
            winY = at.y() * int(TwipsPerPixel);
    }
    const QString sysDat = sysDatPath();
    links.WriteWindowPos(sysDat, winX, winY);
    cPrivateProfile ini;
    ini.setFileName(sysDat);
    ini.setSectionName(QStringLiteral("Initial"));
    ini.setKeyName(QStringLiteral("IniSyu"));
    ini.SetString(QString::number(m_syubetu));

    links.WriteWindowStates(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("WinDat.ini"));
    StepmailExit();
    m_tabOrder.reset();
    mLogData::Write(QStringLiteral("LogOut"), QStringLiteral("--------------------"));
    wait.release();
    return true;
}

fMainMnu* showMainMenu() {
    FeatureWindows::registerAll();
    auto* menu = new fMainMnu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Load();
    return menu;
}
