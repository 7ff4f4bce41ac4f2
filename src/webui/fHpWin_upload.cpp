// The upload of the generated site: one transfer per target through the office's own FTP
// client command or, where none is set, the upload program q5_ftp; the zip uploader at
// the end of the run, the upload marker file and the zip upload's settings button. The
// started programs are not waited for; a transfer's own failure is seen only by the
// program. A target that is not uploaded says why.
#include "webui/fHpWin.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "webui/upload/FtpClientStart.h"
#include "platform/os/SafeFile.h"

namespace {

// The error of a program that could not be started ("file not found" of the shell).
constexpr int kFileNotFound = -2147024894;  // 0x80070002

VbError notFound(const QString& source) {
    return VbError(kFileNotFound, QStringLiteral("指定されたファイルが見つかりません。"), source);
}

} // namespace

QString fHpWin::FindProgram(const QString& name) const { return Launcher::findProgram(name); }

QString fHpWin::FtpHtml(const QString& hostSetting, int target) {
    QString command;
    if (ConfigSetting.UseFtpClient == 1) {
        switch (target) {
        case 0: command = ConfigSetting.OuterFtpCmdHp; break;
        case 1: command = ConfigSetting.OuterFtpCmdDadivu; break;
        case 2:
        case 3: command = ConfigSetting.OuterFtpCmdFlash; break;
        default: return QStringLiteral("転送先が正しくありません。");
        }
    }
    return FtpClientStart::start({.hostSetting = hostSetting,
                                  .command = command,
                                  .boxTitle = QStringLiteral("ＨＰ出力"),
                                  .parent = this,
                                  .findProgram = [this](const QString& name) { return FindProgram(name); }});
}

void fHpWin::FtpExec(const QString& command) { FtpClientStart::runCommand(command); }

QStringList fHpWin::ZipUploadArguments() {
    QStringList arguments{QStringLiteral("-a"), QStringLiteral("-r")};
    const int set = IniFile::leadingInt(StoreContext().SelectNumber());
    if (set > 0)
        arguments << QString::number(set);
    return arguments;
}

void fHpWin::StartZipUpload() {
    // A start that fails reaches the run's error message.
    const QString program = FindProgram(QStringLiteral("ZipUpload"));
    if (program.isEmpty())
        throw VbError(53, VbError::describe(53), QStringLiteral("fHpWin.StartZipUpload"));
    if (Launcher::instance().startProgram(program, ZipUploadArguments(), AppEnv::nativePath(AppFolder())) == 0)
        throw notFound(QStringLiteral("fHpWin.StartZipUpload"));
}

void fHpWin::WriteLastUpload(const QDateTime& start) {
    // One line, replaced whole; any failure is ignored.
    const QString folder = AppEnv::appPath(QStringLiteral("zipup"));
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return;
    QSaveFile file(folder + QStringLiteral("/lastupload"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(start.toString(QStringLiteral("yyyy-MM-dd-HH:mm:ss")).toLatin1() + "\r\n");
    SafeFile::commit(file);
}

void fHpWin::cmdZipUpload_Click() {
    const QString program = FindProgram(QStringLiteral("ZipUpload"));
    if (program.isEmpty()
        || Launcher::instance().startProgram(program, {QStringLiteral("-a"), QStringLiteral("-s")},
                                             AppEnv::nativePath(AppFolder()))
               == 0) {
        MsgBox::show(QStringLiteral("アップロードに失敗しました。\nZipUpload が見つかりません。"), MsgBox::vbCritical,
                     QStringLiteral("ＨＰ出力"), this);
        Logger().WarnOut(QStringLiteral("cmdZipUpload_Click: ZipUpload が見つかりません。"));
    }
}
