// The task window's shell: controls, loading, tray icon and its choice of picture, the
// task menu, the blink, the size rules, the pause of the minute timers and the unload
// that waits for a running receive.

#include "schedule/fTask.h"

#include <algorithm>
#include <QStyle>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/ImageList.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/media/cMciVideo.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "schedule/TrayIcon.h"
#include "schedule/fPopUp.h"
#include "schedule/mSchedul.h"
#include "settings/environment/cTaskInfo.h"
#include "ui/PictureKey.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WindowFrame.h"

namespace {

const QString kCaption = QStringLiteral("スケジュールタスク");
// The least outer size of the window, and the designed size of its client area.
constexpr int kMinWidthTwips = 11055;
constexpr int kMinHeightTwips = 6375;
constexpr int kClientWidthTwips = 11235;
constexpr int kClientHeightTwips = 5865;

// The four state pictures of the lists: 1 a green check mark, 2 a red circle with a
// white cross, 3 a yellow sheet, 4 a yellow circle with an exclamation mark.
enum class Mark { Check, Cross, Sheet, Exclamation };

QPixmap mark(Mark kind) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor yellow(0xF5, 0xC8, 0x00), red(0xDD, 0x22, 0x22), green(0x00, 0x99, 0x33);
    // A filled circle, then the marks on it in a round pen of the given colour.
    const auto disc = [&g](const QColor& fill, const QColor& ink) {
        g.setBrush(fill);
        g.setPen(fill.darker(140));
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        g.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    };
    switch (kind) {
    case Mark::Check:
        g.setPen(QPen(green, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
        break;
    case Mark::Cross:
        disc(red, Qt::white);
        g.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        g.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    case Mark::Sheet:
        g.setBrush(yellow.lighter(130));
        g.setPen(yellow.darker(150));
        g.drawPolygon(QPolygonF{QPointF(3.5, 1.5), QPointF(9.5, 1.5), QPointF(12.5, 4.5), QPointF(12.5, 14.5),
                                QPointF(3.5, 14.5)});
        g.drawLine(QPointF(5.5, 7.5), QPointF(10.5, 7.5));
        g.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
        break;
    case Mark::Exclamation:
        disc(yellow, Qt::black);
        g.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
        g.drawPoint(QPointF(8, 11.5));
        break;
    }
    return p;
}

} // namespace

fTask::fTask(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fTask"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_QuitOnClose, false);
    buildControls();
    buildMenu();
    // Activate (not a switch back from another program, nor the way back from a box): the
    // reminder's blink stops.
    FormActivation::watch(this, [this] {
        stopBlink();
        m_iconDark = false;
        modifyTray();
    });
    addTimer(QStringLiteral("time_modify"), 500, &fTask::time_modify_Timer);
    addTimer(QStringLiteral("timMail"), 60000, &fTask::timMail_Timer);
    addTimer(QStringLiteral("timer"), 60000, &fTask::SchedulLoopCheck);
    addTimer(QStringLiteral("TimerSound"), 500, &fTask::TimerSound_Timer);
    addTimer(QStringLiteral("TimerUnloadWait"), 1000, &fTask::TimerUnloadWait_Timer);
}

fTask::~fTask() {
    if (m_tray && m_tray->added())
        m_tray->remove();
}

fTask* fTask::Create(const QString& sysDat, const QString& sysCfg, const QString& mailFolder,
                     const QString& sysMail) {
    auto* task = new fTask;
    task->setSysDat(sysDat);
    task->setSysCfg(sysCfg);
    task->setMailFolder(mailFolder);
    task->setSysMail(sysMail);
    task->Load();
    return task;
}

QTimer* fTask::addTimer(const QString& name, int interval, void (fTask::*tick)()) {
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(interval);
    connect(t, &QTimer::timeout, this, tick);
    m_timers.insert(name, t);
    return t;
}

void fTask::buildControls() {
    resize(kClientWidthTwips / TwipsPerPixel, kClientHeightTwips / TwipsPerPixel);
    fitMinimumToFrame();
    m_imgList = std::make_unique<ImageList>();
    m_imgList->add(mark(Mark::Check));
    m_imgList->add(mark(Mark::Cross));
    m_imgList->add(mark(Mark::Sheet));
    m_imgList->add(mark(Mark::Exclamation));

    auto* layout = new QVBoxLayout(this);
    m_ssAttb = new QTabWidget(this);
    m_ssAttb->setObjectName(QStringLiteral("ssAttb"));
    layout->addWidget(m_ssAttb);

    auto* tab1 = new QWidget(m_ssAttb);
    tab1->setObjectName(QStringLiteral("SSActiveTabPanel1"));
    auto* l1 = new QVBoxLayout(tab1);
    m_today = new FlexGrid(QStringLiteral("VsTodaySchedul"), tab1);
    l1->addWidget(m_today);
    m_ssAttb->addTab(tab1, QStringLiteral("本日のスケジュール"));

    auto* tab2 = new QWidget(m_ssAttb);
    tab2->setObjectName(QStringLiteral("SSActiveTabPanel2"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* head = new QHBoxLayout;
    m_ssBack = new QPushButton(QStringLiteral(" 戻る"), tab2);
    m_ssBack->setObjectName(QStringLiteral("ssBack"));
    m_ssCustName = new QLabel(tab2);
    m_ssCustName->setObjectName(QStringLiteral("ssCustName"));
    head->addWidget(m_ssBack);
    head->addWidget(m_ssCustName, 1);
    l2->addLayout(head);
    m_custSchedul = new FlexGrid(QStringLiteral("VsSelectCustSchedul"), tab2);
    l2->addWidget(m_custSchedul);
    m_ssAttb->addTab(tab2, QStringLiteral("顧客のスケジュール"));
    connect(m_ssBack, &QPushButton::clicked, this, [this] { m_ssAttb->setCurrentIndex(0); });
    buildScheduleTabs(tab1, tab2);

    // The reload picture button stands in the tab row, so that the tabs and their grids
    // reach down to the window's bottom edge.
    auto* reload = new QPushButton(QStringLiteral("最新情報に更新"), this);
    reload->setObjectName(QStringLiteral("pbReLoad"));
    PictureKey::makePictureButton(reload, QStringLiteral("REFRESH"));
    connect(reload, &QPushButton::clicked, this, &fTask::pbReLoad_Click);
    m_ssAttb->setCornerWidget(reload, Qt::TopRightCorner);
}

void fTask::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnu_Main"));
    auto item = [this](const char* name, const QString& caption, bool checkable = false) {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        m_items.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, [this, n = a->objectName()] { mnuClick(n); });
    };
    item("mnu_NewMail", QStringLiteral("メールを確認"));
    item("mnu_ErrMail", QStringLiteral("エラーメールを確認"));
    item("mnu_SchedulAppear", QStringLiteral("スケジュールを確認"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnu_space1"));
    item("mnu_CancelPopUpWindow", QStringLiteral("お知らせ通知無し"), true);
    item("mnu_NonTaskIn", QStringLiteral("常駐しない"), true);
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnu_space2"));
    item("mnu_Close", QStringLiteral("閉じる"));
    m_items.value(QStringLiteral("mnu_ErrMail"))->setVisible(false);
    // The check marks follow the settings however the menu is opened (the tray's
    // context menu or the main menu's stand-in).
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_items.value(QStringLiteral("mnu_CancelPopUpWindow"))->setChecked(m_nonPopUp == 1);
        m_items.value(QStringLiteral("mnu_NonTaskIn"))->setChecked(m_nonTaskIn == 1);
    });
}

bool fTask::trayShown() const { return m_tray && m_tray->available(); }

QString fTask::standInWay() {
    return QStringLiteral("　他の画面でメインメニューの「ツール」→「") + kCaption +
           QStringLiteral("」→「スケジュールを確認」を選ぶか\r\n");
}

QMenu* fTask::standInMenu() {
    if (trayShown())
        return nullptr;
    m_menu->setTitle(kCaption);
    return m_menu;
}

QString fTask::logLine(const char* procedure) const {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - fTask.") + QString::fromLatin1(procedure);
}

void fTask::Load() {
    m_taskInfo = std::make_unique<cTaskInfo>();
    m_taskInfo->filePath = AppFolder() + QStringLiteral("system\\SysDat") + StoreTables::SelectNumber() +
                           QStringLiteral(".ini");
    m_tray = TrayIcon::create();
    // A click that reaches the program inside another run's write transaction (a tray
    // that calls in as a posted event, which the run's held input lets through) is
    // answered once that has ended, so that no box or menu opens with the locks held.
    m_tray->onLeftClick = [this] {
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("TrayLeftClick"), [this] { ShowSchedulWindow(); });
    };
    m_tray->onMenu = [this](const QPoint& at) {
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("TrayMenu"), [this, at] { ShowTaskMenu(at); });
    };
    MonthlyRuleUpdate();
    m_iconKey = QStringLiteral("CHINTAI");
    m_windowIcon = TaskIcon(m_iconKey);
    QWidget::setWindowIcon(m_windowIcon);
    TaskIn(QString());
    MeIconChange(QString(kEdition), 0, false);
    m_timers.value(QStringLiteral("timMail"))->start();
    m_timers.value(QStringLiteral("timer"))->start();
    ReadMessageContents();
    MailReadInit();
    SetModeButtonTips();
    TaskInfoLoad();
    m_today->setProperty("Tag", QStringLiteral("0"));
    ssAppear_Click(0);
    if (ConfigSetting.OutlookMode != 2)
        m_items.value(QStringLiteral("mnu_NewMail"))->setVisible(false);
}

