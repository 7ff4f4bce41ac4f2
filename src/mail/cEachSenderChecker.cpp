/*
 * Checks, reads and removes the lock file of the one-by-one sender. The file work is delegated to
 * cSenderChecker; this class adds its own path, the demand for a user name and the logging of
 * failures.
 */
#include "mail/cEachSenderChecker.h"

#include "core/log/cLogger2.h"
#include "mail/cSenderChecker.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QFile>

QString cEachSenderChecker::path() { return cSenderChecker::eachSenderLockPath(); }

// Built once, on the first call, and shared by all callers, so a later setUserName changes the
// name for everyone.
cEachSenderChecker& cEachSenderChecker::instance() {
    // Seeded with the login name, as cSenderChecker::instance().
    static cEachSenderChecker checker = [] {
        cEachSenderChecker c;
        c.setUserName(WindowsUserName());
        return c;
    }();
    return checker;
}

namespace {
void requireUser(const QString& userName, const char* source) {
    if (userName.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}
} // namespace

bool cEachSenderChecker::FileExists() const {
    requireUser(m_userName, "cEachSenderChecker.FileExists");
    return cSenderChecker::fileExists(path());
}

bool cEachSenderChecker::FileArraival() const {
    requireUser(m_userName, "cEachSenderChecker.FileArraival");
    return cSenderChecker::freshLock(path(), cSenderChecker::NowMinute(), "cEachSenderChecker.FileArraival");
}

bool cEachSenderChecker::Deletefile() const {
    requireUser(m_userName, "cEachSenderChecker.Deletefile");
    // A failed removal is logged as error 75 and returned as false; only the missing user name is
    // raised.
    if (!cSenderChecker::removeFile(path())) {
        Logger().ErrorOut(QStringLiteral("cEachSenderChecker.Deletefile"), 75, VbError::describe(75),
                          QStringLiteral("cEachSenderChecker"));
        return false;
    }
    return true;
}

QString cEachSenderChecker::ReadFileUser(const QString& nativePath) { return cSenderChecker::ReadFileUser(nativePath); }

QString cEachSenderChecker::FileUseName() const {
    // Stands outside the try so that error 17 reaches the caller. A VbError from reading, such as
    // 62 for a file of fewer than two lines, is logged instead and gives "".
    requireUser(m_userName, "cEachSenderChecker.FileUseName");
    try {
        return QFile::exists(path()) ? ReadFileUser(path()) : QString();
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cEachSenderChecker.FileUseName"), e.number(), e.description(), e.source());
        return QString();
    }
}
