#include "mail/cEachSenderChecker.h"

#include "core/log/cLogger2.h"
#include "mail/cSenderChecker.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QFile>

QString cEachSenderChecker::path() { return AppEnv::appPath(QStringLiteral("eachsenderlock")); }

cEachSenderChecker& cEachSenderChecker::instance() {
    static cEachSenderChecker checker;
    return checker;
}

bool cEachSenderChecker::FileExists() const {
    if (m_userName.isEmpty()) {
        Logger().ErrorOut(QStringLiteral("FileExists"), 17, VbError::describe(17), QStringLiteral("cEachSenderChecker"));
        return false;
    }
    return QFile::exists(path());
}

bool cEachSenderChecker::FileArraival() const {
    if (m_userName.isEmpty()) {
        Logger().ErrorOut(QStringLiteral("cEachSenderChecker.FileArraival"), 17, VbError::describe(17),
                          QStringLiteral("cEachSenderChecker"));
        return false;
    }
    QDateTime stamp;
    return cSenderChecker::ReadFileTime(path(), stamp) && cSenderChecker::isFresh(stamp, Clock::now());
}

bool cEachSenderChecker::Deletefile() const {
    if (m_userName.isEmpty() || !cSenderChecker::removeFile(path())) {
        const int number = m_userName.isEmpty() ? 17 : 75;
        Logger().ErrorOut(QStringLiteral("cEachSenderChecker.Deletefile"), number, VbError::describe(number),
                          QStringLiteral("cEachSenderChecker"));
        return false;
    }
    return true;
}