void fTask::ApplySettings(int popUpTime, int nonPopUp, int mailerMode) {
    m_popUpTime = qint16(popUpTime);
    m_nonPopUp = qint16(nonPopUp);
    m_items.value(QStringLiteral("mnu_NewMail"))->setVisible(mailerMode == 2);
}

// ---- tray icon

QString fTask::DefaultTip() { return SysLib::GetProductName() + QStringLiteral("賃貸版"); }

void fTask::TaskIn(const QString& title) {
    m_tip = title.isEmpty() ? DefaultTip() : title;
    if (!m_tray)
        return;
    if (m_tray->added())
        m_tray->modify(m_tip, m_iconDark ? QIcon() : m_windowIcon);
    else
        m_tray->add(m_tip, m_windowIcon);
}

void fTask::DeleteIcon() {
    if (m_tray && m_tray->added())
        m_tray->remove();
}

void fTask::modifyTray() {
    if (m_tray && m_tray->added())
        m_tray->modify(m_tip, m_iconDark ? QIcon() : m_windowIcon);
}

void fTask::setWindowIcon(const QString& key) {
    m_iconKey = key;
    m_windowIcon = TaskIcon(key);
    QWidget::setWindowIcon(m_windowIcon);
}

void fTask::MeIconChange(const QString& edition, int mailResult, bool connection) {
    if (connection) {
        setWindowIcon(QStringLiteral("CONNECT"));
    } else {
        QString ending;
        if (mailResult == 1 || (mailResult == 0 && m_lastMailResult == 1))
            ending = QStringLiteral("_NEWMAIL");
        else if (mailResult == 2)
            ending = QStringLiteral("_ERRMAIL");
        QString stem;
        // The edition letter chooses the family (callers pass this build's letter).
        switch (edition.isEmpty() ? u' ' : edition.at(0).toUpper().unicode()) {
        case u'C': stem = QStringLiteral("CHINTAI"); break;
        case u'B': stem = QStringLiteral("BAIBAI"); break;
        case u'T': stem = QStringLiteral("TEMPO"); break;
        default: break;
        }
        if (!stem.isEmpty())
            setWindowIcon(stem + ending);
        if (!(m_lastMailResult == 1 && mailResult != 3))
            m_lastMailResult = mailResult;
    }
    m_iconDark = false;
    modifyTray();
}

