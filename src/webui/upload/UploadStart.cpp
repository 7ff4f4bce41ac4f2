#include "webui/upload/IUploadStart.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "webui/upload/FtpHosts.h"

namespace UploadStart {

namespace {

// The error of a program that could not be started ("file not found" of the shell).
constexpr int kFileNotFound = -2147024894;  // 0x80070002
// The error of a program that is there but could not be started (not executable).
constexpr int kAccessDenied = -2147024891;  // 0x80070005

// Whether a command's program names no file this process could start: a path that is no
// file, or a bare name found on no folder of PATH.
bool programMissing(const QString& program) {
    if (program.isEmpty())
        return true;
    if (program.contains(u'/'))
        return !QFileInfo(program).isFile();
    return QStandardPaths::findExecutable(program).isEmpty();
}

// The command's text without one pair of double quotes around it.
QString withoutOuterQuotes(const QString& command) {
    const QString t = command.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

VbError notFound(const QString& source) {
    return VbError(kFileNotFound, QStringLiteral("指定されたファイルが見つかりません。"), source);
}

Uploader startUploader(const QString& program, const QString& hostSetting, const QString& source) {
    const FtpHost host = FtpHosts::load(hostSetting);
    if (!host.complete()) {
        Logger().InfoOut(QStringLiteral("FtpHtml: ") + hostSetting + QStringLiteral(" の接続設定がないため転送しません"));
        return Uploader::NoSetting;
    }
    if (program.isEmpty())
        return Uploader::NoProgram;
    const QString folder = AppEnv::nativePath(AppFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
    const QStringList arguments{QStringLiteral("-S"), hostSetting, QStringLiteral("-m"), QStringLiteral("-f"),
                                QStringLiteral("-q")};
    if (Launcher::instance().startProgramWithEnvironment(program, arguments, folder, environment) == 0)
        throw notFound(source);
    return Uploader::Started;
}

void startCommand(const QString& command, const QString& source, FailureLog log) {
    const QString folder = AppEnv::nativePath(AppFolder());
    const auto start = [&](const QStringList& parts) -> bool {
        if (parts.isEmpty() || parts.first().isEmpty())
            return false;
        return Launcher::instance().startProgram(parts.first(), parts.mid(1), folder) != 0;
    };
    const QStringList parts = QProcess::splitCommand(command);
    bool started = start(parts);
    // Only a program that is not there is tried again as the whole text; a program that
    // is there but does not start gives its own error at once.
    const bool firstMissing = !started && programMissing(parts.value(0));
    bool missing = firstMissing;
    if (!started && firstMissing) {
        const QString whole = withoutOuterQuotes(command);
        started = start({whole});
        missing = !started && programMissing(whole);
    }
    AppEnv::makeAppFolderCurrent();
    if (!started) {
        const VbError e = missing ? notFound(source) : VbError(kAccessDenied, QStringLiteral("アクセスが拒否されました。"), source);
        if (log == FailureLog::Always || !firstMissing)
            Logger().WarnOut(QStringLiteral("FtpExec"), e.number(), e.description(), e.source());
        throw e;
    }
}

} // namespace UploadStart
