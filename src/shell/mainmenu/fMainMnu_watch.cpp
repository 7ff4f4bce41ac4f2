// fMainMnu: the companion watch (sender lock files) and the step-mail control.

#include "shell/mainmenu/fMainMnu.h"

#include "core/log/cLogger2.h"
#include "core/input/cTabOrder.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "platform/db/WriteLock.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "stepmail/cStepmailManager.h"

#include <QTimer>

cStepmailManager& fMainMnu::StepmailManager() {
    if (!m_stepmail)
        m_stepmail = std::make_unique<cStepmailManager>();
    return *m_stepmail;
}

namespace {
// Runs one manager operation; a failure leaves a WARN line and nothing else.
template <typename Call>
void guarded(const QString& source, Call call) {
    try {
        call();
    } catch (const VbError& e) {
        Logger().WarnOut(source, e.number());
    } catch (const std::exception&) {
        Logger().WarnOut(source, 5);
    }
}
} // namespace

void fMainMnu::StepmailStartup() {
    guarded(QStringLiteral("StepmailStartup"), [this] { StepmailManager().ModuleRun(); });
}
void fMainMnu::StepmailRestart() {
    guarded(QStringLiteral("StepmailRestart"), [this] { StepmailManager().ModuleReset(); });
}
void fMainMnu::StepmailPause() {
    guarded(QStringLiteral("StepmailPause"), [this] { StepmailManager().ModulePause(); });
}
void fMainMnu::StepmailExit() {
    guarded(QStringLiteral("StepmailExit"), [this] { StepmailManager().ModuleQuit(); });
}

void fMainMnu::SenderLockTick() {
    m_tmrSenderlock->stop();
    cSenderChecker& sender = cSenderChecker::instance();
    if (sender.UserName().isEmpty())
        sender.setUserName(WindowsUserName());
    if (sender.FileExists(0) && !sender.FileArraival(0))
        sender.DeleteFile(0);
    cEachSenderChecker& each = cEachSenderChecker::instance();
    if (each.UserName().isEmpty())
        each.setUserName(WindowsUserName());
    if (each.FileExists() && !each.FileArraival())
        each.Deletefile();
    if (m_unloading || m_unloaded)
        return;
    m_tmrSenderlock->setInterval(500);
    m_tmrSenderlock->start();
}

void fMainMnu::StepmailLockTick() {
    m_tmrStepmailLock->stop();
    // Inside another run's write transaction the check could ask, or make its table
    // inside the run (undone by its rollback): the tick comes once that has ended.
    if (ldb::WriteLock::inWriteTransaction()) {
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("tmrStepmailLock"), [this] {
            if (!m_unloading && !m_unloaded)
                StepmailLockTick();
        });
        return;
    }
    StepmailStartup();
    if (m_unloading || m_unloaded)
        return;
    m_tmrStepmailLock->setInterval(60000);
    m_tmrStepmailLock->start();
}