void fTask::startBlink() { m_timers.value(QStringLiteral("time_modify"))->start(); }

void fTask::stopBlink() { m_timers.value(QStringLiteral("time_modify"))->stop(); }

void fTask::time_modify_Timer() {
    m_iconDark = !m_iconDark;
    modifyTray();
}

// ---- tray actions and the task menu

void fTask::showScheduleFailure() {
    MsgBox::show(QStringLiteral("※現在の画面ではスケジュールを表示することができません。\r\n\r\n") +
                     (trayShown() ? QStringLiteral("　他の画面で右下の＠マークアイコンをクリックし、スケジュールを確認するか\r\n")
                                  : standInWay()) +
                     QStringLiteral("  スケジュールマスタ画面から確認してください。"),
                 MsgBox::vbInformation, QStringLiteral("スケジュール検出"));
}

void fTask::ShowSchedulWindow() {
    try {
        // A modeless window cannot be shown while a modal one is displayed.
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this)
            throw AppError(401, QStringLiteral("Can't show non-modal form when modal form is displayed"),
                           QStringLiteral("fTask"));
        if (!mSchedul::TodaySchedulExists())
            MsgBox::show(QStringLiteral("本日の予定はありません。"), MsgBox::vbInformation, QStringLiteral("予定確認"),
                         this);
        showNormal();
        show();
        stopBlink();
    } catch (...) {
        showScheduleFailure();
    }
}

