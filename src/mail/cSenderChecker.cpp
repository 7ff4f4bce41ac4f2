#include "mail/cSenderChecker.h"

#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

std::function<qint64()>& elapsedSource() {
    static std::function<qint64()> source;
    return source;
}

qint64 elapsedMs() {
    if (elapsedSource())
        return elapsedSource()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// One line of a lock file from pos: up to CR LF, CR or LF; false at the end of the file.
bool takeLine(const QByteArray& bytes, qsizetype& pos, QByteArray& line) {
    if (pos >= bytes.size())
        return false;
    qsizetype end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    line = bytes.mid(pos, end - pos);
    if (end < bytes.size() && bytes[end] == '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\n')
        ++end;
    pos = end;
    return true;
}

} // namespace

void cSenderChecker::setElapsedSource(std::function<qint64()> source) { elapsedSource() = std::move(source); }

QString cSenderChecker::interlockPath() { return AppEnv::appPath(QStringLiteral("interlock")); }
QString cSenderChecker::reservelockPath() { return AppEnv::appPath(QStringLiteral("reservelock")); }

cSenderChecker& cSenderChecker::instance() {
    // Start-up sets the login name again; seeding it keeps a window that polls before
    // start-up (a test, a tool) from the error of an empty name.
    static cSenderChecker checker = [] {
        cSenderChecker c;
        c.setUserName(WindowsUserName());
        return c;
    }();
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
    requireUser("cSenderChecker.FileExists");
    try {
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
    requireUser("cSenderChecker.FileArraival");
    try {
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
    requireUser("cSenderChecker.DeleteFile");
    try {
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

void cSenderChecker::FileExistsWait(int kind) const {
    requireUser("cSenderChecker.FileExistsWait");
    try {
        const qint64 start = elapsedMs();
        do {
            if (FileExists(kind))
                return;
            QEventLoop pause;
            QTimer::singleShot(100, &pause, &QEventLoop::quit);
            pause.exec();
        } while (elapsedMs() - start <= 30000);
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileExistsWait"), e.number(), e.description(), e.source());
    }
}

QString cSenderChecker::ReadFileUser(const QString& nativePath) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    qsizetype pos = 0;
    QByteArray line;
    if (!takeLine(bytes, pos, line) || !takeLine(bytes, pos, line))
        throw VbError(62, VbError::describe(62), QStringLiteral("cSenderChecker.ReadFileUser"));
    return TextCodec::fromCp932(line);
}

QString cSenderChecker::FileUseName(int kind) const {
    requireUser("cSenderChecker.FileUseName");
    try {
        if (kind == 1 || kind == 0) {
            if (QFile::exists(interlockPath())) {
                const QString user = ReadFileUser(interlockPath());
                if (!user.isEmpty())
                    return user;
            }
        }
        if (kind == 2 || kind == 0) {
            if (QFile::exists(reservelockPath())) {
                const QString user = ReadFileUser(reservelockPath());
                if (!user.isEmpty())
                    return user;
            }
        }
        return QString();
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.FileUseName"), e.number(), e.description(), e.source());
        return QString();
    }
}

bool cSenderChecker::WriteFile(int kind) const {
    requireUser("cSenderChecker.WriteFile");
    if (kind == 0)
        throw VbError(17, VbError::describe(17), QStringLiteral("cSenderChecker.WriteFile"));
    try {
        const QString path = kind == 1 ? interlockPath() : kind == 2 ? reservelockPath() : QString();
        QFile f(path);
        if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.WriteFile"));
        const QString text = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\n") +
                             m_userName + QStringLiteral("\r\n");
        const QByteArray bytes = TextCodec::toCp932(text);
        if (f.write(bytes) != bytes.size() || !f.flush())
            throw VbError(75, VbError::describe(75), QStringLiteral("cSenderChecker.WriteFile"));
        f.close();
        f.setPermissions(f.permissions() | QFile::ReadGroup | QFile::WriteGroup);
        return true;
    } catch (const VbError& e) {
        Logger().ErrorOut(QStringLiteral("cSenderChecker.WriteFile"), e.number(), e.description(), e.source());
        return false;
    }
}
