#include "webui/upload/FtpClientStart.h"

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "webui/upload/IUploadStart.h"

namespace FtpClientStart {

void runCommand(const QString& command) { UploadStart::startCommand(command, QStringLiteral("FtpClientStart.runCommand")); }

QString notUploadedLine(const QString& what, const QString& reason) {
    return QStringLiteral("・") + what + QStringLiteral("：") + reason;
}

QString notUploadedText(const QStringList& lines) {
    return QStringLiteral("次のアップロードは行われませんでした。\n\n") + lines.join(u'\n');
}

QString start(const Upload& upload) {
    try {
        if (ConfigSetting.UseFtpClient != 0 && ConfigSetting.UseFtpClient != 1)
            return QStringLiteral("アップロードの方法が設定されていません。");
        if (ConfigSetting.UseFtpClient == 1) {
            // The office's own client: a target without a command is not uploaded.
            if (!upload.command.isEmpty())
                runCommand(upload.command);
            return QString();
        }
        // The upload program in place of the FTP client: the host setting's name and the
        // mirror options; the password stays in the settings file.
        const QString program = upload.findProgram ? upload.findProgram(QStringLiteral("q5_ftp"))
                                                   : Launcher::findProgram(QStringLiteral("q5_ftp"));
        switch (UploadStart::startUploader(program, upload.hostSetting, QStringLiteral("FtpClientStart.start"))) {
        case UploadStart::Uploader::NoSetting:
            return QStringLiteral("FTPホスト設定「") + upload.hostSetting + QStringLiteral("」に接続先とユーザー名がありません。");
        case UploadStart::Uploader::NoProgram: throw UploadStart::notFound(QStringLiteral("FtpClientStart.start"));
        case UploadStart::Uploader::Started: break;
        }
        return QString();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("アップロードに失敗しました。\n") + QString::number(e.number()) + u'\n' + e.description(),
                     MsgBox::vbCritical, upload.boxTitle, upload.parent);
        Logger().WarnOut(QStringLiteral("FtpHtml"), e.number(), e.description(), e.source());
        if (upload.failed)
            *upload.failed = true;
        return QStringLiteral("アップロードを開始できませんでした（") + e.description() + QStringLiteral("）。");
    }
}

} // namespace FtpClientStart
