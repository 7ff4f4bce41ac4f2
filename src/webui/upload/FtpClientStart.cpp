#include "webui/upload/FtpClientStart.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "webui/upload/FtpHosts.h"

namespace FtpClientStart {

namespace {

// The error of a program that could not be started ("file not found" of the shell).
constexpr int kFileNotFound = -2147024894;  // 0x80070002

VbError notFound(const QString& source) {
    return VbError(kFileNotFound, QStringLiteral("指定されたファイルが見つかりません。"), source);
}

// The command's text without one pair of double quotes around it.
QString withoutOuterQuotes(const QString& command) {
    const QString t = command.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

void runCommand(const QString& command) {
    const QString folder = AppEnv::nativePath(AppFolder());
    const auto tryStart = [&](const QStringList& parts) -> bool {
        if (parts.isEmpty() || parts.first().isEmpty())
            return false;
        return Launcher::instance().startProgram(parts.first(), parts.mid(1), folder) != 0;
    };
    bool started = tryStart(QProcess::splitCommand(command));
    if (!started)
        started = tryStart({withoutOuterQuotes(command)});
    QDir::setCurrent(folder);
    if (!started) {
        const VbError e = notFound(QStringLiteral("FtpClientStart.runCommand"));
        Logger().WarnOut(QStringLiteral("FtpExec"), e.number(), e.description(), e.source());
        throw e;
    }
}

QString start(const Upload& upload) {
    try {
        if (ConfigSetting.UseFtpClient != 0 && ConfigSetting.UseFtpClient != 1)
            return QStringLiteral("アップロードの方法が設定されていません。");
        if (ConfigSetting.UseFtpClient == 1 && !upload.command.isEmpty()) {
            runCommand(upload.command);
            return QString();
        }
        // The upload program in place of the FTP client (also where no client command is
        // set): the host setting's name and the mirror options; the password stays in the
        // settings file.
        const QString& name = upload.hostSetting;
        const FtpHost host = FtpHosts::load(name);
        if (!host.complete()) {
            Logger().InfoOut(QStringLiteral("FtpHtml: ") + name + QStringLiteral(" の接続設定がないため転送しません"));
            return QStringLiteral("FTPホスト設定「") + name + QStringLiteral("」に接続先とユーザー名がありません。");
        }
        const QString program = upload.findProgram ? upload.findProgram(QStringLiteral("q5_ftp"))
                                                   : Launcher::findProgram(QStringLiteral("q5_ftp"));
        if (program.isEmpty())
            throw notFound(QStringLiteral("FtpClientStart.start"));
        const QString folder = AppEnv::nativePath(AppFolder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
        const QStringList arguments{QStringLiteral("-S"), name, QStringLiteral("-m"), QStringLiteral("-f"), QStringLiteral("-q")};
        if (Launcher::instance().startProgramWithEnvironment(program, arguments, folder, environment) == 0)
            throw notFound(QStringLiteral("FtpClientStart.start"));
        return QString();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("アップロードに失敗しました。\n") + QString::number(e.number()) + u'\n' + e.description(),
                     MsgBox::vbCritical, upload.boxTitle, upload.parent);
        Logger().WarnOut(QStringLiteral("FtpHtml"), e.number(), e.description(), e.source());
        return QStringLiteral("アップロードを開始できませんでした（") + e.description() + QStringLiteral("）。");
    }
}

} // namespace FtpClientStart
