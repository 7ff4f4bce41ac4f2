// fStpScheduler: the frame (toggle, status bar, status timer, closing).

#include "stepmail/fStpScheduler.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/log/cLogger2.h"
#include "platform/controls/VbControl.h"
#include "platform/db/WriteLock.h"
#include "platform/vb/AppError.h"
#include "stepmail/cStepmailManager.h"
#include "ui/WindowRegistry.h"

namespace {
// Builds the scheduler's frame, polls the delivery state once a minute and steers the closing of
// the window. The registered factory creates the window, hands it its manager and owner and then
// runs Form_Load. Closing, by button or close box, first releases the settings toggle, whose
// handler runs at once, and closeEvent then decides from m_closing and m_cancelClose whether the
// window goes. A refused close resets both flags so that the next attempt starts anew.
const QString kRefreshMessage = QStringLiteral("app stepmail refresh.");
}

fStpScheduler::fStpScheduler(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fStpScheduler"));
    // An accepted close deletes the window, so a pointer kept elsewhere must be able to notice
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("配信スケジュール - ステップメール"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    buildShell(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_panel1 = new QLabel(status);
    m_panel1->setObjectName(QStringLiteral("StatusBar1(1)"));
    m_panel2 = new QLabel(status);
    m_panel2->setObjectName(QStringLiteral("StatusBar1(2)"));
    status->addWidget(m_panel1, 1);
    status->addPermanentWidget(m_panel2);
    setStatusBar(status);

    m_tmrStepmailLock = new QTimer(this);
    m_tmrStepmailLock->setObjectName(QStringLiteral("tmrStepmailLock"));
    // One minute in milliseconds. The constructor sets the interval but does not start the timer.
    m_tmrStepmailLock->setInterval(60000);
    connect(m_tmrStepmailLock, &QTimer::timeout, this, &fStpScheduler::tmrStepmailLock_Timer);

    buildPage();
    // The button members are null until buildShell and buildPage have run, so the connections come
    // last. toggled also fires when code changes the state, which is how releaseToggle reaches
    // rbnSetting_Click.
    connect(m_rbnSetting, &QToolButton::toggled, this, &fStpScheduler::rbnSetting_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &fStpScheduler::pbClose_Click);
    resize(1000, 700);
}

fStpScheduler::~fStpScheduler() = default;

void fStpScheduler::registerWindow() {
    WindowRegistry::registerFactory<fStpSchedulerRequest>(
        [](const FeatureRequest& from, const fStpSchedulerRequest& r) -> QWidget* {
            auto* w = new fStpScheduler(from.menu);
            w->setManager(r.Manager);
            // Without an owner in the request, the menu takes that part. Manager and owner are set
            // before Form_Load so that the opening finds them in place.
            w->setOwnerHandle(r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu);
            w->Form_Load();
            return w;
        });
}

QString fStpScheduler::StatusPanelText(int panel) const {
    if (panel == 1)
        return m_panel1->text();
    if (panel == 2)
        return m_panel2->text();
    return {};
}

// Stopped on entry and started again at the end, so the minute counts from the end of one run and
// runs do not overlap. Without a manager the tick does nothing but rearm itself.
void fStpScheduler::tmrStepmailLock_Timer() {
    m_tmrStepmailLock->stop();
    try {
        if (m_manager != nullptr) {
            QString user;
            QString code;
            const int state = m_manager->GetDeliveryUserState(user, code);
            QString text;
            if (state == 0)
                text = QStringLiteral("(設定されていません)");
            else if (state == 1)
                text = user + QStringLiteral(" (稼働中)");
            else
                text = user + QStringLiteral(" (稼働していません)");
            m_panel2->setText(QStringLiteral("配信ユーザー：") + text);
            // The list reads through the process's one database handle: inside another
            // window's open write transaction it would show that run's rows before they are
            // committed, and keep them after a rollback. It is rebuilt once none is open.
            if (m_manager->ReadModuleMessage().compare(kRefreshMessage, Qt::CaseInsensitive) == 0)
                ldb::WriteLock::whenNoneOpen(this, QStringLiteral("RefreshScheduleList"),
                                             [this] { RefreshScheduleList(nullptr); });
        }
    } catch (const AppError& e) {
        // Logged without a message box, which could otherwise come up every minute; the restart
        // below is still reached.
        Logger().WarnOut(QStringLiteral("tmrStepmailLock_Timer"), e.number(), e.description(), e.source());
    }
    m_tmrStepmailLock->start();
}

void fStpScheduler::releaseToggle() {
    if (m_rbnSetting->isChecked())
        m_rbnSetting->setChecked(false);
}

void fStpScheduler::pbClose_Click() {
    // Both flags are set before the toggle is released: m_cancelClose found true in closeEvent was
    // then set during this attempt, and m_closing tells closeEvent that the release has already
    // been done.
    m_closing = true;
    m_cancelClose = false;
    releaseToggle();
    close();
}

void fStpScheduler::Form_Click() { releaseToggle(); }

void fStpScheduler::mousePressEvent(QMouseEvent* e) {
    // The watcher is given the press as well as the release; its answer matters on the release,
    // where Form_Click runs.
    m_formClicks.isClick(this, e);
    QMainWindow::mousePressEvent(e);
}

void fStpScheduler::mouseReleaseEvent(QMouseEvent* e) {
    if (m_formClicks.isClick(this, e))
        Form_Click();
    QMainWindow::mouseReleaseEvent(e);
}

void fStpScheduler::closeEvent(QCloseEvent* e) {
    if (!m_closing) {
        // Closed from the window's own close box: the close command first.
        m_closing = true;
        m_cancelClose = false;
        releaseToggle();
    }
    if (m_closing && m_cancelClose) {
        // The window stays open with its timer untouched. Were m_closing left set, the next click
        // on the close box would skip the release of the toggle.
        m_cancelClose = false;
        m_closing = false;
        e->ignore();
        return;
    }
    m_closing = false;
    // Stopped before the unload so that no tick reaches controls that are being put away.
    m_tmrStepmailLock->stop();
    Form_Unload();
    e->accept();
}
