#include "stepmail/cStepmailManager.h"

#include "core/os/cModfileInfo.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QFile>

namespace {
QString statusFile() { return AppFolder() + QStringLiteral("stepmail_locked"); }
QString requestFile() { return AppFolder() + QStringLiteral("stepmail_appmsg"); }

bool statusStamp(QDateTime& when) {
    cModfileInfo info;
    QString content;
    if (!QFile::exists(AppEnv::nativePath(statusFile())) || !info.Readfile(statusFile(), content))
        return false;
    return cModfileInfo::GetInfoDate(content, when);
}

void request(const QString& text, float waitSeconds) {
    cModfileInfo().Writefile(requestFile(), text, QString());
    mShellKt::WaitSeconds(waitSeconds);
}
} // namespace

void cStepmailManager::requireUser(const char* source) const {
    if (m_userName.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}

bool cStepmailManager::IsModuleAlive() const {
    QDateTime when;
    return statusStamp(when) && when.secsTo(Clock::now()) <= 60;
}

void cStepmailManager::ModuleRun() {
    requireUser("cStepmailManager.ModuleRun");
    // A status file older than a minute was left by a delivery program that ended
    // without cleaning up.
    QDateTime when;
    const QString path = AppEnv::nativePath(statusFile());
    if (QFile::exists(path) && (!statusStamp(when) || when.secsTo(Clock::now()) > 60))
        cModfileInfo().Deletefile(statusFile());
}

void cStepmailManager::ModuleReset() {
    requireUser("cStepmailManager.ModuleReset");
    if (IsModuleAlive())
        request(QStringLiteral("mod process start request."), 0.5f);
}

void cStepmailManager::ModulePause() {
    requireUser("cStepmailManager.ModulePause");
    if (IsModuleAlive())
        request(QStringLiteral("mod process pause request."), 2.0f);
}

void cStepmailManager::ModuleQuit() { requireUser("cStepmailManager.ModuleQuit"); }