void fTask::ShowTaskMenu(const QPoint& at) {
    m_items.value(QStringLiteral("mnu_CancelPopUpWindow"))->setChecked(m_nonPopUp == 1);
    m_items.value(QStringLiteral("mnu_NonTaskIn"))->setChecked(m_nonTaskIn == 1);
    m_menu->popup(at);
}

void fTask::mnuClick(const QString& item) {
    if (item == u"mnu_NewMail") {
        try {
            if (m_receiver)
                m_receiver->showMailWindow(this, AppFolder() + QStringLiteral("system\\"), m_sysMail, m_mailFolder,
                                           fPopUp::CustomerQuery(), AppFolder() + QStringLiteral("help\\UsersManualQ5.pdf"),
                                           430);
        } catch (...) {
        }
    } else if (item == u"mnu_ErrMail") {
        stopBlink();
        if (m_receiver)
            m_receiver->showErrorMails();
    } else if (item == u"mnu_SchedulAppear") {
        ShowSchedulWindow();
    } else if (item == u"mnu_CancelPopUpWindow") {
        m_nonPopUp = m_nonPopUp == 1 ? 0 : 1;
        if (!TaskInfoSave())
            m_nonPopUp = m_nonPopUp == 1 ? 0 : 1;   // the menu keeps what the file holds
    } else if (item == u"mnu_NonTaskIn") {
        const bool wasMarked = m_nonTaskIn == 1;
        m_nonTaskIn = wasMarked ? 0 : 1;
        if (!TaskInfoSave()) {
            m_nonTaskIn = wasMarked ? 1 : 0;
            return;
        }
        if (!wasMarked)
            close();
    } else if (item == u"mnu_Close") {
        showMinimized();
        m_menu->hide();
    }
}

bool fTask::TaskInfoSave() {
    m_taskInfo->SendTask = m_nonPopUp;
    m_taskInfo->Stationed = m_nonTaskIn;
    m_taskInfo->SendTime = m_popUpTime;
    try {
        IniFile::requireWritten(m_taskInfo->TaskInfoWrite(), QStringLiteral("fTask.TaskInfoSave"));
        return true;
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fTask.TaskInfoSave")});
        return false;
    }
}

