#include "webui/upload/FtpUploadJob.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "platform/ftp/FtpMirror.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "webui/upload/FtpHosts.h"
#include "platform/os/SafeFile.h"

namespace FtpUploadJob {

namespace {

QString warnText(const QString& name, const QString& text) {
    return QStringLiteral("q5_ftp: ") + name + QStringLiteral(": ") + text;
}

// A lock file whose owner cannot be read is one a run left when it ended (was killed)
// between creating the file and writing its process into it: with no stale time the lock
// would hold the host for good. A file still unnamed after lockOwner's grace is taken
// away; a named one is judged by QLockFile (its process gone or not). The file is first
// renamed to a private name, so that of two runs meeting it only one takes it, and what
// was taken is looked at again: a lock another run made meanwhile is put back.
bool takeAwayAnOwnerlessLock(const QString& path) {
    switch (ProcessFiles::lockOwner(path)) {
    case ProcessFiles::LockOwner::Gone:
        return true;
    case ProcessFiles::LockOwner::Named:
        return false;
    case ProcessFiles::LockOwner::Ownerless:
        break;
    }
    const QString aside = ProcessFiles::privatePath(path);
    if (!ProcessFiles::replace(path, aside))
        return true;  // gone meanwhile: the lock is tried again
    if (ProcessFiles::lockOwner(aside) == ProcessFiles::LockOwner::Named) {
        if (ProcessFiles::placeNew(aside, path) != ProcessFiles::Placed::Yes)
            QFile::remove(aside);
        return false;
    }
    QFile::remove(aside);
    return true;
}

} // namespace

QString manifestPath(const QString& name) { return AppEnv::appPath(QStringLiteral("system\\ftp\\") + name + QStringLiteral(".lst")); }
QString lockPath(const QString& name) { return AppEnv::appPath(QStringLiteral("Temp\\upload\\") + name + QStringLiteral(".lock")); }
QString logPath(const QString& name) { return AppEnv::appPath(QStringLiteral("Temp\\upload\\") + name + QStringLiteral(".log")); }

int run(const QStringList& arguments) {
    QString name;
    bool mirror = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.compare(u"-S", Qt::CaseInsensitive) == 0 && i + 1 < arguments.size())
            name = arguments[++i];
        else if (a.compare(u"-z", Qt::CaseInsensitive) == 0 && i + 1 < arguments.size())
            ++i;  // an FTP client's master password: the setting here holds its own
        else if (a.compare(u"-m", Qt::CaseInsensitive) == 0)
            mirror = true;
        else if (a.compare(u"-f", Qt::CaseInsensitive) != 0 && a.compare(u"-q", Qt::CaseInsensitive) != 0)
            return Usage;
    }
    if (!FtpHosts::validName(name)) {
        Logger().WarnOut(QStringLiteral("q5_ftp: 接続設定名が正しくありません"));
        return Usage;
    }
    const FtpHost host = FtpHosts::load(name);
    const QString local = FtpHosts::localFolder(host);
    if (!host.complete() || local.isEmpty()) {
        Logger().InfoOut(warnText(name, QStringLiteral("接続設定がないため転送しません")));
        return NoSetting;
    }

    QDir().mkpath(QFileInfo(lockPath(name)).absolutePath());
    QLockFile lock(lockPath(name));
    lock.setStaleLockTime(0);  // held for the whole transfer; stale only when its process is gone
    if (!lock.tryLock(0) && !(lock.error() == QLockFile::LockFailedError && takeAwayAnOwnerlessLock(lockPath(name)) && lock.tryLock(0))) {
        Logger().WarnOut(warnText(name, QStringLiteral("転送中のため開始しません")));
        return Busy;
    }

    QStringList lines;
    const auto log = [&](int level, const QString& line) {
        lines << Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + (level >= 2 ? QStringLiteral("【WARN】") : QStringLiteral("【INFO】"))
                     + line;
    };
    log(1, QStringLiteral("開始 ") + name + QStringLiteral(" ") + host.user + u'@' + host.host
               + (host.port > 0 ? u':' + QString::number(host.port) : QString()) + QStringLiteral(" ") + local
               + QStringLiteral(" → ") + (host.remoteDir.isEmpty() ? QStringLiteral(".") : host.remoteDir));

    ftp::Server server;
    server.host = host.host;
    server.port = host.port;
    server.security = ftp::Security(host.security);
    server.user = host.user;
    server.password = host.password;
    server.caFile = host.caFile.isEmpty() ? QString() : AppEnv::nativePath(host.caFile);
    const ftp::MirrorResult r = ftp::mirror(server, local, host.remoteDir, manifestPath(name), mirror, log);
    log(r.ok ? 1 : 2, r.ok ? QStringLiteral("終了") : QStringLiteral("失敗"));

    QByteArray text;
    for (const QString& l : lines)
        text += TextCodec::toCp932(l) + "\r\n";
    QSaveFile file(logPath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
        SafeFile::commit(file);
    }
    if (!r.ok) {
        Logger().WarnOut(warnText(name, QStringLiteral("転送に失敗しました（送信 %1 件、失敗 %2 件）").arg(r.uploaded).arg(r.failed)),
                         r.curlCode, r.error, QStringLiteral("q5_ftp"));
        return Failed;
    }
    return Done;
}

} // namespace FtpUploadJob
