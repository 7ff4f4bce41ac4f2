#include "webui/sns/cSNSHelper.h"

#include <QFile>
#include <QThread>

#include "core/shellkt/mShellKt_forms.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

QString& programOverride() {
    static QString path;
    return path;
}

// Blanks of a command-line value as the plug-in reads them.
QString pluginValue(QString text) { return text.replace(u' ', QStringLiteral("|SPACE|")); }

} // namespace

void cSNSHelper::setYoutubeProgram(const QString& path) { programOverride() = path; }

QString cSNSHelper::LockFilePath() {
    return AppFolder() + QStringLiteral("Plugin\\") + WindowsUserName() + QStringLiteral("YoutubeLock");
}

QString cSNSHelper::DeleteListPath() { return AppFolder() + QStringLiteral("delete_youtube.txt"); }

bool cSNSHelper::LockCheck() {
    const QString lock = AppEnv::nativePath(LockFilePath());
    while (QFile::exists(lock)) {
        const int answer = MsgBox::show(
            QStringLiteral("Youtube投稿機能が起動しています。\r\n中止するか、Youtube投稿機能を閉じて再試行を選択してください。\r\n"
                           "Youtube投稿機能が起動していない場合にこのメッセージが表示された場合は、無視を選択してください。"),
            MsgBox::vbAbortRetryIgnore | MsgBox::vbInformation, QStringLiteral("Youtube投稿機能が起動しています"));
        if (answer == MsgBox::vbAbort)
            return false;
        if (answer == MsgBox::vbIgnore && !QFile::remove(lock))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSNSHelper.DeleteData"));
    }
    return true;
}

void cSNSHelper::WaitLockRelease() {
    mShellKt::WaitSeconds(0.5f);
    const QString lock = AppEnv::nativePath(LockFilePath());
    while (QFile::exists(lock))
        QThread::msleep(200);
}

bool cSNSHelper::DeleteData(const QString& lines) {
    if (!LockCheck())
        return false;
    const QString list = AppEnv::nativePath(DeleteListPath());
    QByteArray bytes;
    if (QFile::exists(list)) {
        QFile old(list);
        if (!old.open(QIODevice::ReadOnly))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSNSHelper.DeleteData"));
        bytes = old.readAll();
    }
    bytes += TextCodec::toCp932(lines + QStringLiteral("\r\n"));
    SafeFile::write(list, bytes, QStringLiteral("cSNSHelper.DeleteData"));

    const QString program =
        Launcher::findProgram(programOverride().isEmpty() ? QStringLiteral("k-youtube") : programOverride());
    if (program.isEmpty()
        || Launcher::instance().startProgram(program, {pluginValue(list), pluginValue(WindowsUserName())}) == 0) {
        MsgBox::show(QStringLiteral("実行ファイルがありません！"), MsgBox::vbExclamation);
        return true;
    }
    WaitLockRelease();
    return true;
}
