#include "mail/cSenderChecker.h"

#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

#include <QFile>

QString cSenderChecker::interlockPath() { return AppEnv::appPath(QStringLiteral("interlock")); }
QString cSenderChecker::reservelockPath() { return AppEnv::appPath(QStringLiteral("reservelock")); }

cSenderChecker& cSenderChecker::instance() {
    static cSenderChecker checker;
    return checker;
}

void cSenderChecker::requireUser(const char* source) const {
    if (m_userName.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}

bool cSenderChecker::ReadFileTime(const QString& nativePath, QDateTime& when) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray line = f.readLine(256);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const QString text = TextCodec::fromCp932(line).trimmed();
    const auto parsed = VbDate::CDate(text);
    if (text.isEmpty() || !parsed)
        return false;
    when = *parsed;
    return when.isValid();
}

bool cSenderChecker::isFresh(const QDateTime& stamp, const QDateTime& now) {
    // Minute boundaries between the two times: seconds do not count.
    const auto minuteOf = [](const QDateTime& t) {
        return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
    };
    return minuteOf(now) - minuteOf(stamp) <= 5;
}

bool cSenderChecker::removeFile(const QString& nativePath) {
    if (!QFile::exists(nativePath))
        return true;
    QFile::setPermissions(nativePath, QFile::permissions(nativePath) | QFile::WriteOwner);
    return QFile::remove(nativePath);
}

bool cSenderChecker::FileExists(int kind) const {
    try {
        requireUser("cSenderChecker.FileExists");
        switch (kind) {
        case 1: return QFile::exists(interlockPath());
        case 2: return QFile::exists(reservelockPath());
        case 0: return QFile::exists(interlockPath()) || QFile::exists(reservelockPath());
        default: return false;
        }
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileExists"), e.number(), e.description(), e.source());
        return false;
    }
}

bool cSenderChecker::FileArraival(int kind) const {
    try {
        requireUser("cSenderChecker.FileArraival");
        const QDateTime now = Clock::now();
        QDateTime stamp;
        if ((kind == 1 || kind == 0) && ReadFileTime(interlockPath(), stamp) && isFresh(stamp, now))
            return true;
        if ((kind == 2 || kind == 0) && ReadFileTime(reservelockPath(), stamp) && isFresh(stamp, now))
            return true;
        return false;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileArraival"), e.number(), e.description(), e.source());
        return false;
    }
}

bool cSenderChecker::DeleteFile(int kind) const {
    try {
        requireUser("cSenderChecker.DeleteFile");
        bool ok = true;
        if (kind == 1 || kind == 0)
            ok = removeFile(interlockPath()) && ok;
        if (kind == 2 || kind == 0)
            ok = removeFile(reservelockPath()) && ok;
        if (!ok)
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.DeleteFile"));
        return true;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.DeleteFile"), e.number(), e.description(), e.source());
        return false;
    }
}