void fTask::TaskInfoLoad() {
    m_taskInfo->TaskInfoRead();
    m_nonPopUp = qint16(m_taskInfo->SendTask);
    m_nonTaskIn = qint16(m_taskInfo->Stationed);
    m_popUpTime = qint16(m_taskInfo->SendTime);
}

// ---- the schedule tabs

void fTask::setCustomerScheduleCaption(const QString& caption) { m_ssCustName->setText(caption); }

void fTask::showCustomerScheduleTab() { m_ssAttb->setCurrentIndex(1); }

void fTask::AnotherFormCall(const QString& custNo, const QString& sql, int leftTwips, int topTwips) {
    m_ssBack->hide();
    showNormal();
    show();
    WindowFrame::moveOuter(this, {leftTwips / TwipsPerPixel, topTwips / TwipsPerPixel});
    m_ssAttb->setCurrentIndex(1);
    m_ssCustName->setProperty("Tag", custNo);
    m_custSchedul->setProperty("Tag", sql);
    mSchedul::FillSchedulGrid(sql, *m_custSchedul, *m_imgList, this, -1);
}

// ---- window events

void fTask::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] { hide(); });
}

void fTask::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ResizeControls();
}

// The least size holds for the outer window, title bar and borders included.
void fTask::fitMinimumToFrame() {
    WindowFrame::setLeastOuterSize(this, kMinWidthTwips / TwipsPerPixel, kMinHeightTwips / TwipsPerPixel);
}

// The tabs follow the window through its layout; only the command frames keep to the
// right edge of their grids, which the layout does as well.
void fTask::ResizeControls() {}

void fTask::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        pbReLoad_Click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- pause and unload

bool fTask::receiving() const { return m_receivingNow || (m_receiver && m_receiver->receiving()); }

int fTask::GetStatus() const {
    return receiving() || m_checking ? 1 : 0;
}

void fTask::TimerAction(int intAction) {
    Logger().DebugOut(logLine("TimerAction=") + QString::number(intAction));
    const bool on = intAction == 1;
    for (const char* name : {"timMail", "timer"}) {
        QTimer* t = m_timers.value(QString::fromLatin1(name));
        if (on)
            t->start();
        else
            t->stop();
    }
    m_timerCount = 0;
}

void fTask::closeEvent(QCloseEvent* e) {
    // The window's own close box only hides it; the program's unload goes on.
    if (e->spontaneous()) {
        hide();
        e->ignore();
        return;
    }
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool fTask::Form_Unload() {
    if (receiving() && !m_forceUnload) {
        m_timers.value(QStringLiteral("TimerUnloadWait"))->start();
        return false;
    }
    for (QTimer* t : std::as_const(m_timers))
        t->stop();
    DeleteIcon();
    for (const QString& path : QStringList(m_protectFiles))
        DeleteMailProtectFile(path);
    if (m_notice)
        m_notice->close();
    hide();
    if (m_inRun) {
        // The receive below on the stack ends first; the run then releases the window.
        m_unloaded = true;
        return true;
    }
    release();
    return true;
}

bool fTask::QueryEnd() { return !receiving(); }

void fTask::EndCancelled() {
    m_timers.value(QStringLiteral("TimerUnloadWait"))->stop();
    m_unloadWaitCount = 0;
    m_forceUnload = false;
}

void fTask::release() {
    m_taskInfo.reset();
    m_receiver.reset();
    m_mciVideo.reset();
    deleteLater();
}

void fTask::TimerUnloadWait_Timer() {
    if (receiving() && m_unloadWaitCount < 5) {
        ++m_unloadWaitCount;
        return;
    }
    m_timers.value(QStringLiteral("TimerUnloadWait"))->stop();
    m_forceUnload = true;
    m_unloadWaitCount = 0;
    close();
}
